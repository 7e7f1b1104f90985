/*
 * Tests the profile-text functions. WithProfileValue returns the text with one section/key entry
 * set, or nullopt when the text cannot hold that entry. FindProfileValue reads an entry back.
 * ProfileWrite checks each written text and then reads the entry back, ProfileRead checks lookups
 * alone, and ForeignFile reads an existing entry, writes another one and checks that both read as
 * expected. Separate tests cover the optional line-end argument and IsWritableProfileEntry, and
 * RowName is passed to each suite as its name generator.
 */
#include "platform/profile_text.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::literals;

// Text as another tool saves it in UTF-16 with its byte-order mark; `ascii` holds ASCII only.
std::string Utf16(std::string_view ascii, bool bigEndian) {
    // The mark is FE FF for big-endian and FF FE for little-endian. Each ASCII character then
    // becomes two bytes, with the zero byte first in big-endian order, so "a" little-endian gives
    // FF FE, 'a', 0.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // The s suffix is needed because a plain "\0" literal converts as an empty C string, while
    // "\0"s is a one-byte std::string holding the zero byte.
    for (const char c : ascii) bytes += bigEndian ? "\0"s + c : c + "\0"s;
    return bytes;
}

// One ProfileWrite row holds the text before the write, the entry to set, and the whole text
// expected back.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::optional<std::string> after;  // nullopt: the file cannot hold the entry
};

// gtest prints a parameter through a PrintTo overload, so a failing row shows its name rather than
// its raw bytes.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

// This is an empty fixture; TestWithParam supplies GetParam to the TEST_P below.
class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyTheEntryAndReadsBack) {
    const WriteCase& c = GetParam();
    const auto written = WithProfileValue(c.before, c.section, c.key, c.value);
    // ASSERT ends the test on a mismatch, so the read-back below only runs on a text that matched
    // the expected one.
    ASSERT_EQ(written, c.after);
    // A nullopt result has nothing to read back, so the refused rows stop here.
    if (written) {
        // The read-back makes each row also check that the written entry is the first match the
        // reader finds. For example, first_of_twin_keys_written must read 3, not the later 2.
        EXPECT_EQ(FindProfileValue(*written, c.section, c.key), c.value);
    }
}

// A present key's value is replaced in place and its blanks are kept. A new key goes right after
// the last key line of the first matching section, before any trailing blank or comment lines. A
// missing section is appended at the end. In a text with a UTF-8 or UTF-16 mark, the value is
// written in that encoding, and a byte with no character, such as 0x98, makes the write return
// nullopt. A text without a mark takes that same byte unchanged.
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
        WriteCase{"blanks_inside_brackets", "[ a ]\t\nx=1\n", "a", "x", "2", "[ a ]\t\nx=2\n"},
        WriteCase{"key_right_after_its_line_end_not_after_the_run", "[a]\r\nx=1\r\n\r\n\n[b]\n",
                  "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n\r\n\n[b]\n"},
        WriteCase{"cr_alone_file_gets_cr_lines", "[a]\rx=1\r", "b", "y", "2",
                  "[a]\rx=1\r[b]\ry=2\r"},
        WriteCase{"utf8_value_replaced_mark_kept", "\xEF\xBB\xBF[a]\nx=\xD0\x96\xD0\x96\ny=1\n",
                  "a", "x", "5", "\xEF\xBB\xBF[a]\nx=5\ny=1\n"},
        WriteCase{"cp1251_value_into_utf8_file_written_as_utf8", "\xEF\xBB\xBF[a]\n", "a", "x",
                  "\xC6\xB9", "\xEF\xBB\xBF[a]\nx=\xD0\x96\xE2\x84\x96\n"},
        WriteCase{"utf16le_key_added_in_utf16", Utf16("[a]\r\nx=1\r\n", false), "a", "y", "\xC6",
                  Utf16("[a]\r\nx=1\r\ny=", false) + "\x16\x04" + Utf16("\r\n", false).substr(2)},
        WriteCase{"utf16be_section_appended_in_utf16", Utf16("[a]\nx=1", true), "b", "y", "2",
                  Utf16("[a]\nx=1\n[b]\ny=2", true)},
        WriteCase{"utf16_odd_last_byte_stays_last", Utf16("[a]\n", false) + "\x41", "a", "x", "1",
                  Utf16("[a]\nx=1\n", false) + "\x41"},
        WriteCase{"unassigned_code_0x98_refused_in_unicode_file", "\xEF\xBB\xBF[a]\n", "a", "x",
                  "\x98", std::nullopt},
        WriteCase{"unassigned_code_0x98_kept_in_ansi_file", "[a]\n", "a", "x", "\x98",
                  "[a]\nx=\x98\n"}),
    RowName);

