/*
 * Tests the profile service on POSIX: bare names resolving into a set profile directory, the modes
 * it creates and keeps, and its handling of links, FIFOs and files it may not write. It also tests
 * the temporary ".options.ini.new" kept beside the file. Two tests fork writers to check that
 * concurrent writes lose no key and that a writer killed at any moment leaves either the old or
 * the new file. Each test points the profile directory at a "profile" subdirectory of its own
 * temporary directory, which starts out absent.
 */
#include "platform/private_profile.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/settings/temp_directory.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "options.ini";

bool Write(const std::string& section, const std::string& key, const std::string& value) {
    return WritePrivateProfileString(section, key, value, kFileName);
}

std::string Read(const std::string& section, const std::string& key) {
    return GetPrivateProfileString(section, key, kFileName);
}

// lstat describes a link itself rather than its target. Masking with 07777 keeps the permission,
// setuid, setgid and sticky bits, and a missing path gives 0.
mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

// Sorted, so a test can compare the directory against one exact list, such as the file alone with
// no temp entry.
std::vector<std::string> Entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `work` in a child process; the child's exit code is 0 when `work` returned true.
pid_t Spawn(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    // _exit ends the child without running exit handlers or flushing stdio buffers copied from the
    // parent.
    if (child == 0) ::_exit(work() ? 0 : 1);
    return child;
}

int ExitCodeOf(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // -1 for a child ended by a signal, which no passing test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PrivateProfile : public testing::Test {
protected:
    // The directory is only named here; tests that need it create it themselves.
    void SetUp() override { SetProfileDirectory(directory().string()); }

    fs::path directory() const { return temp_.path() / "profile"; }
    fs::path file() const { return directory() / kFileName; }

    void PutFile(const std::string& bytes) const {
        fs::create_directory(directory());
        PutFileBytes(file(), bytes);
    }

    TempDirectory temp_;
};

TEST_F(PrivateProfile, ReadingCreatesNothing) {
    // A read neither creates an absent directory nor puts anything in an empty one.
    EXPECT_EQ(Read("Param", "Dmax"), "");
    EXPECT_FALSE(fs::exists(directory()));
    fs::create_directory(directory());
    EXPECT_EQ(Read("Param", "Dmax"), "");
    EXPECT_TRUE(fs::is_empty(directory()));
}

TEST_F(PrivateProfile, FirstWriteCreatesDirectoryAndFileOpenToAllUsersWhateverTheUmask) {
    // A restrictive umask, restored before any assertion so that a failure cannot leave it in
    // place.
    const mode_t oldMask = ::umask(077);
    const bool written = Write("Param", "Dmax", "12,5");
    ::umask(oldMask);
    ASSERT_TRUE(written);
    // Full modes despite umask 077 show that the service sets them itself.
    EXPECT_EQ(ModeOf(directory()), 0777u);
    EXPECT_EQ(ModeOf(file()), 0666u);
    EXPECT_EQ(FileBytes(file()), "[Param]\nDmax=12,5\n");
    // Lookup ignores letter case.
    EXPECT_EQ(Read("param", "DMAX"), "12,5");
}

TEST_F(PrivateProfile, WritesKeepEveryOtherByteAndLeaveNoTempFile) {
    // The file holds a UTF-8 comment, CRLF line ends and spaces around "=".
    PutFile(
        "; \xd0\x9c\xd0\xbe\xd1\x82\xd0\xb2\xd0\xb5\xd0\xbb\xd0\xb0\r\n[WIN]\r\nWIN_LEFT = 1\r\n");
    ASSERT_TRUE(Write("win", "win_left", "-5000"));
    ASSERT_TRUE(Write("Param", "Dmax", "3"));
    // The existing key keeps its case and spacing with only its value changed. The new section
    // goes at the end with CRLF like the rest.
    EXPECT_EQ(FileBytes(file()),
              "; \xd0\x9c\xd0\xbe\xd1\x82\xd0\xb2\xd0\xb5\xd0\xbb\xd0\xb0\r\n[WIN]\r\n"
              "WIN_LEFT = -5000\r\n[Param]\r\nDmax=3\r\n");
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
}

TEST_F(PrivateProfile, ValueCutAfter2047Bytes) {
    for (const std::size_t length : {2046u, 2047u, 2048u, 5000u}) {
        SCOPED_TRACE(length);
        std::string value(length, '7');
        // The last byte differs so the cut point shows. For 2046 and 2047 the whole value comes
        // back; for 2048 and 5000 only the first 2047 bytes do.
        value[length - 1] = 'x';
        PutFile("[a]\nx=" + value + "\n");
        EXPECT_EQ(Read("a", "x"), value.substr(0, 2047));
    }
}

