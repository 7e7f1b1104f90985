// The decimal mark from the locale the environment names.
#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "calc/number_text.h"
#include "platform/exceptions.h"
#include "tests/support/row_name.h"
#include "tests/support/scoped_decimal_mark.h"

namespace {

constexpr const char* kRussian = "ru_RU.UTF-8";

bool RussianLocaleInstalled() {
    // The probe needs only the numeric category, and the handle is freed right away.
    const locale_t russian = newlocale(LC_NUMERIC_MASK, kRussian, locale_t{});
    if (russian == locale_t{}) return false;
    freelocale(russian);
    return true;
}

// Sets the three locale variables for one test and restores them afterwards.
class LocaleEnvironment {
public:
    // Unset variables stay nullopt, so the destructor unsets them again instead of setting them
    // empty.
    LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kNames[i]);
            if (value != nullptr) saved_[i] = value;
        }
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i]);
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    // A null argument unsets that variable.
    void SetAll(const char* all, const char* numeric, const char* lang) {
        Set("LC_ALL", Optional(all));
        Set("LC_NUMERIC", Optional(numeric));
        Set("LANG", Optional(lang));
    }

private:
    static std::optional<std::string> Optional(const char* value) {
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // This order matches both saved_ and the argument order of SetAll.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::optional<std::string> saved_[3];
};

struct EnvironmentRow {
    const char* name;
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char mark;
};

class DecimalMarkFromEnvironment : public testing::TestWithParam<EnvironmentRow> {
protected:
    void SetUp() override {
        if (!RussianLocaleInstalled()) GTEST_SKIP() << kRussian << " is not installed";
    }
    // Members are built before SetUp, so the environment is saved even for a skipped test.
    LocaleEnvironment environment_;
    // No row expects '?', so a row passes only when RefreshDecimalMark sets the mark.
    ScopedDecimalMark mark_{'?'};
};

TEST_P(DecimalMarkFromEnvironment, FollowsTheUserLocale) {
    const EnvironmentRow& row = GetParam();
    environment_.SetAll(row.lcAll, row.lcNumeric, row.lang);
    RefreshDecimalMark();
    EXPECT_EQ(DecimalMark, row.mark);
}

// LC_ALL beats LC_NUMERIC, which beats LANG; nothing set, or a locale that isn't installed, gives
// a full stop.
INSTANTIATE_TEST_SUITE_P(Variables, DecimalMarkFromEnvironment,
                         testing::ValuesIn(std::vector<EnvironmentRow>{
                             {"RussianAll", kRussian, nullptr, nullptr, ','},
                             {"CAll", "C", nullptr, nullptr, '.'},
                             {"AllBeatsNumeric", "C", kRussian, kRussian, '.'},
                             {"NumericBeatsLang", nullptr, kRussian, "C", ','},
                             {"NumericCBeatsRussianLang", nullptr, "C", kRussian, '.'},
                             {"LangAlone", nullptr, nullptr, kRussian, ','},
                             {"NothingSet", nullptr, nullptr, nullptr, '.'},
                             {"LocaleNotInstalled", "xx_XX.UTF-8", nullptr, nullptr, '.'},
                         }),
                         RowName);

TEST(DecimalMarkRefresh, NextConversionUsesTheNewMark) {
    if (!RussianLocaleInstalled()) GTEST_SKIP() << kRussian << " is not installed";
    LocaleEnvironment environment;
    const ScopedDecimalMark mark('.');
    // Changing the environment alone does not change the mark: the first parse still rejects the
    // comma.
    environment.SetAll(kRussian, nullptr, nullptr);
    const std::string text = "2,5";
    EXPECT_THROW(ParseDecimal(text), EConvertError);
    // Only the refresh reads the environment again, and then parsing and formatting both use the
    // comma.
    RefreshDecimalMark();
    EXPECT_EQ(ParseDecimal(text), 2.5L);
    EXPECT_EQ(FormatDecimal(0.25L), "0,25");
}

}  // namespace