// One ProfileRead row holds a text, the entry asked for, and the value expected, which is nullopt
// when the lookup must find nothing.
struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> value;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// This is an empty fixture; TestWithParam supplies GetParam to the TEST_P below.
class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheValue) {
    const ReadCase& c = GetParam();
    const auto found = FindProfileValue(c.text, c.section, c.key);
    // The found value is copied into std::optional<std::string> so it compares with the row. A
    // found empty value, as in "x=", therefore stays distinct from a missing one.
    EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.value);
}

// Names match in any case and shed blanks, tabs and the \v, \f and \x1a bytes, while a no-break
// space stays. A value runs to the line end or a zero byte. Only the first matching section and
// key count. Lines before the first header form the section with the empty name, which "[]" does
// not match. For example, "[a] [b]" names the section "a] [b", because the name ends at the last
// bracket. With a UTF-8 mark, characters outside cp1251 read as '?'.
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
        ReadCase{"header_without_bracket_is_no_header", "[a\nx=1\n", "a", "x", std::nullopt},
        ReadCase{"non_ascii_value", "[a]\nx=\xd0\x9c\xff\n", "a", "x", "\xd0\x9c\xff"},
        ReadCase{"quotes_are_part_of_the_value", "[a]\nx=\"1\"\n", "a", "x", "\"1\""},
        ReadCase{"control_blanks_around_names", "\v[\f\x1a a \t]\f\n\x1a x\v=\f1\x1a\n", "a", "x",
                 "1"},
        ReadCase{"no_break_space_is_no_blank",
                 "[a]\nx=\xA0"
                 "1\n",
                 "a", "x",
                 "\xA0"
                 "1"},
        ReadCase{"header_name_ends_at_last_bracket", "[a] [b]\nx=1\n", "a] [b", "x", "1"},
        ReadCase{"header_name_with_bracket_is_not_the_short_name", "[a] [b]\nx=1\n", "a", "x",
                 std::nullopt},
        ReadCase{"empty_header_name", "[]\nx=1\n", "", "x", std::nullopt},
        ReadCase{"lines_before_first_header_are_the_nameless_section", "x=1\n[a]\n", "", "x", "1"},
        ReadCase{"empty_key_name", "[a]\n=1\n", "a", "", "1"},
        ReadCase{"value_ends_at_zero_byte", "[a]\nx=1\0z\n"s, "a", "x", "1"},
        ReadCase{"cr_lf_runs_are_one_line_end", "[a]\r\r\n\n\rx=1\n\r\ny=2", "a", "y", "2"},
        ReadCase{"utf8_mark", "\xEF\xBB\xBF[a]\r\nx=1", "a", "x", "1"},
        ReadCase{"utf8_decoded_to_cp1251", "\xEF\xBB\xBF[\xD0\x96]\nx=\xD1\x8F\xE2\x84\x96\n",
                 "\xC6", "x", "\xFF\xB9"},
        ReadCase{"utf8_outside_cp1251_or_broken_is_question_mark",
                 "\xEF\xBB\xBF[a]\nx=\xE2\x98\xBA\xD0\xFF\xF0\x9F\x98\x80\n", "a", "x", "????"},
        ReadCase{"utf8_mark_elsewhere_is_plain_bytes", "[a]\nx=\xEF\xBB\xBF\n", "a", "x",
                 "\xEF\xBB\xBF"},
        ReadCase{"utf16le", Utf16("[a]\r\nx=1\r\n", false), "a", "x", "1"},
        ReadCase{"utf16be", Utf16("[a]\rx=1", true), "a", "x", "1"},
        ReadCase{"utf16_cyrillic_and_surrogate_pair",
                 Utf16("[a]\nx=", false) + "\x16\x04\x3D\xD8\x00\xDE\x00\xD8"s, "a", "x",
                 "\xC6??"}),
    RowName);

