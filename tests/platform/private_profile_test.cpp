// The private-profile service's contract where every system keeps it alike; what only one
// system has (modes, other users, links, locks held by other processes) is in the suites beside
// this one.
#include "platform/private_profile.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/private_profile_fixture.h"
#include "tests/support/new_file_text.h"
#include "tests/support/row_name.h"

namespace fs = std::filesystem;

namespace {

// Checks both the absent directory and an empty one: a read must leave neither a directory nor a
// file behind.
TEST_F(PrivateProfile, ReadingCreatesNothing) {
    EXPECT_EQ(Read("Param", "Dmax"), "");
    EXPECT_FALSE(fs::exists(directory()));
    fs::create_directory(directory());
    EXPECT_EQ(Read("Param", "Dmax"), "");
    EXPECT_TRUE(fs::is_empty(directory()));
}

// The comment line, the upper-case section and key, and the spaces around '=' all stay as they
// were. The lookup ignores case, and the new section goes at the end with the CRLF ends the file
// already uses.
TEST_F(PrivateProfile, WritesKeepEveryOtherByteAndLeaveNoTempFile) {
    PutFile(
        "; \xd0\x9c\xd0\xbe\xd1\x82\xd0\xb2\xd0\xb5\xd0\xbb\xd0\xb0\r\n[WIN]\r\nWIN_LEFT = 1\r\n");
    ASSERT_TRUE(Write("win", "win_left", "-5000"));
    ASSERT_TRUE(Write("Param", "Dmax", "3"));
    EXPECT_EQ(FileBytes(file()),
              "; \xd0\x9c\xd0\xbe\xd1\x82\xd0\xb2\xd0\xb5\xd0\xbb\xd0\xb0\r\n[WIN]\r\n"
              "WIN_LEFT = -5000\r\n[Param]\r\nDmax=3\r\n");
    // Only options.ini is listed, so the temp file a write uses does not outlive it.
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
}

// The last byte is 'x', so it shows where the cut falls. At 2046 and 2047 the 'x' comes back. At
// 2048 the 'x' sits at index 2047 and is dropped, leaving 2047 sevens.
TEST_F(PrivateProfile, ValueCutAfter2047Bytes) {
    for (const std::size_t length : {2046u, 2047u, 2048u, 5000u}) {
        SCOPED_TRACE(length);
        std::string value(length, '7');
        value[length - 1] = 'x';
        PutFile("[a]\nx=" + value + "\n");
        EXPECT_EQ(Read("a", "x"), value.substr(0, 2047));
    }
}

// A name with a folder part is used as given, and only a bare name goes to the profile directory.
// Writing through a path must not create that directory. NewFileText is used because a new file's
// line ends differ by system.
TEST_F(PrivateProfile, BareNameResolvesToTheProfileDirectoryAndAPathIsTakenAsGiven) {
    const fs::path elsewhere = profile_.scratch() / "elsewhere.ini";
    ASSERT_TRUE(WritePrivateProfileString("a", "x", "1", elsewhere.string()));
    EXPECT_EQ(FileBytes(elsewhere), NewFileText("[a]\nx=1\n"));
    EXPECT_EQ(GetPrivateProfileString("a", "x", elsewhere.string()), "1");
    EXPECT_EQ(Read("a", "x"), "");
    EXPECT_FALSE(fs::exists(directory()));
}

// A value holding a line break plus a section header, or an empty key, would read back as
// something else. The write is refused and the file keeps its bytes.
TEST_F(PrivateProfile, EntryThatWouldNotReadBackIsRefused) {
    PutFile("[a]\nx=1\n");
    EXPECT_FALSE(Write("a", "x", "2\n[b]"));
    EXPECT_FALSE(Write("a", "", "2"));
    EXPECT_EQ(FileBytes(file()), "[a]\nx=1\n");
}

// The value is given in one encoding and stored converted, and a read gives back the bytes first
// given. A byte the file's encoding cannot hold fails the whole write, leaving the leading mark
// and the unended last line as they were.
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

// One place has no parent and the other has a plain file as its parent. The directory is never
// made, and a missing parent is not created either.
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

// plant puts something at the temp file's name before the write. staysBehind says whether that
// entry is still there afterwards, next to options.ini.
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
    // The temp file lives beside options.ini, under this name, during a write.
    const fs::path temp = directory() / ".options.ini.new";
    const fs::path victim = profile_.scratch() / "victim";
    PutFileBytes(victim, "keep");
    PutFile("[a]\nx=1\n");
    GetParam().plant(temp, victim);
    ASSERT_TRUE(Write("a", "x", "2"));
    EXPECT_EQ(FileBytes(file()), "[a]\nx=2\n");
    EXPECT_EQ(FileBytes(victim), "keep");
    std::vector<std::string> left = {kFileName};
    // Entries sorts its names, and ".options.ini.new" comes before "options.ini" because '.' sorts
    // before 'o', so it goes first.
    if (GetParam().staysBehind) left.insert(left.begin(), temp.filename().string());
    EXPECT_EQ(Entries(directory()), left);
}

