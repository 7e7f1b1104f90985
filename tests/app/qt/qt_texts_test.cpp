// Qt's own texts in the window, here the entry fields' context menu: Russian for a Russian user,
// Qt's English for anyone else.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/main_window_test.h"
#include "tests/support/row_name.h"

using ::testing::ElementsAreArray;

namespace {

struct UserLanguage {
    const char* name;
    const char* locale;
    std::vector<std::string> menu;
};

// The user's locale is read once a process, so it is set before the fixture makes the
// application, and each case needs a process of its own (as ctest runs every case).
class QtTextsTest : public MainWindowTest, public ::testing::WithParamInterface<UserLanguage> {
protected:
    void SetUp() override {
        qputenv("LC_ALL", GetParam().locale);
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        ASSERT_EQ(QLocale::system().name(), QLocale(GetParam().locale).name())
            << "an earlier case of this process set the locale; run each case on its own";
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        qunsetenv("LC_ALL");
    }
};

// Without accelerator marks and shortcuts.
std::vector<std::string> ContextMenuTexts(QLineEdit& field) {
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    std::vector<std::string> texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        texts.push_back(text.remove(QLatin1Char('&')).toStdString());
    }
    return texts;
}

TEST_P(QtTextsTest, FieldContextMenuSpeaksTheUsersLanguageWhereItIsTheWindows) {
    EXPECT_THAT(ContextMenuTexts(*Form1->Edit1), ElementsAreArray(GetParam().menu));
}

INSTANTIATE_TEST_SUITE_P(Users, QtTextsTest,
                         ::testing::Values(UserLanguage{"russian",
                                                        "ru_RU.UTF-8",
                                                        {"Отменить действие", "Повторить действие",
                                                         "Вырезать", "Копировать", "Вставить",
                                                         "Удалить", "Выделить всё"}},
                                           UserLanguage{"german_keeps_qts_english",
                                                        "de_DE.UTF-8",
                                                        {"Undo", "Redo", "Cut", "Copy", "Paste",
                                                         "Delete", "Select All"}}),
                         RowName);

}  // namespace
