// The toolkit-free text rules: the Windows-1251 codes and the closing full stop of the general
// error report.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp1251.h"
#include "platform/error_report_text.h"
#include "tests/support/row_name.h"

namespace {

// Rows expecting 0x3F, the '?' byte, are characters the code page lacks, including U+0098, whose
// slot 0x98 is unassigned.
struct CodeCase {
    const char* name;
    char32_t character;
    unsigned code;
};

class Cp1251CodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Cp1251CodeTest, GivesTheCodePageByte) {
    EXPECT_EQ(Cp1251Code(GetParam().character), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Cp1251CodeTest,
    ::testing::Values(CodeCase{"ascii_letter", U'A', 0x41}, CodeCase{"full_stop", U'.', 0x2E},
                      CodeCase{"first_capital", U'А', 0xC0}, CodeCase{"last_small", U'я', 0xFF},
                      CodeCase{"capital_yo", U'Ё', 0xA8}, CodeCase{"small_yo", U'ё', 0xB8},
                      CodeCase{"djerv_first_of_upper_half", U'Ђ', 0x80},
                      CodeCase{"euro", U'€', 0x88}, CodeCase{"em_dash", U'—', 0x97},
                      CodeCase{"no_break_space", U'\u00A0', 0xA0}, CodeCase{"numero", U'№', 0xB9},
                      CodeCase{"small_yi_last_of_table", U'ї', 0xBF},
                      CodeCase{"unassigned_0x98_slot", U'\u0098', 0x3F},
                      CodeCase{"latin_e_acute", U'é', 0x3F}, CodeCase{"smiley", U'☺', 0x3F}),
    RowName);

TEST(Cp1251Character, GivesBackTheCharacterOfEveryAssignedCode) {
    // code is unsigned rather than unsigned char, because an unsigned char counter would wrap from
    // 0xFF to 0 and never end the loop.
    for (unsigned code = 0; code <= 0xFF; ++code) {
        SCOPED_TRACE(code);
        const auto character = Cp1251Character(static_cast<unsigned char>(code));
        // Of all 256 bytes, only 0x98 has no character, and every other byte must map back to
        // itself through Cp1251Code, so the two directions agree.
        ASSERT_EQ(character.has_value(), code != 0x98);
        if (character) {
            EXPECT_EQ(Cp1251Code(*character), code);
        }
    }
    // This fixed pair is needed because a table that was wrong the same way in both directions
    // would still pass the round trip above.
    EXPECT_EQ(Cp1251Character(0xC6), U'Ж');
}

struct ReportCase {
    const char* name;
    std::string message;
    std::string text;
};

class ErrorReportTextTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ErrorReportTextTest, AppendsAFullStopAboveCode0x2E) {
    EXPECT_EQ(ErrorReportText(GetParam().message), GetParam().text);
}

// A full stop is added only when the last character's code is above 0x2E, so "a/" gains one
// because '/' is 0x2F. Comma, hyphen, space, '!', ')', '+', the quote and the zero byte are below
// 0x2E and '.' is 0x2E, so none of them gains one. An empty message stays empty.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorReportTextTest,
    ::testing::Values(ReportCase{"letter", "Floating point division by zero",
                                 "Floating point division by zero."},
                      ReportCase{"digit", "Error 42", "Error 42."},
                      ReportCase{"colon", "Причина:", "Причина:."},
                      ReportCase{"question_mark", "Почему?", "Почему?."},
                      ReportCase{"slash_just_above", "a/", "a/."},
                      ReportCase{"cyrillic_letter", "Ошибка", "Ошибка."},
                      ReportCase{"closing_guillemet", "«options.ini»", "«options.ini»."},
                      ReportCase{"ellipsis_in_upper_half", "Ждите…", "Ждите…."},
                      ReportCase{"character_outside_the_code_page", "☺", "☺."},
                      ReportCase{"full_stop", "Готово.", "Готово."},
                      ReportCase{"hyphen", "a-", "a-"}, ReportCase{"comma", "a,", "a,"},
                      ReportCase{"space", "a ", "a "}, ReportCase{"exclamation", "Стоп!", "Стоп!"},
                      ReportCase{"parenthesis", "(1)", "(1)"}, ReportCase{"plus", "1+", "1+"},
                      ReportCase{"quote", "'x'", "'x'"}, ReportCase{"empty", "", ""},
                      // The last character is decoded from UTF-8; a broken one reads as U+FFFD.
                      ReportCase{"comma_after_cyrillic", "Да,", "Да,"},
                      ReportCase{"four_byte_character", "x😀", "x😀."},
                      ReportCase{"cut_sequence", "a\xD0", "a\xD0."},
                      ReportCase{"lone_continuation_byte", "\x80", "\x80."},
                      ReportCase{"overlong_full_stop", "a\xC0\xAE", "a\xC0\xAE."},
                      ReportCase{"nul_byte_last", std::string("a\0", 2), std::string("a\0", 2)}),
    RowName);

}  // namespace
