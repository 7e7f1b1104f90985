/*
 * Tests LoadEntriesAndPosition and SaveEntriesAndPosition, which move three entry texts and the
 * window's left and top between a FakeWindow and the Param and win sections of the options file.
 * Loading shows each stored number in general format and gives defaults for unreadable values, but
 * stops with EOverflow at a value beyond the largest double. Saving writes each entry that reads
 * as a number under the decimal mark in effect and skips the others. It writes the position only
 * when the window knows it, and only a failed position write raises.
 */
#include "settings/load_and_save.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "platform/exceptions.h"
#include "platform/private_profile.h"
#include "tests/support/new_file_text.h"
#include "tests/support/profile_directory.h"
#include "tests/support/row_name.h"
#include "tests/support/scoped_decimal_mark.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::array<std::string, 3>;

// The main window as load and save see it; it starts where the window layout puts it.
class FakeWindow : public EntriesAndPosition {
public:
    // Entry texts indexed by EntryField. They start empty, which shows which fields a stopped load
    // never reached.
    Texts texts;
    // 300 and 200 differ from the load defaults of 175 and 100, so a test can tell an untouched
    // position from a defaulted one.
    std::int32_t left = 300;
    std::int32_t top = 200;

    // at() throws for a field outside the three instead of reading past the array.
    std::string EntryText(EntryField field) const override { return texts.at(Index(field)); }
    void SetEntryText(EntryField field, const std::string& text) override {
        texts.at(Index(field)) = text;
    }
    // False stands for a window whose reported position is not its real one; saving then keeps the
    // stored position.
    bool positionKnown = true;

    std::int32_t Left() const override { return left; }
    std::int32_t Top() const override { return top; }
    void SetLeft(std::int32_t value) override { left = value; }
    void SetTop(std::int32_t value) override { top = value; }
    bool PositionKnown() const override { return positionKnown; }

private:
    static std::size_t Index(EntryField field) { return static_cast<std::size_t>(field); }
};

class LoadAndSave : public testing::Test {
protected:
    fs::path directory() const { return profile_.directory(); }
    fs::path file() const { return profile_.file(); }

    // Writes nothing for std::nullopt, so such a case runs with no options file at all.
    void PutFile(const std::optional<std::string>& bytes) const {
        if (bytes) profile_.PutFile(*bytes);
    }

    ScopedProfileDirectory profile_;
    // Opened over the bare name, so it resolves into the profile directory that profile_ sets up.
    TIniFile ini_{"options.ini"};
};

// `file` is nullopt for a first run, and `mark` is the decimal mark in effect while loading.
struct LoadCase {
    const char* name;
    char mark;
    std::optional<std::string> file;
    Texts texts;
    std::int32_t left;
    std::int32_t top;
};

// Prints the case as its name in failure messages.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class Load : public LoadAndSave, public testing::WithParamInterface<LoadCase> {};

TEST_P(Load, FillsTheFieldsAndPlacesTheWindow) {
    const LoadCase& c = GetParam();
    PutFile(c.file);
    const ScopedDecimalMark mark(c.mark);
    FakeWindow window;
    LoadEntriesAndPosition(ini_, window);
    EXPECT_EQ(window.texts, c.texts);
    EXPECT_EQ(window.left, c.left);
    EXPECT_EQ(window.top, c.top);
    // Without a file, loading must not create the profile directory either.
    if (!c.file) {
        EXPECT_FALSE(fs::exists(directory())) << "loading created something";
    }
}

