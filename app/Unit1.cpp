/*
 * Builds the main window and handles its events. The constructor sets up the layout, copies its
 * control pointers into the public fields and binds each event to a member handler. Showing the
 * window loads the three entries and the position from the options file, and closing saves them
 * back. The calculate button runs CalculateRemainder, and typing in any entry hides the result
 * line until the next calculation. The handlers reach their controls through the global Form1.
 */
#include "app/Unit1.h"

#include <functional>

#include "app/calculate_remainder.h"
#include "app/form1_entries_and_position.h"
#include "settings/load_and_save.h"
#include "settings/options_ini.h"
#include "ui_Unit1.h"

// Null until the constructor runs; from then on every handler depends on it.
TForm1* Form1 = nullptr;

namespace {
// The unit's initialisation: the settings object exists before any window is made.
[[maybe_unused]] const TIniFile& unitOptionsIni = CreateOptionsIni();
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner), layout_(std::make_unique<Ui::TForm1>()) {
    // Anything the layout sets off while it loads already finds the window here.
    Form1 = this;
    // The field copies below are valid only after setupUi has created the controls.
    layout_->setupUi(this);
    Edit1 = layout_->Edit1;
    Edit2 = layout_->Edit2;
    Button1 = layout_->Button1;
    Edit3 = layout_->Edit3;
    Label1 = layout_->Label1;
    Label2 = layout_->Label2;
    Label3 = layout_->Label3;
    Label4 = layout_->Label4;
    Button2 = layout_->Button2;

    // Each handler is bound to this window, so the bindings need the controls copied above.
    Button1->OnClick = std::bind_front(&TForm1::Button1Click, this);
    OnShow = std::bind_front(&TForm1::FormShow, this);
    OnClose = std::bind_front(&TForm1::FormClose, this);
    Button2->OnClick = std::bind_front(&TForm1::Button2Click, this);
    Edit1->OnChange = std::bind_front(&TForm1::Edit1Change, this);
    Edit2->OnChange = std::bind_front(&TForm1::Edit2Change, this);
    Edit3->OnChange = std::bind_front(&TForm1::Fl, this);
}

// Defaulted here, where Ui::TForm1 is complete, because the unique_ptr has to delete it.
TForm1::~TForm1() = default;

void TForm1::Button1Click(TObject* /*Sender*/) { CalculateRemainder(); }

void TForm1::FormShow(TObject* /*Sender*/) {
    // The adapter holds no state and reaches the window through Form1.
    Form1EntriesAndPosition window;
    LoadEntriesAndPosition(*OptionsIni, window);
}

void TForm1::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) {
    Form1EntriesAndPosition window;
    SaveEntriesAndPosition(*OptionsIni, window);
}

void TForm1::Button2Click(TObject* /*Sender*/) { Form1->Close(); }

// Hiding the result on any edit keeps an old length from standing beside changed entries.
void TForm1::Edit1Change(TObject* /*Sender*/) { Form1->Label4->SetVisible(false); }

void TForm1::Edit2Change(TObject* /*Sender*/) { Form1->Label4->SetVisible(false); }

void TForm1::Fl(TObject* /*Sender*/) { Form1->Label4->SetVisible(false); }
