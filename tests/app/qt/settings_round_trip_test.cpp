// The settings round trip where only the Linux build goes: the edges of Qt's offscreen screen,
// and the lock of the shared settings directory, which another process may hold.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/private_profile.h"
#include "tests/app/settings_round_trip_test.h"

using ::testing::ElementsAre;

Point SettingsRoundTripTest::FramePosition() {
    const QPoint corner = Form1->frameGeometry().topLeft();
    return {corner.x(), corner.y()};
}

std::vector<StoredFormCase> ToolkitStoredFormCases() {
    return {// The offscreen screen is 800 pixels wide; the frame adds 2 pixels each side.
            StoredFormCase{"right_of_the_screen_brought_to_its_edge",
                           "[win]\nwin_left=5000\nwin_top=100\n",
                           {"0", "0", "0"},
                           Point{800 - 272, 100},
                           "[win]\nwin_left=528\nwin_top=100\n[Param]\nDmax=0\nDmin=0\nDmat=0\n"},
            // Its frame has a title bar two pixels high.
            StoredFormCase{"title_bar_partly_on_the_screen_kept",
                           "[win]\nwin_left=700\nwin_top=-1\n",
                           {"0", "0", "0"},
                           Point{700, -1},
                           "[win]\nwin_left=700\nwin_top=-1\n[Param]\nDmax=0\nDmin=0\nDmat=0\n"}};
}

namespace {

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

}  // namespace
