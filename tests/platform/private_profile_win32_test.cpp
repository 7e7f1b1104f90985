// What the private-profile service promises on Windows, where other users share the folder:
// planted attributes and security descriptors, read-only files, reparse points, devices, the
// lock held by another process, writers at once and a writer killed in the middle; the other
// processes are this program started again (child_process.h).
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/private_profile.h"
#include "tests/platform/private_profile_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/row_name.h"

namespace fs = std::filesystem;

namespace {

DWORD AttributesOf(const fs::path& path) { return ::GetFileAttributesW(path.c_str()); }

std::string SecurityOf(const fs::path& path) {
    DWORD needed = 0;
    ::GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    std::vector<char> descriptor(needed);
    if (needed == 0 || !::GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION,
                                           descriptor.data(), needed, &needed)) {
        return {};
    }
    char* text = nullptr;
    if (!::ConvertSecurityDescriptorToStringSecurityDescriptorA(
            descriptor.data(), SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
        return {};
    }
    const std::unique_ptr<char, decltype(&::LocalFree)> owned(text, &::LocalFree);
    return text;
}

bool SetSecurity(const fs::path& path, const char* sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor,
                                                                nullptr)) {
        return false;
    }
    const std::unique_ptr<void, decltype(&::LocalFree)> owned(descriptor, &::LocalFree);
    return ::SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor) != 0;
}

// Wine 8 keeps no security descriptor a program sets: it makes them up from the file's mode, so
// what they would show cannot be seen there.
bool KeepsSecurityDescriptors(const fs::path& scratch) {
    constexpr const char* kProbe = "D:P(A;;FA;;;WD)";
    const fs::path probe = scratch / "security-probe";
    PutFileBytes(probe, "");
    return SetSecurity(probe, kProbe) && SecurityOf(probe) == kProbe;
}

std::chrono::milliseconds Elapsed(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 since);
}

// The lock every writer of the folder takes, held by another process until it is ended:
// arguments: the folder, the signal to give once it holds the lock, how long to hold it (ms).
MOTVELA_CHILD_TASK(HoldFolderLock) {
    if (arguments.size() != 3) return false;
    const fs::path lock = fs::path(arguments[0]) / ".profile.lock";
    const HANDLE file = ::CreateFileW(lock.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, 0, nullptr);
    OVERLAPPED start{};
    if (file == INVALID_HANDLE_VALUE ||
        !::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &start))
        return false;
    if (!ProcessSignal::Give(arguments[1])) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(arguments[2])));
    return true;
}

// Writes `Param`/<prefix><i> = i for i below the count; arguments: folder, prefix, count. A
// refused write is tried again: the other writer, writing without a pause, can keep the lock for
// a second on a busy machine.
MOTVELA_CHILD_TASK(WriteKeys) {
    if (arguments.size() != 3) return false;
    SetProfileDirectory(arguments[0]);
    const int count = std::stoi(arguments[2]);
    for (int i = 0; i < count; ++i) {
        int attempts = 0;
        while (!Write("Param", arguments[1] + std::to_string(i), std::to_string(i))) {
            if (++attempts == 3) return false;
        }
    }
    return true;
}

// Writes `s`/`n` = from, from + 1, ... until ended; arguments: folder, from.
MOTVELA_CHILD_TASK(WriteForEver) {
    if (arguments.size() != 2) return false;
    SetProfileDirectory(arguments[0]);
    for (long n = std::stol(arguments[1]);; ++n) {
        if (!Write("s", "n", std::to_string(n))) return false;
    }
}

TEST_F(PrivateProfile, FirstWriteCreatesTheFolderWithModifyRightsForUsers) {
    ASSERT_TRUE(Write("Param", "Dmax", "12,5"));
    EXPECT_EQ(FileBytes(file()), "[Param]\r\nDmax=12,5\r\n");
    if (!KeepsSecurityDescriptors(profile_.scratch())) {
        GTEST_SKIP() << "this system keeps no security descriptors";
    }
    // Users (BU): read, write, execute and delete, for the folder and everything made in it.
    EXPECT_NE(SecurityOf(directory()).find("(A;OICI;0x1301bf;;;BU)"), std::string::npos)
        << SecurityOf(directory());
}

