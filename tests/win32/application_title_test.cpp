// The application title from the executable's file name, Cyrillic letters included.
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
                      TitleCase{"the_program", L"motvela.exe", "motvela"},
                      TitleCase{"cyrillic_capitals", L"МОТВЕЛА.exe", "Мотвела"},
                      TitleCase{"first_letter_kept_small", L"mOTVELA.EXE", "motvela"},
                      TitleCase{"no_full_stop", L"Roll", "Roll"},
                      TitleCase{"leading_full_stop", L".exe", ""}),
    RowName);

}  // namespace
