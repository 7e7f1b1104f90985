// The application title, from the executable's file name: where it is cut and which characters
// the toolkit's lower case is given.
#include <gtest/gtest.h>

#include <string>

#include "components/application_title.h"
#include "tests/support/row_name.h"

namespace {

// Stands in for the toolkit: ASCII and the Cyrillic capitals А to Я (two bytes each in UTF-8),
// enough for the rows below.
std::string Lowered(std::string_view utf8) {
    std::string lowered;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 'A' && byte <= 'Z') {
            lowered += static_cast<char>(byte - 'A' + 'a');
        } else if (byte == 0xD0 && i + 1 < utf8.size()) {
            // U+0410..U+042F -> U+0430..U+044F
            const auto next = static_cast<unsigned char>(utf8[++i]);
            if (next >= 0x90 && next <= 0x9F) {
                lowered += {static_cast<char>(0xD0), static_cast<char>(next + 0x20)};
            } else if (next >= 0xA0 && next <= 0xAF) {
                lowered += {static_cast<char>(0xD1), static_cast<char>(next - 0x20)};
            } else {
                lowered += {static_cast<char>(byte), static_cast<char>(next)};
            }
        } else {
            lowered += static_cast<char>(byte);
        }
    }
    return lowered;
}

struct TitleCase {
    const char* name;
    std::string fileName;
    std::string title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, CutsAtTheFirstFullStopAndLowersAllButTheFirst) {
    EXPECT_EQ(ApplicationTitle(GetParam().fileName, Lowered), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ApplicationTitleTest,
    ::testing::Values(TitleCase{"several_full_stops", "ROLL.CALC.EXE", "Roll"},
                      TitleCase{"the_program", "motvela.exe", "motvela"},
                      TitleCase{"no_full_stop", "motvela", "motvela"},
                      TitleCase{"capitals_inside_lowered", "MotVela.bin", "Motvela"},
                      TitleCase{"first_character_kept", "rOLL.EXE", "roll"},
                      // The first character is all of its bytes, not the first of them.
                      TitleCase{"cyrillic", "МОТВЕЛА.EXE", "Мотвела"},
                      TitleCase{"cyrillic_first_kept_small", "мОТВЕЛА.exe", "мотвела"},
                      TitleCase{"one_letter", "x.y", "x"},
                      TitleCase{"digit_first", "7ZIP.EXE", "7zip"},
                      TitleCase{"full_stop_first", ".hidden", ""}, TitleCase{"empty", "", ""}),
    RowName);

}  // namespace
