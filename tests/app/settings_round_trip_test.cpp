// The settings through the real window, on either backend: loaded as Form1 is first shown,
// saved by its close operation, checked in the file's bytes and by the next start.
#include "tests/app/settings_round_trip_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/new_file_text.h"
#include "tests/support/row_name.h"

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A first start with no settings file: what is typed, where the window is moved, the file the
// close must write, and what the next start must show.
struct FirstRunCase {
    const char* name;
    Texts typed;
    std::optional<Point> movedTo;  // none: left where the first start put it
    std::string savedFile;
    Texts shownNext;
};

// Gives the row's name in test output in place of the struct's bytes.
void PrintTo(const FirstRunCase& c, std::ostream* out) { *out << c.name; }

class FirstRunTest : public SettingsRoundTripTest,
                     public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRunTest, CloseCreatesTheFileAndTheNextStartShowsItBack) {
    const FirstRunCase& c = GetParam();
    // A row that does not move the window expects the next start at the first-run spot, (175,
    // 100).
    const Point position = c.movedTo.value_or(kFirstRunPosition);
    const int exitCode = RunAndExit([&] {
        EXPECT_EQ(ShownEntries(), (Texts{"0", "0", "0"}));
        EXPECT_EQ(Position(), kFirstRunPosition);
        // The file must come into being only through the close, not from loading at show.
        EXPECT_FALSE(fs::exists(SettingsFile())) << "showing the window created the file";
        TypeEntries(c.typed);
        if (c.movedTo) MoveWindow(*c.movedTo);
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(formCloses_, 1);
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(SettingsBytes(), c.savedFile);

    // A new Form1 over the same directory reads back what the close wrote, as a second run of the
    // program would.
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    EXPECT_EQ(ShownEntries(), c.shownNext);
    EXPECT_EQ(Position(), position);
    EXPECT_THAT(Boxes(), IsEmpty());
}

// A cleared entry is left out of the written file: "outer_diameter_cleared" has no Dmax line and
// shows "0" next time. "window_left_where_it_opened" saves the first-run spot, 175 and 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRunTest,
    ::testing::Values(
        FirstRunCase{
            "entries_and_a_new_position",
            {"1000", "100", "0,5"},
            Point{40, 60},
            NewFileText("[Param]\nDmax=1000\nDmin=100\nDmat=0,5\n[win]\nwin_left=40\nwin_top=60\n"),
            {"1000", "100", "0,5"}},
        FirstRunCase{
            "window_left_where_it_opened",
            {"600", "76", "0,3"},
            std::nullopt,
            NewFileText("[Param]\nDmax=600\nDmin=76\nDmat=0,3\n[win]\nwin_left=175\nwin_top=100\n"),
            {"600", "76", "0,3"}},
        FirstRunCase{
            "position_partly_off_screen",
            {"1,25", "-3", "1E-5"},
            Point{-200, -1},
            NewFileText(
                "[Param]\nDmax=1,25\nDmin=-3\nDmat=1E-5\n[win]\nwin_left=-200\nwin_top=-1\n"),
            {"1,25", "-3", "1E-5"}},
        FirstRunCase{"outer_diameter_cleared",
                     {"", "2", "3"},
                     Point{10, 20},
                     NewFileText("[Param]\nDmin=2\nDmat=3\n[win]\nwin_left=10\nwin_top=20\n"),
                     {"0", "2", "3"}}),
    RowName);

struct LaterCloseCase {
    const char* name;
    Texts typed;
    std::string savedFile;
};

void PrintTo(const LaterCloseCase& c, std::ostream* out) { *out << c.name; }

class LaterCloseTest : public SettingsRoundTripTest,
                       public ::testing::WithParamInterface<LaterCloseCase> {};

// Over a stored file of 1, 2, 3 at (1, 2), the close saves each typed entry that reads as a
// number, written with the comma mark, and keeps the stored value of any entry that does not. For
// example, "0.3" is saved as "0,3", "abc" keeps Dmin=2, and no fields change on screen.
TEST_P(LaterCloseTest, SavesEveryEntryThatReadsAsANumberAndLeavesTheFields) {
    const LaterCloseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PutSettings(kStoredFile));
    const int exitCode = RunAndExit([&] {
        EXPECT_EQ(ShownEntries(), (Texts{"1", "2", "3"}));
        EXPECT_EQ(Position(), (Point{1, 2}));
        TypeEntries(c.typed);
        MoveWindow({30, 40});
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(formCloses_, 1);
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(SettingsBytes(), c.savedFile);
    EXPECT_EQ(ShownEntries(), c.typed) << "closing changed a field";
}

INSTANTIATE_TEST_SUITE_P(
    CommaMark, LaterCloseTest,
    ::testing::Values(
        LaterCloseCase{"full_stops_typed_without_calculation",
                       {"0.3", "76", "0.05"},
                       "[Param]\nDmax=0,3\nDmin=76\nDmat=0,05\n[win]\nwin_left=30\nwin_top=40\n"},
        LaterCloseCase{"letters_in_the_inner_diameter",
                       {"1000", "abc", "0,5"},
                       "[Param]\nDmax=1000\nDmin=2\nDmat=0,5\n[win]\nwin_left=30\nwin_top=40\n"},
        LaterCloseCase{"no_entry_a_number",
                       {"", "abc", "-"},
                       "[Param]\nDmax=1\nDmin=2\nDmat=3\n[win]\nwin_left=30\nwin_top=40\n"}),
    RowName);

struct OverflowCase {
    const char* name;
    std::string storedFile;
    Texts shown;
    std::string savedFile;  // after a close with nothing typed
};

void PrintTo(const OverflowCase& c, std::ostream* out) { *out << c.name; }

class StoredOverflowTest : public SettingsRoundTripTest,
                           public ::testing::WithParamInterface<OverflowCase> {};

// A stored value beyond double's range is reported once. That entry and those after it stay empty,
// and the window is shown at the layout position, (376, 103). The next close keeps the Param bytes
// but writes 376 and 103 as the position.
TEST_P(StoredOverflowTest, IsReportedAndTheWindowShownAtItsLayoutPosition) {
    const OverflowCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PutSettings(c.storedFile));
    bool visible = false;
    // Visibility is read inside the loop, before the exit click hides the window.
    const int exitCode = RunAndExit([&] {
        visible = MainWindowShown();
        EXPECT_EQ(ShownEntries(), c.shown);
        EXPECT_EQ(Position(), kLayoutPosition);
    });
    EXPECT_TRUE(visible);
    EXPECT_EQ(exitCode, 0);
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("Floating point overflow.")));
    EXPECT_EQ(SettingsBytes(), c.savedFile);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredOverflowTest,
    ::testing::Values(
        OverflowCase{"outer_diameter",
                     "[Param]\nDmax=1E400\nDmin=2\nDmat=3\n[win]\nwin_left=10\nwin_top=20\n",
                     {"", "", ""},
                     "[Param]\nDmax=1E400\nDmin=2\nDmat=3\n[win]\nwin_left=376\nwin_top=103\n"},
        OverflowCase{"thickness_after_two_good_values",
                     "[Param]\nDmax=1\nDmin=2\nDmat=-1E400\n[win]\nwin_left=10\nwin_top=20\n",
                     {"1", "2", ""},
                     "[Param]\nDmax=1\nDmin=2\nDmat=-1E400\n[win]\nwin_left=376\nwin_top=103\n"}),
    RowName);

