// What the private-profile service promises where other local users share the directory:
// planted modes and programs, links and FIFOs, a lock held by another user, swaps and kills in
// the middle of a write, with forked children that drop to `nobody` where the suite runs as root.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/private_profile.h"
#include "tests/platform/private_profile_fixture.h"
#include "tests/support/row_name.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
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

// The shared directory as installed, reachable by every user.
void OpenDirectoryToAll(const ScopedProfileDirectory& profile) {
    fs::create_directory(profile.directory());
    fs::permissions(profile.scratch(), static_cast<fs::perms>(0755));
    fs::permissions(profile.directory(), static_cast<fs::perms>(0777));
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
    OpenDirectoryToAll(profile_);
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

TEST_F(PrivateProfile, LockHeldByAnotherUserFailsTheWriteAfterAboutASecond) {
    OpenDirectoryToAll(profile_);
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

// Someone who ignores the lock swaps a file of their own in while we write: whichever rename

// comes last decides the file, and ours never takes anything of the planted one.

TEST_F(PrivateProfile, FileSwappedInBetweenTheReadAndTheRenameLeavesNothingOfItsOwn) {
    if (::geteuid() != 0) GTEST_SKIP() << "planting as another user needs root";
    OpenDirectoryToAll(profile_);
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
    int rounds = 0;
    // 40 kills, and more while none has landed inside a write, which is rare under an emulator.
    for (; rounds < 40 || (killedMidWrite == 0 && rounds < 400); ++rounds) {
        SCOPED_TRACE(rounds);
        const long from = last + 1;
        const pid_t child = Spawn([from] {
            for (long n = from;; ++n) {
                if (!Write("s", "n", std::to_string(n))) return false;
            }
        });
        // The kill's moment counts from the writer's first finished write: starting a process
        // can take longer than the whole pause on a busy or emulated machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::stol(Read("s", "n")) < from && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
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
    std::cout << killedMidWrite << " of " << rounds << " kills left a temp file behind\n";
    EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a write, so none was tested";
    ASSERT_TRUE(Write("s", "n", "-1"));
    EXPECT_EQ(FileBytes(file()), fileFor(-1));
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
}

}  // namespace
