// The application title over Win32: the system's lower case for what follows the first
// character, from a UTF-16 file name. Where the name is cut is tests/components'.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/row_name.h"
#include "win32/application_title.h"

namespace {

struct TitleCase {
    const char* name;
    const wchar_t* fileName;
    std::string title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, IsTheNameBeforeTheFirstFullStopWithLaterLettersInLowerCase) {
    EXPECT_EQ(ApplicationTitle(GetParam().fileName), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    FileNames, ApplicationTitleTest,
    ::testing::Values(TitleCase{"several_full_stops", L"ROLL.CALC.EXE", "Roll"},
                      TitleCase{"cyrillic_capitals", L"МОТВЕЛА.exe", "Мотвела"},
                      TitleCase{"cyrillic_yo_inside", L"ЕЁЖ.exe", "Еёж"}),
    RowName);

}  // namespace
