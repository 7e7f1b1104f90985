// The settings through the real window: loaded as Form1 is first shown, saved by its close
// operation, checked in the file's bytes and by the next start.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/private_profile.h"
#include "tests/app/main_window_test.h"
#include "tests/support/row_name.h"
#include "tests/support/temp_directory.h"

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Texts = std::array<std::string, 3>;

const QPoint kFirstRunPosition(175, 100);
const QPoint kLayoutPosition(376, 103);

class SettingsRoundTripTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        const TCloseEvent formClose = Form1->OnClose;
        Form1->OnClose = [this, formClose](TObject* sender, TCloseAction& action) {
            ++formCloses_;
            formClose(sender, action);
        };
    }

    static fs::path SettingsFile() { return fs::path(ProfileDirectory()) / "options.ini"; }

    static std::optional<std::string> SettingsBytes() {
        if (!fs::exists(SettingsFile())) return std::nullopt;
        return FileBytes(SettingsFile());
    }

    static void PutSettings(const std::string& bytes) { PutFileBytes(SettingsFile(), bytes); }

    // Runs the program as its entry point does, with Form1 already created: the window is shown,
    // `whileShown` runs from the message loop, then "Выход" is clicked. Gives the exit code once
    // the loop has ended.
    int RunAndExit(const std::function<void()>& whileShown) {
        OnceTheLoopRuns([whileShown] {
            whileShown();
            QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        });
        return ExecuteWithDeadline([] { Application->Run(); });
    }

    // The next start, as far as the settings go: a new Form1 from the layout, shown over the
    // same settings directory.
    void StartAgain() {
        Application->CreateForm(Form1);
        ShowMainWindow();
    }

    void TypeEntries(const Texts& texts) {
        MainWindowTest::TypeEntries(texts[0], texts[1], texts[2]);
    }

    static Texts ShownEntries() {
        return {Form1->Edit1->Text(), Form1->Edit2->Text(), Form1->Edit3->Text()};
    }
    static QPoint Position() { return {Form1->Left(), Form1->Top()}; }
    static void MoveWindow(QPoint to) {
        Form1->SetLeft(to.x());
        Form1->SetTop(to.y());
    }

    int formCloses_ = 0;
};

struct FirstRunCase {
    const char* name;
    Texts typed;
    std::optional<QPoint> movedTo;  // none: left where the first start put it
    std::string savedFile;
    Texts shownNext;
};

void PrintTo(const FirstRunCase& c, std::ostream* out) { *out << c.name; }

