#include "platform/private_profile.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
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
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/profile_directory.h"
#include "tests/support/row_name.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "options.ini";

bool Write(const std::string& section, const std::string& key, const std::string& value) {
    return WritePrivateProfileString(section, key, value, kFileName);
}

std::string Read(const std::string& section, const std::string& key) {
    return GetPrivateProfileString(section, key, kFileName);
}

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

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
    if (child == 0) ::_exit(work() ? 0 : 1);
    return child;
}

int ExitCodeOf(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another local user, for the attacks a stranger on the same machine can make; needs root.
constexpr uid_t kNobody = 65534;

bool BecomeNobody() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0;
}

pid_t SpawnAsNobody(const std::function<bool()>& work) {
    return Spawn([&work] { return BecomeNobody() && work(); });
}

// One byte through a pipe, so a child can say it is ready and the test can let it go on.
class Signal {
public:
    Signal() {
        if (::pipe(ends_) != 0) throw std::runtime_error("pipe failed");
    }
    ~Signal() {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Give() const { (void)!::write(ends_[1], "x", 1); }
    bool Wait() const {
        char byte = 0;
        return ::read(ends_[0], &byte, 1) == 1;
    }

private:
    int ends_[2] = {-1, -1};
};

std::chrono::milliseconds Elapsed(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 since);
}

class PrivateProfile : public testing::Test {
protected:
    fs::path directory() const { return profile_.directory(); }
    fs::path file() const { return profile_.file(); }
    void PutFile(const std::string& bytes) const { profile_.PutFile(bytes); }

    // The shared directory as installed, reachable by every user.
    void OpenDirectoryToAll() const {
        fs::create_directory(directory());
        fs::permissions(profile_.scratch(), static_cast<fs::perms>(0755));
        fs::permissions(directory(), static_cast<fs::perms>(0777));
    }

    ScopedProfileDirectory profile_;
};

TEST_F(PrivateProfile, ReadingCreatesNothing) {
    EXPECT_EQ(Read("Param", "Dmax"), "");
    EXPECT_FALSE(fs::exists(directory()));
    fs::create_directory(directory());
    EXPECT_EQ(Read("Param", "Dmax"), "");
    EXPECT_TRUE(fs::is_empty(directory()));
}

TEST_F(PrivateProfile, FirstWriteCreatesDirectoryAndFileOpenToAllUsersWhateverTheUmask) {
    const mode_t oldMask = ::umask(077);
    const bool written = Write("Param", "Dmax", "12,5");
    ::umask(oldMask);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf(directory()), 0777u);
    EXPECT_EQ(ModeOf(file()), 0666u);
    EXPECT_EQ(FileBytes(file()), "[Param]\nDmax=12,5\n");
    EXPECT_EQ(Read("param", "DMAX"), "12,5");
}

TEST_F(PrivateProfile, WritesKeepEveryOtherByteAndLeaveNoTempFile) {
    PutFile(
        "; \xd0\x9c\xd0\xbe\xd1\x82\xd0\xb2\xd0\xb5\xd0\xbb\xd0\xb0\r\n[WIN]\r\nWIN_LEFT = 1\r\n");
    ASSERT_TRUE(Write("win", "win_left", "-5000"));
    ASSERT_TRUE(Write("Param", "Dmax", "3"));
    EXPECT_EQ(FileBytes(file()),
              "; \xd0\x9c\xd0\xbe\xd1\x82\xd0\xb2\xd0\xb5\xd0\xbb\xd0\xb0\r\n[WIN]\r\n"
              "WIN_LEFT = -5000\r\n[Param]\r\nDmax=3\r\n");
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
}

TEST_F(PrivateProfile, ValueCutAfter2047Bytes) {
    for (const std::size_t length : {2046u, 2047u, 2048u, 5000u}) {
        SCOPED_TRACE(length);
        std::string value(length, '7');
        value[length - 1] = 'x';
        PutFile("[a]\nx=" + value + "\n");
        EXPECT_EQ(Read("a", "x"), value.substr(0, 2047));
    }
}