// "+1,50" shows as "1,5", the digits of pi are cut to 15 significant digits, and "1,5E3" becomes
// "1500". "1E-400" underflows to "0". "12.5" and "2147483648" do not read as 32-bit integers, so
// they give the position defaults 175 and 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, Load,
    testing::Values(
        LoadCase{"first_run_without_file", ',', std::nullopt, {"0", "0", "0"}, 175, 100},
        LoadCase{"stored_texts_shown_in_general_format",
                 ',',
                 "[Param]\nDmax=+1,50\nDmin=3,14159265358979323846\nDmat=1,5E3\n"
                 "[win]\nwin_left=-5000\nwin_top=0x64\n",
                 {"1,5", "3,14159265358979", "1500"},
                 -5000,
                 100},
        LoadCase{"names_in_other_letter_case",
                 ',',
                 "[PARAM]\nDMAX=7\n[WIN]\nWIN_TOP=5\n",
                 {"7", "0", "0"},
                 175,
                 5},
        LoadCase{"unreadable_values_give_defaults",
                 ',',
                 "[Param]\nDmax=1E-400\nDmin=abc\nDmat=4,9E-324\n"
                 "[win]\nwin_left=12.5\nwin_top=2147483648\n",
                 {"0", "0", "4,94065645841247E-324"},
                 175,
                 100},
        LoadCase{"comma_value_under_full_stop_mark",
                 '.',
                 "[Param]\nDmax=12,5\nDmin=12\nDmat=0.25\n",
                 {"0", "12", "0.25"},
                 175,
                 100},
        LoadCase{"full_stop_value_under_comma_mark",
                 ',',
                 "[Param]\nDmax=12.5\nDmin=12\n",
                 {"0", "12", "0"},
                 175,
                 100}),
    RowName);

// Overflow stops the load where it happens. Fields already loaded keep their texts, later fields
// stay empty, and the position is never applied, so it stays at 300, 200.
TEST_F(LoadAndSave, LoadEndsAtAValueBeyondTheLargestDouble) {
    struct Case {
        const char* file;
        Texts texts;
    };
    // In the second case Dmax and Dmin load before Dmat overflows.
    const Case cases[] = {
        {"[Param]\nDmax=1E400\nDmin=2\n[win]\nwin_left=1\nwin_top=1\n", {"", "", ""}},
        {"[Param]\nDmax=1\nDmin=2\nDmat=-1E400\n[win]\nwin_left=1\nwin_top=1\n", {"1", "2", ""}},
    };
    const ScopedDecimalMark mark(',');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PutFile(c.file);
        FakeWindow window;
        try {
            LoadEntriesAndPosition(ini_, window);
            ADD_FAILURE() << "no error raised";
        } catch (const EOverflow& error) {
            EXPECT_EQ(error.Message(), "Floating point overflow");
        }
        EXPECT_EQ(window.texts, c.texts);
        EXPECT_EQ(window.left, 300);
        EXPECT_EQ(window.top, 200);
    }
}

