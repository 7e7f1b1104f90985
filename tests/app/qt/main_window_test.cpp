// The Qt side of tests/app/main_window_test.h: input as QTest sends it to the widget.
#include "tests/app/main_window_test.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <filesystem>

#include "app/application_setup.h"

namespace {

// The cast gives null for a control that is not a widget.
QWidget* WidgetOf(TObject* control) { return dynamic_cast<QWidget*>(control); }

// In the order of MainWindowTest::Key.
constexpr Qt::Key kQtKeys[] = {Qt::Key_Tab,   Qt::Key_Return, Qt::Key_Escape,
                               Qt::Key_Space, Qt::Key_Delete, Qt::Key_Left,
                               Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down};

Qt::Key QtKey(MainWindowTest::Key key) { return kQtKeys[static_cast<int>(key)]; }

}  // namespace

// The profile directory is created before the application is set up. If the base setup fails, the
// assertion ends SetUp before any form is made.
void MainWindowTest::SetUp() {
    std::filesystem::create_directory(profile_.directory());
    ASSERT_NO_FATAL_FAILURE(GuiTest::SetUp());
    SetUpApplication(*Application);
    Application->CreateForm(Form1);
}

void MainWindowTest::TearDown() {
    GuiTest::TearDown();
    Form1 = nullptr;
}

// A failed wait ends the calling test here, before any input can go to an inactive window.
void MainWindowTest::ShowMainWindow() {
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
}

void MainWindowTest::TypeEntries(const std::string& outer, const std::string& inner,
                                 const std::string& thickness) {
    for (const auto& [field, text] :
         {std::pair{Form1->Edit1, &outer}, std::pair{Form1->Edit2, &inner},
          std::pair{Form1->Edit3, &thickness}}) {
        // The field's text is selected and deleted by keystroke before typing, so the new text
        // replaces the old one completely. An empty field simply stays empty.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromStdString(*text));
    }
}

void MainWindowTest::Calculate() { QTest::mouseClick(Form1->Button1, Qt::LeftButton); }

// Keys always go to the widget that currently has focus, not to one chosen by the caller.
void MainWindowTest::Press(Key key, bool shifted) {
    // Qt names Shift+Tab a key of its own.
    if (key == Key::Tab && shifted) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        return;
    }
    QTest::keyClick(QApplication::focusWidget(), QtKey(key),
                    shifted ? Qt::ShiftModifier : Qt::NoModifier);
}

void MainWindowTest::TypeText(std::string_view text) {
    // The text is decoded as UTF-8, so Cyrillic arrives as one character each rather than byte by
    // byte.
    QTest::keyClicks(QApplication::focusWidget(),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void MainWindowTest::ClickOn(TObject* control) {
    QTest::mouseClick(WidgetOf(control), Qt::LeftButton);
}

void MainWindowTest::Focus(TObject* control) {
    QWidget* widget = WidgetOf(control);
    // A step of the message loop may come before the window is first activated.
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget->window()));
    // Focus is set only once the window is active, so the focus does not land in an inactive
    // window.
    widget->setFocus();
}

TObject* MainWindowTest::Focused() const {
    // The result is null both when no widget has focus and when the focused widget is no TObject.
    return dynamic_cast<TObject*>(QApplication::focusWidget());
}

std::string MainWindowTest::SelectedText(TEdit* field) const {
    return field->selectedText().toStdString();
}

void MainWindowTest::SetCaret(TEdit* field, int position) { field->setCursorPosition(position); }

void MainWindowTest::Undo(TEdit* field) { field->undo(); }

int MainWindowTest::ResultLineLeft() const { return Form1->Label4->x(); }

// Only one path is returned here, because Qt routes every window-manager close through closing the
// window handle.
std::vector<ClosePath> ToolkitClosePaths() {
    // The title-bar button, Alt+F4 and the window menu all reach the window this way.
    return {{"window_manager_request", [](MainWindowTest&) { Form1->windowHandle()->close(); }}};
}

// This reports the widget's own visibility, not whether a window manager actually maps it on
// screen.
bool MainWindowTest::MainWindowShown() const { return Form1->isVisible(); }