// A file that another tool wrote, read as the system's own service reads it; then a write of
// another entry, after which that entry reads back and the first one reads as before.
// The line end given is for a text without any; one that has lines keeps theirs.
TEST(ProfileWriteLineEnd, GivenOneEndsTheLinesOnlyOfATextThatHasNone) {
    // An empty text has no lines, so the given CRLF ends both the new header line and the key
    // line.
    EXPECT_EQ(WithProfileValue("", "a", "x", "1", "\r\n"), "[a]\r\nx=1\r\n");
    // "[a]" has no line end either, so CRLF is put between header and key, yet the last line stays
    // unended, as the input's did.
    EXPECT_EQ(WithProfileValue("[a]", "a", "x", "1", "\r\n"), "[a]\r\nx=1");
    // This text already ends its lines with LF, so the given CRLF is not used.
    EXPECT_EQ(WithProfileValue("[a]\nx=1\n", "b", "y", "2", "\r\n"), "[a]\nx=1\n[b]\ny=2\n");
    // A lone CR counts as this text's line end, so the added key follows a CR and, like the input,
    // ends without one.
    EXPECT_EQ(WithProfileValue("[a]\rx=1", "a", "y", "2", "\r\n"), "[a]\rx=1\ry=2");
}

// bytes is the file as found, and section/key/value name an entry it already holds.
// writeSection/writeKey name the entry set to "7", and afterWrite is the whole text expected back.
struct ForeignCase {
    const char* name;
    std::string bytes;
    const char* section;
    const char* key;
    std::optional<std::string> value;
    const char* writeSection;
    const char* writeKey;
    std::string afterWrite;
};

void PrintTo(const ForeignCase& c, std::ostream* out) { *out << c.name; }

class ForeignFile : public testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignFile, ReadsAsTheSystemAndAWriteElsewhereLeavesItSo) {
    const ForeignCase& c = GetParam();
    EXPECT_EQ(FindProfileValue(c.bytes, c.section, c.key), c.value);
    const auto written = WithProfileValue(c.bytes, c.writeSection, c.writeKey, "7");
    // ASSERT stops the test before the *written dereferences below when the write was refused.
    ASSERT_EQ(written, c.afterWrite);
    EXPECT_EQ(FindProfileValue(*written, c.writeSection, c.writeKey), "7");
    // The first entry is read again to show the write elsewhere did not change how it reads. For
    // example, value_cut_at_zero_byte must still read 1 and not "1\0z".
    EXPECT_EQ(FindProfileValue(*written, c.section, c.key), c.value);
}

