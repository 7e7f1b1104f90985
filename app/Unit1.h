// The main window: the three entries with their captions, the result line and the two buttons.
#pragma once

#include <memory>

#include "component_library.h"

namespace Ui {
class TForm1;
}

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner = nullptr);
    ~TForm1() override;

    // Owned by the window.
    TEdit* Edit1;
    TEdit* Edit2;
    TButton* Button1;
    TEdit* Edit3;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TButton* Button2;

    void Button1Click(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Button2Click(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void Fl(TObject* Sender);

private:
    std::unique_ptr<Ui::TForm1> layout_;
};

// The one main window; every handler reaches its controls through it.
extern TForm1* Form1;
