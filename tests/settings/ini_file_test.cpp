/*
 * Tests TIniFile reading and writing numbers through the profile service, with a comma decimal
 * mark and a fresh profile directory for each test. A bad or missing value gives the fallback on
 * reading. A value beyond the largest double raises EOverflow instead. A failed write raises
 * EIniFileException, which names the file as the object was given it.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "calc/number_text.h"
#include "platform/exceptions.h"
#include "platform/private_profile.h"
#include "settings/options_ini.h"
#include "tests/support/new_file_text.h"
#include "tests/support/profile_directory.h"
#include "tests/support/scoped_decimal_mark.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own profile directory, a comma decimal mark for its whole run, and an object
// over the bare name "options.ini".
class IniFile : public testing::Test {
protected:
    void Store(const std::string& value) const {
        // Replaces the whole file, so each case reads only its own stored text.
        profile_.PutFile("[Param]\nDmax=" + value + "\n");
    }

    ScopedProfileDirectory profile_;
    ScopedDecimalMark mark_{','};
    TIniFile ini_{"options.ini"};
};

TEST_F(IniFile, ReadFloatGivesTheNearestDoubleOrTheFallback) {
    constexpr double kFallback = 7.5;
    constexpr double kLargest = std::numeric_limits<double>::max();
    struct Case {
        const char* stored;
        double expected;
    };
    // "1E-400" underflows to zero rather than giving the fallback, and "4,9E-324" rounds to the
    // smallest denormal.
    const Case cases[] = {
        {"12,5", 12.5},
        {"-0,1", -0.1},
        {"", kFallback},
        {"abc", kFallback},
        {"12.5", kFallback},  // not the decimal mark in effect
        {"1E-400", 0.0},
        {"4,9E-324", std::numeric_limits<double>::denorm_min()},
        {"1,7976931348623158E308", kLargest},  // below the halfway point to the next power
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(c.stored);
        EXPECT_EQ(ini_.ReadFloat("Param", "Dmax", kFallback), c.expected);
    }
    // With no file at all the read also falls back.
    fs::remove(profile_.file());
    EXPECT_EQ(ini_.ReadFloat("Param", "Dmax", kFallback), kFallback);
}

TEST_F(IniFile, ReadFloatBeyondTheLargestDoubleRaisesOverflow) {
    // "1,797693134862316E308" lies past the halfway point above the largest double, so it rounds
    // up and overflows, unlike the last case of the test above.
    for (const char* stored : {"1,797693134862316E308", "1E400", "-1E400", "1E4932"}) {
        SCOPED_TRACE(stored);
        Store(stored);
        try {
            ini_.ReadFloat("Param", "Dmax", 0);
            ADD_FAILURE() << "no error raised";
        } catch (const EOverflow& error) {
            EXPECT_EQ(error.Message(), "Floating point overflow");
        }
    }
}

TEST_F(IniFile, ReadIntegerGivesTheValueOrTheFallback) {
    struct Case {
        const char* stored;
        std::int32_t expected;
    };
    // "$FFFFFFFF" wraps to -1 as a 32-bit value. "2147483648", one past the largest int32, gives
    // the fallback, as do "12.5" and "".
    const Case cases[] = {
        {"-5000", -5000}, {"0x64", 100}, {"$FFFFFFFF", -1},
        {"12.5", 175},    {"", 175},     {"2147483648", 175},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(c.stored);
        // Section and key are asked for in another letter case than the one stored.
        EXPECT_EQ(ini_.ReadInteger("param", "dmax", 175), c.expected);
    }
}

TEST_F(IniFile, WritesNumbersAsTheirText) {
    // 1/3 comes out with 15 significant digits and -0.0 as "0". Sections appear in the order they
    // are first written.
    ini_.WriteFloat("Param", "Dmax", 1.0 / 3);
    ini_.WriteFloat("Param", "Dmin", -0.0);
    ini_.WriteInteger("win", "win_left", std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(
        FileBytes(profile_.file()),
        NewFileText("[Param]\nDmax=0,333333333333333\nDmin=0\n[win]\nwin_left=-2147483648\n"));
    EXPECT_EQ(ini_.ReadString("PARAM", "DMAX"), "0,333333333333333");
}

TEST_F(IniFile, FailedWriteNamesTheFileAsTheObjectHoldsIt) {
    // The profile directory's parent does not exist, so neither the bare name nor the full path
    // can be written.
    SetProfileDirectory((profile_.scratch() / "no-parent" / "profile").string());
    const std::string pathName = (profile_.scratch() / "no-parent" / "missing" / "x.ini").string();
    for (const std::string& name : {std::string("options.ini"), pathName}) {
        SCOPED_TRACE(name);
        TIniFile ini(name);
        try {
            ini.WriteInteger("win", "win_left", 175);
            ADD_FAILURE() << "no error raised";
        } catch (const EIniFileException& error) {
            // The message keeps the name as the object was given it, so the bare name is not
            // expanded to the profile directory.
            EXPECT_EQ(error.Message(), "Unable to write to " + name);
        }
    }
}

TEST_F(IniFile, OptionsIniIsOneObjectOverTheBareNameAndOpensNoFile) {
    TIniFile& created = CreateOptionsIni();
    EXPECT_EQ(OptionsIni, &created);
    EXPECT_EQ(&CreateOptionsIni(), &created);
    EXPECT_EQ(created.FileName(), "options.ini");
    // Creating the object does not make the profile directory.
    EXPECT_FALSE(fs::exists(profile_.directory()));
}

}  // namespace