// Stale files, links, FIFOs and empty directories are removed. A read-only stale file and a
// directory that holds a file stay, and the write steps round them.
const std::vector<TempEntryCase> kPlantedTempEntries = {
    {"stale_temp_file",
     [](const fs::path& temp, const fs::path&) { PutFileBytes(temp, "[a]\nx=half-writ"); }, false},
#ifdef _WIN32
    {"read_only_stale_temp_file",
     [](const fs::path& temp, const fs::path&) {
         PutFileBytes(temp, "[a]\nx=half-writ");
         fs::permissions(temp, fs::perms::owner_read);
     },
     true},
#else
    {"link_to_another_file",
     [](const fs::path& temp, const fs::path& victim) { fs::create_symlink(victim, temp); }, false},
    {"fifo",
     [](const fs::path& temp, const fs::path&) { ASSERT_EQ(::mkfifo(temp.c_str(), 0666), 0); },
     false},
#endif
    {"empty_directory", [](const fs::path& temp, const fs::path&) { fs::create_directory(temp); },
     false},
    {"directory_with_a_file_in_it",
     [](const fs::path& temp, const fs::path&) {
         // A directory with a file in it is not removed, so the case expects it to stay.
         fs::create_directory(temp);
         PutFileBytes(temp / "inside", "");
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(PrivateProfile, PlantedTempEntry, testing::ValuesIn(kPlantedTempEntries),
                         RowName);

// The write puts a new file at the name instead of rewriting the shared one. The victim keeps the
// old bytes, and its link count falls back to 1.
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

// usable says whether a file of this size is still read and replaced.
struct SizeCase {
    const char* name;
    std::size_t size;
    bool usable;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class FileSize : public PrivateProfile, public testing::WithParamInterface<SizeCase> {};

// A sparse file of any size costs its planter nothing; above the limit it is left unread.

TEST_P(FileSize, AboveTheLimitIsUnreadableAndNeverReplaced) {
    // resize_file pads with zero bytes after the head, so "x=1" stays first and is still found
    // while the size is usable.
    const std::string head = "[a]\nx=1\n";
    PutFile(head);
    fs::resize_file(file(), GetParam().size);
    EXPECT_EQ(Read("a", "x"), GetParam().usable ? "1" : "");
    EXPECT_EQ(Write("a", "x", "2"), GetParam().usable);
    EXPECT_EQ(Read("a", "x"), GetParam().usable ? "2" : "");
    // Replacing "1" with "2" keeps the length, so a usable file keeps its exact size, and an
    // unusable one is left alone.
    EXPECT_EQ(fs::file_size(file()), GetParam().size);
    EXPECT_EQ(Entries(directory()), std::vector<std::string>{kFileName});
}

// It would not read back.

TEST_F(PrivateProfile, WriteThatWouldGrowTheFileAboveTheLimitIsRefused) {
    // At two bytes under the limit, adding the line for y would take the file past the limit. The
    // write is refused, so the size and the value of x stay.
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

// Where bare names lay before the profile directory had them (on Windows the Windows directory);
// here a folder of the test's own.
class FormerProfile : public PrivateProfile {
protected:
    // Every test of this fixture gets a former folder of its own, and the service is pointed at it
    // before the test body runs.
    FormerProfile() {
        fs::create_directory(former());
        SetFormerProfileDirectory(former().string());
    }
    fs::path former() const { return profile_.scratch() / "former"; }
    fs::path formerFile() const { return former() / kFileName; }
};

// With no file in the profile directory, the read falls back to the former folder without creating
// the profile directory.
TEST_F(FormerProfile, IsReadWhileTheProfileDirectoryHasNoFile) {
    PutFileBytes(formerFile(), "[Param]\r\nDmax=12,5\r\n");
    EXPECT_EQ(Read("Param", "Dmax"), "12,5");
    EXPECT_FALSE(fs::exists(directory()));
}

// The first write starts from the former file's text and changes only win_left, and the former
// file keeps its bytes.
TEST_F(FormerProfile, FirstWriteStartsFromItsTextAndThenTheNewFileIsTheOneRead) {
    const std::string old = "[Param]\r\nDmax=12,5\r\n[win]\r\nwin_left=7\r\n";
    PutFileBytes(formerFile(), old);
    ASSERT_TRUE(Write("win", "win_left", "8"));
    EXPECT_EQ(FileBytes(file()), "[Param]\r\nDmax=12,5\r\n[win]\r\nwin_left=8\r\n");
    EXPECT_EQ(FileBytes(formerFile()), old);
    // After the change to the former file, reads still give 12,5, so reads now go only to the new
    // file.
    PutFileBytes(formerFile(), "[Param]\r\nDmax=99\r\n");
    EXPECT_EQ(Read("Param", "Dmax"), "12,5");
    EXPECT_EQ(Read("win", "win_left"), "8");
}

// A former file over the limit counts as absent: reads give nothing and the write starts an empty
// file.
TEST_F(FormerProfile, UnreadableThereGivesAFreshStart) {
    PutFileBytes(formerFile(), "[a]\nx=1\n");
    fs::resize_file(formerFile(), kMaxProfileFileSize + 1);
    EXPECT_EQ(Read("a", "x"), "");
    ASSERT_TRUE(Write("a", "y", "2"));
    EXPECT_EQ(FileBytes(file()), NewFileText("[a]\ny=2\n"));
}

// Only a bare name lay there, and only a missing file is looked for there: something else at
// the name is neither read past nor written over.
TEST_F(FormerProfile, IsNotTakenForAPathNorPastWhatStandsAtTheName) {
    PutFileBytes(formerFile(), "[a]\nx=old\n");
    const fs::path elsewhere = profile_.scratch() / kFileName;
    EXPECT_EQ(GetPrivateProfileString("a", "x", elsewhere.string()), "");
    ASSERT_TRUE(WritePrivateProfileString("a", "y", "1", elsewhere.string()));
    EXPECT_EQ(FileBytes(elsewhere), NewFileText("[a]\ny=1\n"));
    // A non-empty directory at the file's name stops the fallback. The read gives nothing, the
    // write fails, and the former file is not touched.
    fs::create_directories(file() / "inside");
    EXPECT_EQ(Read("a", "x"), "");
    EXPECT_FALSE(Write("a", "x", "new"));
    EXPECT_EQ(FileBytes(formerFile()), "[a]\nx=old\n");
}

}  // namespace