TEST_F(PrivateProfile, BareNameResolvesToTheProfileDirectoryAndAPathIsTakenAsGiven) {
    const fs::path elsewhere = profile_.scratch() / "elsewhere.ini";
    ASSERT_TRUE(WritePrivateProfileString("a", "x", "1", elsewhere.string()));
    EXPECT_EQ(FileBytes(elsewhere), "[a]\nx=1\n");
    EXPECT_EQ(GetPrivateProfileString("a", "x", elsewhere.string()), "1");
    EXPECT_EQ(Read("a", "x"), "");
    EXPECT_FALSE(fs::exists(directory()));
}

TEST_F(PrivateProfile, EntryThatWouldNotReadBackIsRefused) {
    PutFile("[a]\nx=1\n");
    EXPECT_FALSE(Write("a", "x", "2\n[b]"));
    EXPECT_FALSE(Write("a", "", "2"));
    EXPECT_EQ(FileBytes(file()), "[a]\nx=1\n");
}

TEST_F(PrivateProfile, UnicodeFileKeepsItsMarkAndRefusesWhatItCannotHold) {
    const std::string before = "\xEF\xBB\xBF[Param]\r\nDmax=12,5\r";
    PutFile(before);
    EXPECT_FALSE(Write("Param", "Dmin", "\x98"));
    EXPECT_EQ(FileBytes(file()), before);
    ASSERT_TRUE(Write("Param", "Dmin", "\xC6"));
    EXPECT_EQ(FileBytes(file()), before + "Dmin=\xD0\x96\r\n");
    EXPECT_EQ(Read("Param", "Dmax"), "12,5");
    EXPECT_EQ(Read("Param", "Dmin"), "\xC6");
}