class FirstRunTest : public SettingsRoundTripTest,
                     public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRunTest, CloseCreatesTheFileAndTheNextStartShowsItBack) {
    const FirstRunCase& c = GetParam();
    const QPoint position = c.movedTo.value_or(kFirstRunPosition);
    const int exitCode = RunAndExit([&] {
        EXPECT_EQ(ShownEntries(), (Texts{"0", "0", "0"}));
        EXPECT_EQ(Position(), kFirstRunPosition);
        EXPECT_FALSE(fs::exists(SettingsFile())) << "showing the window created the file";
        TypeEntries(c.typed);
        if (c.movedTo) MoveWindow(*c.movedTo);
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(formCloses_, 1);
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(SettingsBytes(), c.savedFile);

    ASSERT_NO_FATAL_FAILURE(StartAgain());
    EXPECT_EQ(ShownEntries(), c.shownNext);
    EXPECT_EQ(Position(), position);
    EXPECT_THAT(Boxes(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRunTest,
    ::testing::Values(
        FirstRunCase{"entries_and_a_new_position",
                     {"1000", "100", "0,5"},
                     QPoint(40, 60),
                     "[Param]\nDmax=1000\nDmin=100\nDmat=0,5\n[win]\nwin_left=40\nwin_top=60\n",
                     {"1000", "100", "0,5"}},
        FirstRunCase{"window_left_where_it_opened",
                     {"600", "76", "0,3"},
                     std::nullopt,
                     "[Param]\nDmax=600\nDmin=76\nDmat=0,3\n[win]\nwin_left=175\nwin_top=100\n",
                     {"600", "76", "0,3"}},
        FirstRunCase{"position_partly_off_screen",
                     {"1,25", "-3", "1E-5"},
                     QPoint(-200, -1),
                     "[Param]\nDmax=1,25\nDmin=-3\nDmat=1E-5\n[win]\nwin_left=-200\nwin_top=-1\n",
                     {"1,25", "-3", "1E-5"}},
        FirstRunCase{"outer_diameter_cleared",
                     {"", "2", "3"},
                     QPoint(10, 20),
                     "[Param]\nDmin=2\nDmat=3\n[win]\nwin_left=10\nwin_top=20\n",
                     {"0", "2", "3"}}),
    RowName);

const std::string kStoredFile = "[Param]\nDmax=1\nDmin=2\nDmat=3\n[win]\nwin_left=1\nwin_top=2\n";

struct LaterCloseCase {
    const char* name;
    Texts typed;
    std::string savedFile;
};

void PrintTo(const LaterCloseCase& c, std::ostream* out) { *out << c.name; }

class LaterCloseTest : public SettingsRoundTripTest,
                       public ::testing::WithParamInterface<LaterCloseCase> {};

TEST_P(LaterCloseTest, SavesEveryEntryThatReadsAsANumberAndLeavesTheFields) {
    const LaterCloseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PutSettings(kStoredFile));
    const int exitCode = RunAndExit([&] {
        EXPECT_EQ(ShownEntries(), (Texts{"1", "2", "3"}));
        EXPECT_EQ(Position(), QPoint(1, 2));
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

TEST_P(StoredOverflowTest, IsReportedAndTheWindowShownAtItsLayoutPosition) {
    const OverflowCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PutSettings(c.storedFile));
    bool visible = false;
    const int exitCode = RunAndExit([&] {
        visible = Form1->isVisible();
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
    ASSERT_EQ(::chmod(SettingsFile().c_str(), 0444), 0);
    const int exitCode = RunAndExit([&] {
        TypeEntries({"4", "5", "6"});
        MoveWindow({30, 40});
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(formCloses_, 1);
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("Unable to write to options.ini.")));
    EXPECT_EQ(SettingsBytes(), kStoredFile);
}

// Anyone who can open the shared directory can take its lock and keep it; the close must still
// end, within a few seconds, with the usual report.
TEST_F(SettingsRoundTripTest, LockHeldByAnotherProcessIsReportedAndTheCloseStillEnds) {
    ASSERT_NO_FATAL_FAILURE(PutSettings(kStoredFile));
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int directory = ::open(ProfileDirectory().c_str(), O_RDONLY | O_DIRECTORY);
        char byte = 0;
        const bool locked = directory >= 0 && ::flock(directory, LOCK_EX) == 0;
        if (locked) (void)!::write(ready[1], "x", 1);
        ::_exit(locked && ::read(release[0], &byte, 1) == 1 ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    const auto start = std::chrono::steady_clock::now();
    const int exitCode = RunAndExit([&] { TypeEntries({"4", "5", "6"}); });
    const auto took = std::chrono::steady_clock::now() - start;
    (void)!::write(release[1], "x", 1);
    int status = 0;
    ::waitpid(holder, &status, 0);
    for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);

    EXPECT_EQ(exitCode, 0);
    EXPECT_LT(took, std::chrono::seconds(8));
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("Unable to write to options.ini.")));
    EXPECT_EQ(SettingsBytes(), kStoredFile);
}

struct StoredFormCase {
    const char* name;
    std::string storedFile;
    Texts shown;
    QPoint position;
    std::string savedFile;  // after a close with nothing typed
};

void PrintTo(const StoredFormCase& c, std::ostream* out) { *out << c.name; }

class StoredFormTest : public SettingsRoundTripTest,
                       public ::testing::WithParamInterface<StoredFormCase> {};

TEST_P(StoredFormTest, ShowsTheValuesAndTheNextCloseSavesThemAsShown) {
    const StoredFormCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PutSettings(c.storedFile));
    const int exitCode = RunAndExit([&] {
        EXPECT_EQ(ShownEntries(), c.shown);
        EXPECT_EQ(Position(), c.position);
        EXPECT_EQ(Form1->frameGeometry().topLeft(), c.position);
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(SettingsBytes(), c.savedFile);
}

INSTANTIATE_TEST_SUITE_P(
    CommaMark, StoredFormTest,
    ::testing::Values(
        StoredFormCase{
            "plus_sign_trailing_zeros_and_exponent",
            "[Param]\nDmax=+1,50\nDmin=76,200\nDmat=5E-2\n[win]\nwin_left=10\nwin_top=20\n",
            {"1,5", "76,2", "0,05"},
            QPoint(10, 20),
            "[Param]\nDmax=1,5\nDmin=76,2\nDmat=0,05\n[win]\nwin_left=10\nwin_top=20\n"},
        StoredFormCase{"names_in_other_letter_case",
                       "[PARAM]\nDMAX=7\n[WIN]\nWIN_LEFT=30\nwin_TOP=40\n",
                       {"7", "0", "0"},
                       QPoint(30, 40),
                       "[PARAM]\nDMAX=7\nDmin=0\nDmat=0\n[WIN]\nWIN_LEFT=30\nwin_TOP=40\n"},
        StoredFormCase{"hexadecimal_top_and_left_off_screen_brought_in",
                       "[win]\nwin_left=-5000\nwin_top=0x64\n",
                       {"0", "0", "0"},
                       QPoint(0, 100),
                       "[win]\nwin_left=0\nwin_top=100\n[Param]\nDmax=0\nDmin=0\nDmat=0\n"},
        StoredFormCase{"fractional_left_gives_the_default_top_brought_in",
                       "[win]\nwin_left=12.5\nwin_top=-300\n",
                       {"0", "0", "0"},
                       QPoint(175, 0),
                       "[win]\nwin_left=175\nwin_top=0\n[Param]\nDmax=0\nDmin=0\nDmat=0\n"},
        // The offscreen screen is 800 pixels wide; the frame adds 2 pixels each side.
        StoredFormCase{"right_of_the_screen_brought_to_its_edge",
                       "[win]\nwin_left=5000\nwin_top=100\n",
                       {"0", "0", "0"},
                       QPoint(800 - 272, 100),
                       "[win]\nwin_left=528\nwin_top=100\n[Param]\nDmax=0\nDmin=0\nDmat=0\n"},
        // Its frame has a title bar two pixels high.
        StoredFormCase{"title_bar_partly_on_the_screen_kept",
                       "[win]\nwin_left=700\nwin_top=-1\n",
                       {"0", "0", "0"},
                       QPoint(700, -1),
                       "[win]\nwin_left=700\nwin_top=-1\n[Param]\nDmax=0\nDmin=0\nDmat=0\n"}),
    RowName);

}  // namespace
