#include "platform/profile_text.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyTheEntryAndReadsBack) {
    const WriteCase& c = GetParam();
    const std::string written = WithProfileValue(c.before, c.section, c.key, c.value);
    EXPECT_EQ(written, c.after);
    EXPECT_EQ(FindProfileValue(written, c.section, c.key),
              std::optional<std::string_view>(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ProfileWrite,
    testing::Values(
        WriteCase{"new_file", "", "Param", "Dmax", "12,5", "[Param]\nDmax=12,5\n"},
        WriteCase{"value_replaced_in_place_blanks_kept", "[Param]\nDmax = 5  \nDmin=2\n", "Param",
                  "Dmax", "7", "[Param]\nDmax = 7  \nDmin=2\n"},
        WriteCase{"names_match_in_any_case", "[PARAM]\ndmax=5\n", "Param", "DMax", "7",
                  "[PARAM]\ndmax=7\n"},
        WriteCase{"empty_value_filled", "[a]\nx=\ny=1\n", "a", "x", "9", "[a]\nx=9\ny=1\n"},
        WriteCase{"shorter_value", "[a]\nx=123456\ny=1\n", "a", "x", "0", "[a]\nx=0\ny=1\n"},
        WriteCase{"key_after_last_key_not_after_blank_or_comment", "[a]\nx=1\n\n; note\n[b]\ny=2\n",
                  "a", "z", "3", "[a]\nx=1\nz=3\n\n; note\n[b]\ny=2\n"},
        WriteCase{"key_after_blank_line_inside_section", "[a]\nx=1\n\ny=2\n\n", "a", "z", "3",
                  "[a]\nx=1\n\ny=2\nz=3\n\n"},
        WriteCase{"key_into_section_without_keys", "[a]\n; only a comment\n[b]\n", "a", "x", "1",
                  "[a]\nx=1\n; only a comment\n[b]\n"},
        WriteCase{"section_appended", "[a]\nx=1\n", "b", "y", "2", "[a]\nx=1\n[b]\ny=2\n"},
        WriteCase{"crlf_section_appended", "[a]\r\nx=1\r\n", "b", "y", "2",
                  "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
        WriteCase{"crlf_key_added", "[a]\r\nx=1\r\n; c\r\n", "a", "y", "2",
                  "[a]\r\nx=1\r\ny=2\r\n; c\r\n"},
        WriteCase{"crlf_value_replaced", "[a]\r\nx=1\r\n", "a", "x", "22", "[a]\r\nx=22\r\n"},
        WriteCase{"no_final_line_end_key_added", "[a]\nx=1", "a", "y", "2", "[a]\nx=1\ny=2"},
        WriteCase{"no_final_line_end_section_appended", "[a]\nx=1", "b", "y", "2",
                  "[a]\nx=1\n[b]\ny=2"},
        WriteCase{"no_final_line_end_value_replaced", "[a]\nx=1", "a", "x", "22", "[a]\nx=22"},
        WriteCase{"crlf_no_final_line_end_section_appended", "[a]\r\nx=1", "b", "y", "2",
                  "[a]\r\nx=1\r\n[b]\r\ny=2"},
        WriteCase{"header_only_without_line_end", "[a]", "a", "x", "1", "[a]\nx=1"},
        WriteCase{"non_ascii_bytes_kept", "; \xd0\x9c\xd0\xbe\xd1\x82 \xff\xfe\n[a]\nx=\xe9\n", "a",
                  "y", "2", "; \xd0\x9c\xd0\xbe\xd1\x82 \xff\xfe\n[a]\nx=\xe9\ny=2\n"},
        WriteCase{"first_of_twin_keys_written", "[a]\nx=1\nx=2\n", "a", "x", "3",
                  "[a]\nx=3\nx=2\n"},
        WriteCase{"first_of_twin_sections_used", "[a]\nx=1\n[b]\n[a]\ny=2\n", "a", "y", "3",
                  "[a]\nx=1\ny=3\n[b]\n[a]\ny=2\n"},
        WriteCase{"commented_key_is_no_key", "[a]\n;x=1\n", "a", "x", "2", "[a]\nx=2\n;x=1\n"},
        WriteCase{"key_before_any_section_is_no_key", "x=1\n[a]\n", "a", "x", "2",
                  "x=1\n[a]\nx=2\n"},
        WriteCase{"same_key_in_other_section_untouched", "[b]\nx=1\n", "a", "x", "2",
                  "[b]\nx=1\n[a]\nx=2\n"},
        WriteCase{"section_name_prefix_is_no_match", "[ab]\nx=1\n", "a", "x", "2",
                  "[ab]\nx=1\n[a]\nx=2\n"},
        WriteCase{"blanks_inside_brackets", "[ a ]\t\nx=1\n", "a", "x", "2", "[ a ]\t\nx=2\n"}),
    RowName);

struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> value;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheValue) {
    const ReadCase& c = GetParam();
    const auto found = FindProfileValue(c.text, c.section, c.key);
    EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ProfileRead,
    testing::Values(
        ReadCase{"plain", "[Param]\nDmax=12,5\n", "Param", "Dmax", "12,5"},
        ReadCase{"upper_case_request", "[Param]\nDmax=1\n", "PARAM", "DMAX", "1"},
        ReadCase{"upper_case_file", "[PARAM]\nDMAX=1\n", "Param", "Dmax", "1"},
        ReadCase{"blanks_and_tabs_around", "  [ win ]  \n\twin_left \t=  -5000 \t\n", "win",
                 "win_left", "-5000"},
        ReadCase{"crlf_not_in_value", "[a]\r\nx=1\r\n", "a", "x", "1"},
        ReadCase{"last_line_without_end", "[a]\nx=1", "a", "x", "1"},
        ReadCase{"empty_value_present", "[a]\nx=\n", "a", "x", ""},
        ReadCase{"equals_inside_value", "[a]\nx=b=c\n", "a", "x", "b=c"},
        ReadCase{"missing_section", "[a]\nx=1\n", "b", "x", std::nullopt},
        ReadCase{"missing_key", "[a]\nx=1\n", "a", "y", std::nullopt},
        ReadCase{"empty_text", "", "a", "x", std::nullopt},
        ReadCase{"key_in_other_section", "[a]\nx=1\n[b]\ny=2\n", "a", "y", std::nullopt},
        ReadCase{"comment_line", "[a]\n; x=1\n", "a", "x", std::nullopt},
        ReadCase{"line_without_equals", "[a]\nx\n", "a", "x", std::nullopt},
        ReadCase{"key_before_any_section", "x=1\n[a]\n", "a", "x", std::nullopt},
        ReadCase{"first_twin_key_wins", "[a]\nx=1\nx=2\n", "a", "x", "1"},
        ReadCase{"first_twin_section_wins", "[a]\ny=1\n[a]\nx=2\n", "a", "x", std::nullopt},
        ReadCase{"text_after_header_ignored", "[a] ; c\nx=1\n", "a", "x", "1"},
        ReadCase{"header_without_bracket", "[a\nx=1\n", "a", "x", "1"},
        ReadCase{"non_ascii_value", "[a]\nx=\xd0\x9c\xff\n", "a", "x", "\xd0\x9c\xff"}),
    RowName);

TEST(ProfileEntry, WritableOnlyWhenItReadsBackAsWritten) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        bool writable;
    };
    const Case cases[] = {
        {"Param", "Dmax", "12,5", true}, {"a b", "c d", "e f", true},
        {"Param", "Dmax", "", true},     {"", "Dmax", "1", false},
        {"Par]am", "Dmax", "1", false},  {" Param", "Dmax", "1", false},
        {"Param", "", "1", false},       {"Param", "Dm=ax", "1", false},
        {"Param", ";Dmax", "1", false},  {"Param", "[Dmax", "1", false},
        {"Param", "Dmax\t", "1", false}, {"Param", "Dmax", "1\n[x]", false},
        {"Param", "Dmax", "1\r", false}, {"Param", "Dmax", " 1", false},
        {"Pa\nram", "Dmax", "1", false}, {"Param", "Dm\nax", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '[' << c.section << "] " << c.key << '=' << c.value);
        EXPECT_EQ(IsWritableProfileEntry(c.section, c.key, c.value), c.writable);
    }
}

}  // namespace