TEST_F(PrivateProfile, BareNameResolvesToTheProfileDirectoryAndAPathIsTakenAsGiven) {
    // A name with a directory part bypasses the profile directory, which is not created.
    const fs::path elsewhere = temp_.path() / "elsewhere.ini";
    ASSERT_TRUE(WritePrivateProfileString("a", "x", "1", elsewhere.string()));
    EXPECT_EQ(FileBytes(elsewhere), "[a]\nx=1\n");
    EXPECT_EQ(GetPrivateProfileString("a", "x", elsewhere.string()), "1");
    EXPECT_EQ(Read("a", "x"), "");
    EXPECT_FALSE(fs::exists(directory()));
}

TEST_F(PrivateProfile, EntryThatWouldNotReadBackIsRefused) {
    PutFile("[a]\nx=1\n");
    // A value holding a line break and a section header, and an empty key, are both refused, and
    // the file is left as it was.
    EXPECT_FALSE(Write("a", "x", "2\n[b]"));
    EXPECT_FALSE(Write("a", "", "2"));
    EXPECT_EQ(FileBytes(file()), "[a]\nx=1\n");
}

TEST_F(PrivateProfile, ReplaceKeepsTheFileMode) {
    // Each mode must survive the replacement of the file.
    for (const mode_t mode : {0600u, 0640u, 0666u}) {
        SCOPED_TRACE(mode);
        PutFile("[a]\nx=1\n");
        fs::permissions(file(), static_cast<fs::perms>(mode));
        ASSERT_TRUE(Write("a", "x", "2"));
        EXPECT_EQ(ModeOf(file()), mode);
        EXPECT_EQ(FileBytes(file()), "[a]\nx=2\n");
    }
}

