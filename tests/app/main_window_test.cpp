/*
 * The fixture steps for this backend. Each test starts with a fresh profile directory, the
 * application set up as the program does it, and a new Form1. Entries are replaced by keystrokes,
 * and "Расчет" is pressed by a mouse click, so every change runs the handlers a user's input
 * would.
 */
#include "tests/app/main_window_test.h"

#include <QTest>
#include <filesystem>

#include "app/application_setup.h"

void MainWindowTest::SetUp() {
    std::filesystem::create_directory(profile_.directory());
    GuiTest::SetUp();
    SetUpApplication(*Application);
    Application->CreateForm(Form1);
}

// Form1 is cleared after the base teardown, so no later test can reach this test's window through
// it.
void MainWindowTest::TearDown() {
    GuiTest::TearDown();
    Form1 = nullptr;
}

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
        // The field's text is selected and deleted by keystroke, so an old text never leaves a
        // prefix behind the new one.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromStdString(*text));
    }
}

void MainWindowTest::Calculate() { QTest::mouseClick(Form1->Button1, Qt::LeftButton); }