// Outside any test's own folder; taken from the environment, not from the calls the service makes.
struct LineEnds {
    const char* name;
    const char* before;  // nullptr: no file yet
    const char* after;
};

class NewLines : public PrivateProfile, public testing::WithParamInterface<LineEnds> {};

// Windows' own profile service and its tools end lines with CRLF, and Notepad before Windows 10
// 1809 shows LF lines as one; a file that already has lines keeps how they end.
TEST_P(NewLines, EndAsTheSystemsOwnUnlessTheFileEndsThemOtherwise) {
    if (GetParam().before) PutFile(GetParam().before);
    ASSERT_TRUE(Write("Param", "Dmax", "12,5"));
    EXPECT_EQ(FileBytes(file()), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    PrivateProfile, NewLines,
    testing::Values(LineEnds{"new_file", nullptr, "[Param]\r\nDmax=12,5\r\n"},
                    LineEnds{"empty_file", "", "[Param]\r\nDmax=12,5\r\n"},
                    LineEnds{"line_without_end", "; note", "; note\r\n[Param]\r\nDmax=12,5"},
                    LineEnds{"lf_file", "[a]\nx=1\n", "[a]\nx=1\n[Param]\nDmax=12,5\n"},
                    LineEnds{"cr_file", "[Param]\rDmin=1\r", "[Param]\rDmin=1\rDmax=12,5\r"},
                    LineEnds{"crlf_file", "[Param]\r\nDmin=1\r\n",
                             "[Param]\r\nDmin=1\r\nDmax=12,5\r\n"}),
    RowName);

TEST(ProfileDefaults, AreProgramDataMotvelaAndTheWindowsDirectory) {
    const char* programData = std::getenv("ProgramData");
    const char* windows = std::getenv("SystemRoot");
    ASSERT_NE(programData, nullptr);
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(ProfileDirectory(), std::string(programData) + "\\Motvela");
    EXPECT_EQ(FormerProfileDirectory(), windows);
}

// Names go to the system as UTF-16, so a Russian name is the same name on any code page.
TEST_F(PrivateProfile, NamesAreUtf8AndOneThatIsNoneIsRefused) {
    const std::string russian = "\xD0\x9C\xD0\xBE\xD1\x82\xD0\xB2\xD0\xB5\xD0\xBB\xD0\xB0.ini";
    ASSERT_TRUE(WritePrivateProfileString("a", "x", "1", russian));
    EXPECT_EQ(FileBytes(directory() / L"\u041C\u043E\u0442\u0432\u0435\u043B\u0430.ini"),
              "[a]\r\nx=1\r\n");
    EXPECT_EQ(GetPrivateProfileString("a", "x", russian), "1");
    EXPECT_FALSE(WritePrivateProfileString("a", "x", "1", "\xFF.ini"));
    EXPECT_EQ(GetPrivateProfileString("a", "x", "\xFF.ini"), "");
}

TEST_F(PrivateProfile, ReadOnlyFileIsReadButNeverReplaced) {
    PutFile("[a]\nx=1\n");
    ASSERT_TRUE(::SetFileAttributesW(file().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Read("a", "x"), "1");
    EXPECT_FALSE(Write("a", "x", "2"));
    EXPECT_EQ(FileBytes(file()), "[a]\nx=1\n");
    EXPECT_NE(AttributesOf(file()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
    ::SetFileAttributesW(file().c_str(), FILE_ATTRIBUTE_NORMAL);
}

struct AttributeCase {
    const char* name;
    DWORD planted;
};

void PrintTo(const AttributeCase& c, std::ostream* out) { *out << c.name; }

class PlantedAttributes : public PrivateProfile,
                          public testing::WithParamInterface<AttributeCase> {};

TEST_P(PlantedAttributes, AreNotCarriedOver) {
    PutFile("[a]\nx=1\n");
    ASSERT_TRUE(::SetFileAttributesW(file().c_str(), GetParam().planted));
    ASSERT_EQ(AttributesOf(file()) & GetParam().planted, GetParam().planted);
    ASSERT_TRUE(Write("a", "x", "2"));
    EXPECT_EQ(FileBytes(file()), "[a]\nx=2\n");
    EXPECT_EQ(AttributesOf(file()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u);
}

INSTANTIATE_TEST_SUITE_P(PrivateProfile, PlantedAttributes,
                         testing::Values(AttributeCase{"hidden", FILE_ATTRIBUTE_HIDDEN},
                                         AttributeCase{"system", FILE_ATTRIBUTE_SYSTEM},
                                         AttributeCase{"hidden_system_archive",
                                                       FILE_ATTRIBUTE_HIDDEN |
                                                           FILE_ATTRIBUTE_SYSTEM |
                                                           FILE_ATTRIBUTE_ARCHIVE}),
                         RowName);

// A planter's security descriptor (here: full control for everyone, nothing inherited) must not
// become that of the file we then own.
TEST_F(PrivateProfile, PlantedSecurityDescriptorIsNotCarriedOver) {
    if (!KeepsSecurityDescriptors(profile_.scratch())) {
        GTEST_SKIP() << "this system keeps no security descriptors";
    }
    constexpr const char* kPlanted = "D:P(A;;FA;;;WD)";
    PutFile("[a]\nx=1\n");
    ASSERT_TRUE(SetSecurity(file(), kPlanted));
    const std::string planted = SecurityOf(file());
    ASSERT_EQ(planted, kPlanted);
    ASSERT_TRUE(Write("a", "x", "2"));
    EXPECT_EQ(FileBytes(file()), "[a]\nx=2\n");
    EXPECT_NE(SecurityOf(file()), planted);
}

TEST_F(PrivateProfile, PlantedLinkAtTheFileNameIsNeverFollowed) {
    const fs::path victim = profile_.scratch() / "victim.ini";
    PutFileBytes(victim, "[a]\nx=1\n");
    fs::create_directory(directory());
    // Wine 8 answers success and makes nothing.
    if (!::CreateSymbolicLinkW(file().c_str(), victim.c_str(), 0) ||
        AttributesOf(file()) == INVALID_FILE_ATTRIBUTES) {
        GTEST_SKIP() << "this system makes no symbolic links";
    }
    EXPECT_EQ(Read("a", "x"), "");
    EXPECT_FALSE(Write("a", "x", "2"));
    EXPECT_EQ(FileBytes(victim), "[a]\nx=1\n");
}

// The FIFO of other systems: a pipe never blocks a read and is never taken for a file.
TEST_F(PrivateProfile, PipeOrDeviceAtTheNameIsNoFile) {
    const std::string pipe = "\\\\.\\pipe\\motvela-test-" + std::to_string(::GetCurrentProcessId());
    const HANDLE server = ::CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1,
                                             4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetPrivateProfileString("a", "x", pipe), "");
    EXPECT_FALSE(WritePrivateProfileString("a", "x", "1", pipe));
    ::CloseHandle(server);
    EXPECT_EQ(GetPrivateProfileString("a", "x", "NUL"), "");
    EXPECT_FALSE(WritePrivateProfileString("a", "x", "1", "NUL"));
}

struct LockNameCase {
    const char* name;
    bool withFileInside;
    bool written;
};

void PrintTo(const LockNameCase& c, std::ostream* out) { *out << c.name; }

class FolderAtTheLockName : public PrivateProfile,
                            public testing::WithParamInterface<LockNameCase> {};

// Nobody can hold a lock on a folder, so an empty one is taken away; one with files in it fails
// the write at once, never waits.
TEST_P(FolderAtTheLockName, IsRemovedWhenEmptyElseFailsTheWrite) {
    PutFile("[a]\nx=1\n");
    const fs::path planted = directory() / ".profile.lock";
    fs::create_directory(planted);
    if (GetParam().withFileInside) PutFileBytes(planted / "inside", "");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Write("a", "x", "2"), GetParam().written);
    EXPECT_LT(Elapsed(start).count(), 900);
    EXPECT_EQ(FileBytes(file()), GetParam().written ? "[a]\nx=2\n" : "[a]\nx=1\n");
}

INSTANTIATE_TEST_SUITE_P(PrivateProfile, FolderAtTheLockName,
                         testing::Values(LockNameCase{"empty", false, true},
                                         LockNameCase{"with_a_file_inside", true, false}),
                         RowName);

TEST_F(PrivateProfile, LockHeldByAnotherProcessFailsTheWriteAfterAboutASecond) {
    fs::create_directory(directory());
    const ProcessSignal locked;
    ChildProcess holder("HoldFolderLock", {directory().string(), locked.name(), "60000"});
    ASSERT_TRUE(locked.Wait());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Write("a", "x", "1"));
    const auto waited = Elapsed(start);
    holder.Kill();
    EXPECT_GE(waited.count(), 900);
    EXPECT_LT(waited.count(), 5000) << "the write must give up, not wait for the holder";
    EXPECT_FALSE(fs::exists(file()));
    // The lock ends with its holder.
    EXPECT_TRUE(Write("a", "x", "1"));
}

TEST_F(PrivateProfile, LockReleasedWithinTheWaitLetsTheWriteThrough) {
    fs::create_directory(directory());
    const ProcessSignal locked;
    ChildProcess holder("HoldFolderLock", {directory().string(), locked.name(), "300"});
    ASSERT_TRUE(locked.Wait());
    EXPECT_TRUE(Write("a", "x", "1"));
    EXPECT_EQ(holder.Wait(), 0);
    EXPECT_EQ(Read("a", "x"), "1");
}

TEST_F(PrivateProfile, TwoProcessesWritingAtOnceLoseNoKey) {
    constexpr int kKeysEach = 150;
    const std::string count = std::to_string(kKeysEach);
    ChildProcess first("WriteKeys", {directory().string(), "a", count});
    ChildProcess second("WriteKeys", {directory().string(), "b", count});
    ASSERT_EQ(first.Wait(), 0);
    ASSERT_EQ(second.Wait(), 0);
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
        return "[s]\r\npad=" + padding + "\r\nn=" + std::to_string(n) + "\r\n";
    };
    std::mt19937 random(20240611);
    long last = 0;
    int killedMidWrite = 0;
    int rounds = 0;
    // 20 kills, and more while none has landed inside a write or none after a whole one.
    for (; rounds < 20 || ((killedMidWrite == 0 || last == 0) && rounds < 100); ++rounds) {
        SCOPED_TRACE(rounds);
        const auto written = fs::last_write_time(file());
        ChildProcess writer("WriteForEver", {directory().string(), std::to_string(last + 1)});
        ASSERT_TRUE(writer.Started());
        // The kill's moment counts from the writer's first write: Wine may take longer to start
        // a process on a busy machine than any fixed pause. Watched by the file's metadata only:
        // a read of it beside the writer's replacing would change what is tested.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(directory() / ".options.ini.new") &&
               fs::last_write_time(file()) == written &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Up to 30 ms, and twice that every ten rounds while no write has come through whole:
        // on a slow machine one write may take longer than that.
        const unsigned window = 30000U << (last == 0 ? std::min(rounds / 10, 4) : 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % window));
        writer.Kill();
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
    EXPECT_GT(last, 0) << "the writer never wrote";
    ASSERT_TRUE(Write("s", "n", "-1"));
    EXPECT_EQ(FileBytes(file()), fileFor(-1));
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
}

}  // namespace
