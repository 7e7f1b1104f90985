#include "tests/app/main_window_test.h"

#include <QTest>

#include "app/application_setup.h"
#include "platform/private_profile.h"

void MainWindowTest::SetUp() {
    ASSERT_TRUE(profile_.isValid());
    machineProfile_ = ProfileDirectory();
    SetProfileDirectory(profile_.path().toStdString());
    GuiTest::SetUp();
    SetUpApplication(*Application);
    Application->CreateForm(Form1);
}

void MainWindowTest::TearDown() {
    GuiTest::TearDown();
    Form1 = nullptr;
    SetProfileDirectory(machineProfile_);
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
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromStdString(*text));
    }
}

void MainWindowTest::Calculate() { QTest::mouseClick(Form1->Button1, Qt::LeftButton); }