// In header_without_closing_bracket, "[Param" is no header, so Dmax reads from section win and the
// new win_top goes after it. In header_with_second_bracket, the section is named "Param] [old", so
// a write to Param appends a new [Param]. In lone_cr_at_the_end, the CR ends the value line and
// the new key line takes LF.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ForeignFile,
    testing::Values(
        ForeignCase{"ctrl_z_after_last_value", "[Param]\nDmax=12,5\x1a", "Param", "Dmax", "12,5",
                    "Param", "Dmin", "[Param]\nDmax=12,5\x1a\nDmin=7"},
        ForeignCase{"form_feed_inside_brackets", "[\fParam]\nDmax=12,5\n", "Param", "Dmax", "12,5",
                    "Param", "Dmin", "[\fParam]\nDmax=12,5\nDmin=7\n"},
        ForeignCase{"cr_alone_ends_lines", "[Param]\rDmax=12,5\r", "Param", "Dmax", "12,5", "Param",
                    "Dmin", "[Param]\rDmax=12,5\rDmin=7\r"},
        ForeignCase{"lone_cr_at_the_end", "[Param]\nDmax=12,5\r", "Param", "Dmax", "12,5", "Param",
                    "Dmin", "[Param]\nDmax=12,5\rDmin=7\n"},
        ForeignCase{"lone_cr_value_then_new_section", "[Param]\nDmax=12,5\r", "Param", "Dmax",
                    "12,5", "win", "win_left", "[Param]\nDmax=12,5\r[win]\nwin_left=7\n"},
        ForeignCase{"header_without_closing_bracket", "[win]\nwin_left=1\n[Param\nDmax=12,5", "win",
                    "Dmax", "12,5", "win", "win_top",
                    "[win]\nwin_left=1\n[Param\nDmax=12,5\nwin_top=7"},
        ForeignCase{"header_with_second_bracket", "[Param] [old]\nDmax=12,5", "Param] [old", "Dmax",
                    "12,5", "Param", "Dmin", "[Param] [old]\nDmax=12,5\n[Param]\nDmin=7"},
        ForeignCase{"utf8_mark", "\xEF\xBB\xBF[Param]\r\nDmax=12,5", "Param", "Dmax", "12,5",
                    "Param", "Dmin", "\xEF\xBB\xBF[Param]\r\nDmax=12,5\r\nDmin=7"},
        ForeignCase{"utf8_mark_cyrillic_value", "\xEF\xBB\xBF[a]\nx=\xD0\x96\n", "a", "x", "\xC6",
                    "a", "y", "\xEF\xBB\xBF[a]\nx=\xD0\x96\ny=7\n"},
        ForeignCase{"utf16le_mark", Utf16("[Param]\r\nDmax=12,5\r\n", false), "Param", "Dmax",
                    "12,5", "Param", "Dmin", Utf16("[Param]\r\nDmax=12,5\r\nDmin=7\r\n", false)},
        ForeignCase{"utf16be_mark", Utf16("[Param]\nDmax=12,5", true), "Param", "Dmax", "12,5",
                    "win", "win_top", Utf16("[Param]\nDmax=12,5\n[win]\nwin_top=7", true)},
        ForeignCase{"value_cut_at_zero_byte", "[a]\nx=1\0z\n"s, "a", "x", "1", "a", "y",
                    "[a]\nx=1\0z\ny=7\n"s},
        ForeignCase{"keys_before_first_header", "x=1\n[a]\n", "", "x", "1", "a", "y",
                    "x=1\n[a]\ny=7\n"}),
    RowName);

// An entry is writable only when it would read back as given. That rules out an empty section or
// key, and names with a leading or trailing blank or control blank. It also rules out ']' in the
// section, and '=', or a leading ';' or '[', in the key. In the value, it rules out line ends,
// zero bytes, \x1a and a leading blank. A no-break space is no blank, so a value starting with it
// stays writable.
TEST(ProfileEntry, WritableOnlyWhenItReadsBackAsWritten) {
    struct Case {
        std::string_view section;
        std::string_view key;
        std::string_view value;
        bool writable;
    };
    // Rows with a zero byte use the sv suffix, since converting a plain literal to string_view
    // would stop at that byte.
    const Case cases[] = {
        {"Param", "Dmax", "12,5", true},
        {"a b", "c d", "e f", true},
        {"Param", "Dmax", "", true},
        {"", "Dmax", "1", false},
        {"Par]am", "Dmax", "1", false},
        {" Param", "Dmax", "1", false},
        {"Param", "", "1", false},
        {"Param", "Dm=ax", "1", false},
        {"Param", ";Dmax", "1", false},
        {"Param", "[Dmax", "1", false},
        {"Param", "Dmax\t", "1", false},
        {"Param", "Dmax", "1\n[x]", false},
        {"Param", "Dmax", "1\r", false},
        {"Param", "Dmax", " 1", false},
        {"Pa\nram", "Dmax", "1", false},
        {"Param", "Dm\nax", "1", false},
        {"Param", "Dmax", "1\x1a", false},
        {"\fParam", "Dmax", "1", false},
        {"Param", "Dmax\v", "1", false},
        {"Param", "Dmax", "1\0z"sv, false},
        {"Param", "Dm\0ax"sv, "1", false},
        {"Param", "Dmax",
         "\xA0"
         "1",
         true},
    };
    for (const Case& c : cases) {
        // The loop has no row names, so the trace labels a failure with the entry as it would look
        // in the file.
        SCOPED_TRACE(testing::Message() << '[' << c.section << "] " << c.key << '=' << c.value);
        EXPECT_EQ(IsWritableProfileEntry(c.section, c.key, c.value), c.writable);
    }
}

}  // namespace