// `before` is the file before saving, nullopt for none. `after` holds the exact bytes expected,
// and `positionKnown` defaults to true.
struct SaveCase {
    const char* name;
    char mark;
    std::optional<std::string> before;
    Texts texts;
    std::int32_t left;
    std::int32_t top;
    std::string after;
    bool positionKnown = true;
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class Save : public LoadAndSave, public testing::WithParamInterface<SaveCase> {};

TEST_P(Save, WritesEachReadableEntryAndThePosition) {
    const SaveCase& c = GetParam();
    PutFile(c.before);
    const ScopedDecimalMark mark(c.mark);
    FakeWindow window;
    window.texts = c.texts;
    window.left = c.left;
    window.top = c.top;
    window.positionKnown = c.positionKnown;
    SaveEntriesAndPosition(ini_, window);
    EXPECT_EQ(FileBytes(file()), c.after);
    // Saving must leave the fields as typed, even where the file gets another form of the number.
    EXPECT_EQ(window.texts, c.texts) << "saving changed a field";
}

// Cases that start from this file expect each value replaced in place, with keys keeping their
// order.
const std::string kOldFile = "[Param]\nDmax=1\nDmin=2\nDmat=3\n[win]\nwin_left=1\nwin_top=2\n";

// Unreadable entries such as "abc", "1.2.3" or "0,3" under a full-stop mark keep the old value
// without stopping later entries. Under the comma mark a full stop is read as the mark, so "-.5"
// is saved as "-0,5". The spaces in " 2 " are accepted. "1E400" is skipped on save rather than
// raising as it does on load.
INSTANTIATE_TEST_SUITE_P(
    Cases, Save,
    testing::Values(
        SaveCase{
            "full_save_creates_the_file_in_order",
            ',',
            std::nullopt,
            {"12,5", "3", "0,05"},
            10,
            20,
            NewFileText("[Param]\nDmax=12,5\nDmin=3\nDmat=0,05\n[win]\nwin_left=10\nwin_top=20\n")},
        SaveCase{"no_entries_gives_win_alone",
                 ',',
                 std::nullopt,
                 {"", "", ""},
                 175,
                 100,
                 NewFileText("[win]\nwin_left=175\nwin_top=100\n")},
        SaveCase{"letters_keep_the_old_value_and_cost_no_other",
                 ',',
                 kOldFile,
                 {"4", "abc", "6"},
                 1,
                 2,
                 "[Param]\nDmax=4\nDmin=2\nDmat=6\n[win]\nwin_left=1\nwin_top=2\n"},
        SaveCase{"empty_first_entry_costs_no_other",
                 ',',
                 std::nullopt,
                 {"", "2", "3"},
                 5,
                 6,
                 NewFileText("[Param]\nDmin=2\nDmat=3\n[win]\nwin_left=5\nwin_top=6\n")},
        SaveCase{"full_stop_read_as_the_comma_mark",
                 ',',
                 kOldFile,
                 {"0.3", "1.5e2", "-.5"},
                 1,
                 2,
                 "[Param]\nDmax=0,3\nDmin=150\nDmat=-0,5\n[win]\nwin_left=1\nwin_top=2\n"},
        SaveCase{"only_the_first_full_stop_is_the_mark",
                 ',',
                 kOldFile,
                 {"1.2.3", "1,2.3", "7"},
                 1,
                 2,
                 "[Param]\nDmax=1\nDmin=2\nDmat=7\n[win]\nwin_left=1\nwin_top=2\n"},
        SaveCase{"comma_no_mark_under_full_stop",
                 '.',
                 kOldFile,
                 {"0,3", "0.3", "2"},
                 1,
                 2,
                 "[Param]\nDmax=1\nDmin=0.3\nDmat=2\n[win]\nwin_left=1\nwin_top=2\n"},
        SaveCase{"entries_written_in_general_format",
                 ',',
                 std::nullopt,
                 {"+1,50", " 2 ", "1E-400"},
                 0,
                 0,
                 NewFileText("[Param]\nDmax=1,5\nDmin=2\nDmat=0\n[win]\nwin_left=0\nwin_top=0\n")},
        SaveCase{"beyond_the_largest_double_skipped",
                 ',',
                 kOldFile,
                 {"1E400", "2,5", "3,5"},
                 1,
                 2,
                 "[Param]\nDmax=1\nDmin=2,5\nDmat=3,5\n[win]\nwin_left=1\nwin_top=2\n"},
        SaveCase{"position_off_screen_kept",
                 ',',
                 kOldFile,
                 {"1", "2", "3"},
                 -5000,
                 -2147483647,
                 "[Param]\nDmax=1\nDmin=2\nDmat=3\n[win]\nwin_left=-5000\nwin_top=-2147483647\n"},
        // Under Wayland the window gives back the position it was given, not where it is.
        SaveCase{"unknown_position_keeps_the_stored_one",
                 ',',
                 kOldFile,
                 {"4", "5", "6"},
                 175,
                 100,
                 "[Param]\nDmax=4\nDmin=5\nDmat=6\n[win]\nwin_left=1\nwin_top=2\n",
                 false},
        SaveCase{"unknown_position_without_a_stored_one_writes_none",
                 ',',
                 std::nullopt,
                 {"4", "5", "6"},
                 175,
                 100,
                 NewFileText("[Param]\nDmax=4\nDmin=5\nDmat=6\n"),
                 false}),
    RowName);

// With the file read-only, the save raises and the file keeps every byte it had.
TEST_F(LoadAndSave, ReadOnlyFileSavesNothingAndReportsThePosition) {
    PutFile(kOldFile);
    // Read-only: mode 0444, on Windows the read-only attribute.
    std::filesystem::permissions(file(), static_cast<std::filesystem::perms>(0444));
    const ScopedDecimalMark mark(',');
    FakeWindow window;
    // Differ from kOldFile's values, so a write that got through would show in the bytes.
    window.texts = {"4", "5", "6"};
    try {
        SaveEntriesAndPosition(ini_, window);
        ADD_FAILURE() << "no error raised";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(error.Message(), "Unable to write to options.ini");
    }
    EXPECT_EQ(FileBytes(file()), kOldFile);
}

// Stores in memory and refuses the keys it is told to, recording every write tried.
class RefusingIniFile : public TCustomIniFile {
public:
    // Keys are stored without their section, since the five keys saved are all distinct.
    explicit RefusingIniFile(std::set<std::string> refused)
        : TCustomIniFile("options.ini"), refused_(std::move(refused)) {}