struct ModeCase {
    const char* name;
    mode_t planted;
    mode_t kept;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class ReplacedMode : public PrivateProfile, public testing::WithParamInterface<ModeCase> {};

// A file planted set-user-ID and executable must not become a program running with the rights
// of whoever saves next; only the read and write bits go over.
TEST_P(ReplacedMode, KeepsOnlyTheReadAndWriteBits) {
    PutFile("[a]\nx=1\n");
    ASSERT_EQ(::chmod(file().c_str(), GetParam().planted), 0);
    ASSERT_TRUE(Write("a", "x", "2"));
    EXPECT_EQ(ModeOf(file()), GetParam().kept);
    EXPECT_EQ(FileBytes(file()), "[a]\nx=2\n");
}

INSTANTIATE_TEST_SUITE_P(PrivateProfile, ReplacedMode,
                         testing::Values(ModeCase{"private", 0600, 0600},
                                         ModeCase{"group_readable", 0640, 0640},
                                         ModeCase{"open_to_all", 0666, 0666},
                                         ModeCase{"set_user_id_open_to_all", 04777, 0666},
                                         ModeCase{"set_group_id_executable", 02755, 0644},
                                         ModeCase{"executable_by_all", 0777, 0666},
                                         ModeCase{"sticky", 01666, 0666}),
                         RowName);

TEST_F(PrivateProfile, ProgramPlantedByAnotherUserIsNoProgramOnceWeSave) {
    if (::geteuid() != 0) GTEST_SKIP() << "planting as another user needs root";
    OpenDirectoryToAll();
    const std::string program = FileBytes("/bin/true");
    ASSERT_FALSE(program.empty());
    const fs::path planted = file();
    ASSERT_EQ(ExitCodeOf(SpawnAsNobody([&] {
                  PutFileBytes(planted, program);
                  return ::chmod(planted.c_str(), 04777) == 0;
              })),
              0);

    ASSERT_TRUE(Write("a", "x", "2"));
    struct stat status {};
    ASSERT_EQ(::lstat(file().c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, ::geteuid());
    EXPECT_EQ(status.st_mode & 07777, 0666u);
    EXPECT_EQ(FileBytes(file()).substr(0, program.size()), program);
    // What the planter would run: it must not start at all.
    EXPECT_NE(ExitCodeOf(SpawnAsNobody([&] {
                  ::execl(planted.c_str(), planted.c_str(), nullptr);
                  return errno != EACCES;
              })),
              0);
}

// Decided by the mode bits, so it also holds when the tests run as root.
TEST_F(PrivateProfile, FileWhoseModeDeniesUsWritingIsNeverReplaced) {
    struct Case {
        const char* name;
        mode_t mode;
        bool ownedByUs;
        bool writable;
    };
    const uid_t stranger = 54321;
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
        EXPECT_EQ(ModeOf(file()), c.mode);
        EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
        fs::remove(file());
    }
}

TEST_F(PrivateProfile, DirectoryThatCannotBeMadeFailsTheWrite) {
    PutFileBytes(profile_.scratch() / "plain-file", "");
    for (const fs::path& place : {profile_.scratch() / "no-parent" / "profile",
                                  profile_.scratch() / "plain-file" / "profile"}) {
        SCOPED_TRACE(place);
        SetProfileDirectory(place.string());
        EXPECT_FALSE(Write("a", "x", "1"));
        EXPECT_FALSE(fs::exists(place));
    }
    EXPECT_FALSE(fs::exists(profile_.scratch() / "no-parent"));
}

TEST_F(PrivateProfile, PlantedLinkAtTheFileNameIsNeverFollowed) {
    const fs::path victim = profile_.scratch() / "victim.ini";
    PutFileBytes(victim, "[a]\nx=1\n");
    fs::create_directory(directory());
    fs::create_symlink(victim, file());
    EXPECT_EQ(Read("a", "x"), "");
    EXPECT_FALSE(Write("a", "x", "2"));
    EXPECT_EQ(FileBytes(victim), "[a]\nx=1\n");
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
}

TEST_F(PrivateProfile, FifoAtTheFileNameNeitherBlocksNorIsWritten) {
    fs::create_directory(directory());
    ASSERT_EQ(::mkfifo(file().c_str(), 0666), 0);
    EXPECT_EQ(Read("a", "x"), "");
    EXPECT_FALSE(Write("a", "x", "2"));
    EXPECT_TRUE(fs::is_fifo(file()));
}

struct TempEntryCase {
    const char* name;
    std::function<void(const fs::path& temp, const fs::path& victim)> plant;
    bool staysBehind;
};

void PrintTo(const TempEntryCase& c, std::ostream* out) { *out << c.name; }

class PlantedTempEntry : public PrivateProfile,
                         public testing::WithParamInterface<TempEntryCase> {};

// Whatever stands at the temp file's name, the save goes through, never through the planted
// entry, and never waits on it.
TEST_P(PlantedTempEntry, IsRemovedOrSteppedRoundNotWrittenThrough) {
    const fs::path temp = directory() / ".options.ini.new";
    const fs::path victim = profile_.scratch() / "victim";
    PutFileBytes(victim, "keep");
    PutFile("[a]\nx=1\n");
    GetParam().plant(temp, victim);
    ASSERT_TRUE(Write("a", "x", "2"));
    EXPECT_EQ(FileBytes(file()), "[a]\nx=2\n");
    EXPECT_EQ(FileBytes(victim), "keep");
    std::vector<std::string> left = {kFileName};
    if (GetParam().staysBehind) left.insert(left.begin(), temp.filename().string());
    EXPECT_EQ(Entries(directory()), left);
}

INSTANTIATE_TEST_SUITE_P(
    PrivateProfile, PlantedTempEntry,
    testing::Values(TempEntryCase{"stale_temp_file",
                                  [](const fs::path& temp, const fs::path&) {
                                      PutFileBytes(temp, "[a]\nx=half-writ");
                                  },
                                  false},
                    TempEntryCase{"link_to_another_file",
                                  [](const fs::path& temp, const fs::path& victim) {
                                      fs::create_symlink(victim, temp);
                                  },
                                  false},
                    TempEntryCase{"fifo",
                                  [](const fs::path& temp, const fs::path&) {
                                      ASSERT_EQ(::mkfifo(temp.c_str(), 0666), 0);
                                  },
                                  false},
                    TempEntryCase{
                        "empty_directory",
                        [](const fs::path& temp, const fs::path&) { fs::create_directory(temp); },
                        false},
                    TempEntryCase{"directory_with_a_file_in_it",
                                  [](const fs::path& temp, const fs::path&) {
                                      fs::create_directory(temp);
                                      PutFileBytes(temp / "inside", "");
                                  },
                                  true}),
    RowName);

TEST_F(PrivateProfile, HardLinkToAnotherFileIsReplacedNeverRewrittenInPlace) {
    const fs::path victim = profile_.scratch() / "victim.ini";
    PutFileBytes(victim, "[a]\nx=1\n");
    fs::permissions(victim, static_cast<fs::perms>(0666));
    fs::create_directory(directory());
    fs::create_hard_link(victim, file());
    EXPECT_EQ(Read("a", "x"), "1");
    ASSERT_TRUE(Write("a", "x", "2"));
    EXPECT_EQ(FileBytes(victim), "[a]\nx=1\n");
    EXPECT_EQ(fs::hard_link_count(victim), 1u);
    EXPECT_EQ(Read("a", "x"), "2");
}

TEST_F(PrivateProfile, LockHeldByAnotherUserFailsTheWriteAfterAboutASecond) {
    OpenDirectoryToAll();
    const Signal locked;
    const Signal release;
    const fs::path shared = directory();
    const std::function<bool()> holdLock = [&] {
        const int fd = ::open(shared.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return false;
        locked.Give();
        return release.Wait();
    };
    // Read access to the directory is all another user needs to take the lock.
    const pid_t holder = ::geteuid() == 0 ? SpawnAsNobody(holdLock) : Spawn(holdLock);
    ASSERT_TRUE(locked.Wait());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Write("a", "x", "1"));
    const auto waited = Elapsed(start);
    release.Give();
    EXPECT_EQ(ExitCodeOf(holder), 0);
    EXPECT_GE(waited.count(), 900);
    EXPECT_LT(waited.count(), 5000) << "the write must give up, not wait for the holder";
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PrivateProfile, LockReleasedWithinTheWaitLetsTheWriteThrough) {
    fs::create_directory(directory());
    const Signal locked;
    const fs::path shared = directory();
    const pid_t holder = Spawn([&] {
        const int fd = ::open(shared.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return false;
        locked.Give();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return true;
    });
    ASSERT_TRUE(locked.Wait());
    EXPECT_TRUE(Write("a", "x", "1"));
    EXPECT_EQ(ExitCodeOf(holder), 0);
    EXPECT_EQ(Read("a", "x"), "1");
}

struct SizeCase {
    const char* name;
    std::size_t size;
    bool usable;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class FileSize : public PrivateProfile, public testing::WithParamInterface<SizeCase> {};

// A sparse file of any size costs its planter nothing; above the limit it is left unread.
TEST_P(FileSize, AboveTheLimitIsUnreadableAndNeverReplaced) {
    const std::string head = "[a]\nx=1\n";
    PutFile(head);
    fs::resize_file(file(), GetParam().size);
    EXPECT_EQ(Read("a", "x"), GetParam().usable ? "1" : "");
    EXPECT_EQ(Write("a", "x", "2"), GetParam().usable);
    EXPECT_EQ(Read("a", "x"), GetParam().usable ? "2" : "");
    EXPECT_EQ(fs::file_size(file()), GetParam().size);
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
}

// It would not read back.
TEST_F(PrivateProfile, WriteThatWouldGrowTheFileAboveTheLimitIsRefused) {
    PutFile("[a]\nx=1\n");
    fs::resize_file(file(), kMaxProfileFileSize - 2);
    EXPECT_FALSE(Write("a", "y", "2"));
    EXPECT_EQ(fs::file_size(file()), kMaxProfileFileSize - 2);
    EXPECT_EQ(Read("a", "x"), "1");
}

INSTANTIATE_TEST_SUITE_P(PrivateProfile, FileSize,
                         testing::Values(SizeCase{"ten_megabytes", 10'000'000, true},
                                         SizeCase{"at_the_limit", kMaxProfileFileSize, true},
                                         SizeCase{"one_byte_above", kMaxProfileFileSize + 1, false},
                                         SizeCase{"sparse_gigabyte", std::size_t{1} << 30, false}),
                         RowName);

// Someone who ignores the lock swaps a file of their own in while we write: whichever rename
// comes last decides the file, and ours never takes anything of the planted one.
TEST_F(PrivateProfile, FileSwappedInBetweenTheReadAndTheRenameLeavesNothingOfItsOwn) {
    if (::geteuid() != 0) GTEST_SKIP() << "planting as another user needs root";
    OpenDirectoryToAll();
    const std::string padding(200000, 'p');
    int swappedBeforeOurRename = 0;
    for (int round = 0; round < 20 && swappedBeforeOurRename == 0; ++round) {
        SCOPED_TRACE(round);
        PutFile("[a]\npad=" + padding + "\n");
        fs::permissions(file(), static_cast<fs::perms>(0666));
        const fs::path shared = directory();
        const Signal watching;
        const pid_t planter = SpawnAsNobody([&] {
            const fs::path mine = shared / "planted";
            PutFileBytes(mine, "planted");
            if (::chmod(mine.c_str(), 04777) != 0) return false;
            const int watch = ::inotify_init1(IN_CLOEXEC);
            if (watch < 0 || ::inotify_add_watch(watch, shared.c_str(), IN_CREATE) < 0)
                return false;
            watching.Give();
            alignas(inotify_event) char events[4096];
            if (::read(watch, events, sizeof events) <= 0) return false;
            return ::rename(mine.c_str(), (shared / kFileName).c_str()) == 0;
        });
        ASSERT_TRUE(watching.Wait());
        ASSERT_TRUE(Write("a", "x", "2"));
        ASSERT_EQ(ExitCodeOf(planter), 0);

        struct stat status {};
        ASSERT_EQ(::lstat(file().c_str(), &status), 0);
        if (status.st_uid != ::geteuid()) continue;  // the planter's rename came last
        ++swappedBeforeOurRename;
        EXPECT_EQ(status.st_mode & 07777, 0666u);
        EXPECT_EQ(FileBytes(file()), "[a]\npad=" + padding + "\nx=2\n");
    }
    EXPECT_GT(swappedBeforeOurRename, 0) << "no swap landed inside a write, so none was tested";
}

TEST_F(PrivateProfile, TwoProcessesWritingAtOnceLoseNoKey) {
    constexpr int kKeysEach = 150;
    // A writer gives up after about a second without the lock; the other one, writing without
    // a pause, can keep it that long on a busy machine, so a refused write is tried again.
    auto writer = [](char prefix) {
        return [prefix] {
            for (int i = 0; i < kKeysEach; ++i) {
                int attempts = 0;
                while (!Write("Param", prefix + std::to_string(i), std::to_string(i))) {
                    if (++attempts == 3) return false;
                }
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
    std::mt19937 random(20240611);
    long last = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const long from = last + 1;
        const pid_t child = Spawn([from] {
            for (long n = from;; ++n) {
                if (!Write("s", "n", std::to_string(n))) return false;
            }
        });
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: a write failed";
        if (fs::exists(directory() / ".options.ini.new")) ++killedMidWrite;

        const std::string n = Read("s", "n");
        ASSERT_FALSE(n.empty());
        const long now = std::stol(n);
        ASSERT_EQ(FileBytes(file()), fileFor(now));
        ASSERT_GE(now, last);
        last = now;
    }
    std::cout << killedMidWrite << " of 40 kills left a temp file behind\n";
    EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a write, so none was tested";
    ASSERT_TRUE(Write("s", "n", "-1"));
    EXPECT_EQ(FileBytes(file()), fileFor(-1));
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
}

}  // namespace