TEST_F(SettingsRoundTripTest, ReadOnlyFileIsReportedAndTheCloseStillEnds) {
    ASSERT_NO_FATAL_FAILURE(PutSettings(kStoredFile));
    // With every write bit removed the save fails. The close must still run once, end with exit
    // code 0 and one error report, and leave the file's bytes unchanged.
    fs::permissions(SettingsFile(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const int exitCode = RunAndExit([&] {
        TypeEntries({"4", "5", "6"});
        MoveWindow({30, 40});
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(formCloses_, 1);
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("Unable to write to options.ini.")));
    EXPECT_EQ(SettingsBytes(), kStoredFile);
}

class StoredFormTest : public SettingsRoundTripTest,
                       public ::testing::WithParamInterface<StoredFormCase> {};

// The window must be where the file puts it both as the program sees it and as the toolkit's frame
// reports it. The close with nothing typed must rewrite the values in their shown form.
TEST_P(StoredFormTest, ShowsTheValuesAndTheNextCloseSavesThemAsShown) {
    const StoredFormCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PutSettings(c.storedFile));
    const int exitCode = RunAndExit([&] {
        EXPECT_EQ(ShownEntries(), c.shown);
        EXPECT_EQ(Position(), c.position);
        EXPECT_EQ(FramePosition(), c.position);
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(SettingsBytes(), c.savedFile);
}

// "+1,50" is saved as "1,5", and "5E-2" as "0,05". Names in other letter case are read and kept,
// and missing keys are added under the existing [PARAM]. A file holding only [win] keeps it first
// and gets [Param] appended. Hexadecimal "0x64" reads as top 100, and a left of -5000 is brought
// to 0. The fractional left 12.5 falls back to 175, and a top of -300 is brought to 0.
std::vector<StoredFormCase> AllStoredFormCases() {
    std::vector<StoredFormCase> cases{
        StoredFormCase{
            "plus_sign_trailing_zeros_and_exponent",
            "[Param]\nDmax=+1,50\nDmin=76,200\nDmat=5E-2\n[win]\nwin_left=10\nwin_top=20\n",
            {"1,5", "76,2", "0,05"},
            Point{10, 20},
            "[Param]\nDmax=1,5\nDmin=76,2\nDmat=0,05\n[win]\nwin_left=10\nwin_top=20\n"},
        StoredFormCase{"names_in_other_letter_case",
                       "[PARAM]\nDMAX=7\n[WIN]\nWIN_LEFT=30\nwin_TOP=40\n",
                       {"7", "0", "0"},
                       Point{30, 40},
                       "[PARAM]\nDMAX=7\nDmin=0\nDmat=0\n[WIN]\nWIN_LEFT=30\nwin_TOP=40\n"},
        StoredFormCase{"hexadecimal_top_and_left_off_screen_brought_in",
                       "[win]\nwin_left=-5000\nwin_top=0x64\n",
                       {"0", "0", "0"},
                       Point{0, 100},
                       "[win]\nwin_left=0\nwin_top=100\n[Param]\nDmax=0\nDmin=0\nDmat=0\n"},
        StoredFormCase{"fractional_left_gives_the_default_top_brought_in",
                       "[win]\nwin_left=12.5\nwin_top=-300\n",
                       {"0", "0", "0"},
                       Point{175, 0},
                       "[win]\nwin_left=175\nwin_top=0\n[Param]\nDmax=0\nDmin=0\nDmat=0\n"}};
    // The rows for this backend's own screen come last, moved out of the returned vector.
    for (StoredFormCase& c : ToolkitStoredFormCases()) cases.push_back(std::move(c));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(CommaMark, StoredFormTest, ::testing::ValuesIn(AllStoredFormCases()),
                         RowName);

}  // namespace