    std::vector<std::string> tried;
    std::map<std::string, std::string> stored;

    // A missing key reads as empty text.
    std::string ReadString(std::string_view, std::string_view key) const override {
        const auto found = stored.find(std::string(key));
        return found == stored.end() ? "" : found->second;
    }
    void WriteString(std::string_view, std::string_view key, std::string_view value) override {
        // Recorded before the refusal, so `tried` also lists refused keys.
        tried.emplace_back(key);
        if (refused_.count(std::string(key))) {
            // The same message the file object gives, so the test can check it.
            throw EIniFileException("Unable to write to " + FileName());
        }
        stored[std::string(key)] = value;
    }

private:
    std::set<std::string> refused_;
};

TEST_F(LoadAndSave, FailedWritesOfEntriesAreSkippedAndOfThePositionRaised) {
    struct Case {
        std::set<std::string> refused;
        std::vector<std::string> tried;
        std::set<std::string> stored;
        bool raises;
    };
    // A refused entry drops only its own key and the save goes on. A refused win_left raises at
    // once, so win_top is never tried.
    const Case cases[] = {
        {{"Dmax"},
         {"Dmax", "Dmin", "Dmat", "win_left", "win_top"},
         {"Dmin", "Dmat", "win_left", "win_top"},
         false},
        {{"Dmin", "Dmat"},
         {"Dmax", "Dmin", "Dmat", "win_left", "win_top"},
         {"Dmax", "win_left", "win_top"},
         false},
        {{"win_left"}, {"Dmax", "Dmin", "Dmat", "win_left"}, {"Dmax", "Dmin", "Dmat"}, true},
        {{"win_top"},
         {"Dmax", "Dmin", "Dmat", "win_left", "win_top"},
         {"Dmax", "Dmin", "Dmat", "win_left"},
         true},
    };
    const ScopedDecimalMark mark(',');
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.refused));
        RefusingIniFile ini(c.refused);
        FakeWindow window;
        window.texts = {"1", "2", "3"};
        bool raised = false;
        try {
            SaveEntriesAndPosition(ini, window);
        } catch (const EIniFileException& error) {
            raised = true;
            EXPECT_EQ(error.Message(), "Unable to write to options.ini");
        }
        EXPECT_EQ(raised, c.raises);
        EXPECT_EQ(ini.tried, c.tried);
        std::set<std::string> stored;
        // Only which keys were stored is compared; the Save cases check the values.
        for (const auto& [key, value] : ini.stored) stored.insert(key);
        EXPECT_EQ(stored, c.stored);
    }
}

// Round trip through the real file. "0.000012345" is taken with the full stop as the comma mark
// and comes back as "1,2345E-5", while "1234567,125" keeps all its digits.
TEST_F(LoadAndSave, SavedSettingsLoadBackIntoTheFields) {
    const ScopedDecimalMark mark(',');
    FakeWindow closing;
    closing.texts = {"1234567,125", "0.000012345", "-3"};
    closing.left = -7;
    closing.top = 1080;
    SaveEntriesAndPosition(ini_, closing);
    FakeWindow opening;
    LoadEntriesAndPosition(ini_, opening);
    EXPECT_EQ(opening.texts, (Texts{"1234567,125", "1,2345E-5", "-3"}));
    // The negative left and the top of 1080 come back unchanged.
    EXPECT_EQ(opening.left, -7);
    EXPECT_EQ(opening.top, 1080);
}

}  // namespace
