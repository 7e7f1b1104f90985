// The decimal mark from the user's own locale setting, changed for a test as the user would
// change it (SetLocaleInfoW) and put back afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "calc/number_text.h"
#include "platform/exceptions.h"
#include "tests/support/row_name.h"
#include "tests/support/scoped_decimal_mark.h"

namespace {

class UserDecimalSymbol {
public:
    // The symbol is saved only when it could be read, so a failed read leaves saved_ empty and
    // nothing is restored.
    UserDecimalSymbol() {
        wchar_t symbol[8] = {};
        if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) > 0) saved_ = symbol;
    }
    ~UserDecimalSymbol() {
        if (!saved_.empty()) Set(saved_.c_str());
    }
    UserDecimalSymbol(const UserDecimalSymbol&) = delete;
    UserDecimalSymbol& operator=(const UserDecimalSymbol&) = delete;

    // SetLocaleInfoW changes the setting for the user, not only for this process, which is why the
    // original value is restored.
    static bool Set(const wchar_t* symbol) {
        return ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol) != 0;
    }

private:
    std::wstring saved_;
};

struct SettingRow {
    const char* name;
    const wchar_t* symbol;
    char mark;
};

class DecimalMarkFromUserSetting : public testing::TestWithParam<SettingRow> {
protected:
    UserDecimalSymbol setting_;
    ScopedDecimalMark mark_{'?'};
};

TEST_P(DecimalMarkFromUserSetting, FollowsTheUserLocale) {
    // ASSERT, because after a failed set the refresh would read the old setting.
    ASSERT_TRUE(UserDecimalSymbol::Set(GetParam().symbol));
    RefreshDecimalMark();
    EXPECT_EQ(DecimalMark, GetParam().mark);
}

// Any single one-byte character is taken as it is; the Arabic separator is one UTF-16 unit yet
// still falls back to a full stop.
INSTANTIATE_TEST_SUITE_P(Settings, DecimalMarkFromUserSetting,
                         testing::ValuesIn(std::vector<SettingRow>{
                             {"Comma", L",", ','},
                             {"FullStop", L".", '.'},
                             {"OtherSingleCharacter", L"'", '\''},
                             {"TwoCharacters", L",,", '.'},
                             {"ArabicSeparatorIsTwoBytes", L"\u066B", '.'},
                         }),
                         RowName);

TEST(DecimalMarkRefresh, NextConversionUsesTheNewMark) {
    // Declared first, so it is destroyed last and the user setting goes back after the mark.
    const UserDecimalSymbol setting;
    const ScopedDecimalMark mark('.');
    ASSERT_TRUE(UserDecimalSymbol::Set(L","));
    const std::string text = "2,5";
    // The new user setting has no effect until RefreshDecimalMark reads it.
    EXPECT_THROW(ParseDecimal(text), EConvertError);
    RefreshDecimalMark();
    EXPECT_EQ(ParseDecimal(text), 2.5L);
    EXPECT_EQ(FormatDecimal(0.25L), "0,25");
}

}  // namespace