// Decided by the mode bits, so it also holds when the tests run as root.
TEST_F(PrivateProfile, FileWhoseModeDeniesUsWritingIsNeverReplaced) {
    struct Case {
        const char* name;
        mode_t mode;
        bool ownedByUs;
        bool writable;
    };
    // An arbitrary uid and gid other than ours. chown to them works only as root, so otherwise
    // those cases are skipped.
    const uid_t stranger = 54321;
    // 0446 lets others write but not the owner, so we are refused as owner. A stranger's file is
    // written only when others may write it.
    const Case cases[] = {
        {"ours without write bit", 0444, true, false},
        {"ours, only others may write", 0446, true, false},
        {"a stranger's, others may not write", 0664, false, false},
        {"a stranger's, open to all", 0666, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile("[a]\nx=1\n");
        fs::permissions(file(), static_cast<fs::perms>(c.mode));
        if (!c.ownedByUs && ::chown(file().c_str(), stranger, stranger) != 0) {
            std::cout << "skipped (changing the owner needs root): " << c.name << '\n';
            continue;
        }
        EXPECT_EQ(Write("a", "x", "2"), c.writable);
        EXPECT_EQ(FileBytes(file()), c.writable ? "[a]\nx=2\n" : "[a]\nx=1\n");
        // The mode is unchanged and no temp entry remains in either outcome.
        EXPECT_EQ(ModeOf(file()), c.mode);
        EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
        // Removed so that the next case's PutFile makes a fresh file owned by us.
        fs::remove(file());
    }
}

TEST_F(PrivateProfile, DirectoryThatCannotBeMadeFailsTheWrite) {
    PutFileBytes(temp_.path() / "plain-file", "");
    // One place has no parent and the other has a regular file as its parent. Neither place is
    // created, and the missing parent is not created either.
    for (const fs::path& place :
         {temp_.path() / "no-parent" / "profile", temp_.path() / "plain-file" / "profile"}) {
        SCOPED_TRACE(place);
        SetProfileDirectory(place.string());
        EXPECT_FALSE(Write("a", "x", "1"));
        EXPECT_FALSE(fs::exists(place));
    }
    EXPECT_FALSE(fs::exists(temp_.path() / "no-parent"));
}

TEST_F(PrivateProfile, PlantedLinkAtTheFileNameIsNeverFollowed) {
    const fs::path victim = temp_.path() / "victim.ini";
    PutFileBytes(victim, "[a]\nx=1\n");
    fs::create_directory(directory());
    // The profile file is a link to another file. Reading gives empty text and writing is refused,
    // leaving both the target and the link as they were.
    fs::create_symlink(victim, file());
    EXPECT_EQ(Read("a", "x"), "");
    EXPECT_FALSE(Write("a", "x", "2"));
    EXPECT_EQ(FileBytes(victim), "[a]\nx=1\n");
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
}

TEST_F(PrivateProfile, FifoAtTheFileNameNeitherBlocksNorIsWritten) {
    fs::create_directory(directory());
    // Reading the FIFO returns empty text without waiting for a writer to open it.
    ASSERT_EQ(::mkfifo(file().c_str(), 0666), 0);
    EXPECT_EQ(Read("a", "x"), "");
    EXPECT_FALSE(Write("a", "x", "2"));
    EXPECT_TRUE(fs::is_fifo(file()));
}

TEST_F(PrivateProfile, LeftoverOrPlantedTempEntryIsRemovedNotWrittenThrough) {
    // Each round leaves either a stale half-written temp file or a link to the victim at the temp
    // name. The write must go around it without writing into the victim, and leave no temp entry.
    const fs::path temp = directory() / ".options.ini.new";
    const fs::path victim = temp_.path() / "victim";
    PutFileBytes(victim, "keep");
    for (const bool plantLink : {false, true}) {
        SCOPED_TRACE(plantLink ? "link to another file" : "stale temp file");
        PutFile("[a]\nx=1\n");
        if (plantLink) {
            fs::create_symlink(victim, temp);
        } else {
            PutFileBytes(temp, "[a]\nx=half-writ");
        }
        ASSERT_TRUE(Write("a", "x", "2"));
        EXPECT_EQ(FileBytes(file()), "[a]\nx=2\n");
        EXPECT_EQ(FileBytes(victim), "keep");
        EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
    }
}

TEST_F(PrivateProfile, TwoProcessesWritingAtOnceLoseNoKey) {
    // Each forked child writes 150 distinct keys, one write at a time. If one child replaced the
    // file from a copy read before the other's write, a key would be missing.
    constexpr int kKeysEach = 150;
    auto writer = [](char prefix) {
        return [prefix] {
            for (int i = 0; i < kKeysEach; ++i) {
                if (!Write("Param", prefix + std::to_string(i), std::to_string(i))) return false;
            }
            return true;
        };
    };
    const pid_t first = Spawn(writer('a'));
    const pid_t second = Spawn(writer('b'));
    ASSERT_EQ(ExitCodeOf(first), 0);
    ASSERT_EQ(ExitCodeOf(second), 0);
    for (int i = 0; i < kKeysEach; ++i) {
        ASSERT_EQ(Read("Param", "a" + std::to_string(i)), std::to_string(i)) << "a" << i;
        ASSERT_EQ(Read("Param", "b" + std::to_string(i)), std::to_string(i)) << "b" << i;
    }
}

TEST_F(PrivateProfile, WriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    // A long value makes each write take long enough to be cut off in the middle.
    const std::string padding(300000, 'p');
    ASSERT_TRUE(Write("s", "pad", padding));
    ASSERT_TRUE(Write("s", "n", "0"));
    const auto fileFor = [&](long n) {
        return "[s]\npad=" + padding + "\nn=" + std::to_string(n) + "\n";
    };
    // A fixed seed, so the sleep lengths repeat from run to run.
    std::mt19937 random(20240611);
    long last = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Each writer starts above the last value seen, so the stored value never goes down.
        const long from = last + 1;
        const pid_t child = Spawn([from] {
            for (long n = from;; ++n) {
                if (!Write("s", "n", std::to_string(n))) return false;
            }
        });
        // Up to 30 ms, so SIGKILL lands at a random point in the writer's loop.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: a write failed";
        // A temp file left behind marks a kill that landed inside a write.
        if (fs::exists(directory() / ".options.ini.new")) ++killedMidWrite;

        const std::string n = Read("s", "n");
        ASSERT_FALSE(n.empty());
        const long now = std::stol(n);
        // The file must be exactly one complete version, with n at or above the last value read.
        ASSERT_EQ(FileBytes(file()), fileFor(now));
        ASSERT_GE(now, last);
        last = now;
    }
    std::cout << killedMidWrite << " of 40 kills left a temp file behind\n";
    EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a write, so none was tested";
    // A final write must clear any temp file the last kill left behind.
    ASSERT_TRUE(Write("s", "n", "-1"));
    EXPECT_EQ(FileBytes(file()), fileFor(-1));
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
}

}  // namespace
