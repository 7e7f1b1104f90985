// The application title, from the executable's file name.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/row_name.h"
#include "widgets/application_title.h"

namespace {

struct TitleCase {
    const char* name;
    std::string fileName;
    std::string title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, CutsAtTheFirstFullStopAndLowersAllButTheFirst) {
    EXPECT_EQ(ApplicationTitle(GetParam().fileName), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Names, ApplicationTitleTest,
                         ::testing::Values(TitleCase{"several_full_stops", "ROLL.CALC.EXE", "Roll"},
                                           TitleCase{"no_full_stop", "motvela", "motvela"},
                                           TitleCase{"capitals_inside_lowered", "MotVela.bin",
                                                     "Motvela"},
                                           TitleCase{"first_character_kept", "rOLL.EXE", "roll"},
                                           TitleCase{"cyrillic", "МОТВЕЛА.EXE", "Мотвела"},
                                           TitleCase{"one_letter", "x.y", "x"},
                                           TitleCase{"digit_first", "7ZIP.EXE", "7zip"},
                                           TitleCase{"full_stop_first", ".hidden", ""}),
                         RowName);

}  // namespace
