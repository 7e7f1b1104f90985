/*
 * DecimalMarkFor takes a one-byte locale symbol as the mark, and falls back to a full stop for a
 * multi-byte, two-character or empty symbol, or when no symbol could be fetched. A second test
 * sets a comma locale in the C library and checks that parsing and formatting still follow only
 * DecimalMark.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "calc/number_text.h"
#include "tests/support/row_name.h"
#include "tests/support/scoped_decimal_mark.h"

namespace {

struct SymbolRow {
    const char* name;
    std::optional<std::string> symbol;
    char mark;
};

class DecimalMarkForSymbol : public testing::TestWithParam<SymbolRow> {};

TEST_P(DecimalMarkForSymbol, IsTheSymbolOnlyWhenOneByte) {
    EXPECT_EQ(DecimalMarkFor(GetParam().symbol), GetParam().mark);
}

INSTANTIATE_TEST_SUITE_P(Symbols, DecimalMarkForSymbol,
                         testing::ValuesIn(std::vector<SymbolRow>{
                             {"Comma", ",", ','},
                             {"FullStop", ".", '.'},
                             {"ArabicSeparatorIsTwoBytes", "\xD9\xAB", '.'},
                             {"TwoCharacters", ",,", '.'},
                             {"Empty", "", '.'},
                             {"FetchFailed", std::nullopt, '.'},
                         }),
                         RowName);

// The C library's name of a Russian locale, whose decimal point is the comma.
#ifdef _WIN32
constexpr const char* kRussianCLocale = "Russian_Russia.1251";
#else
constexpr const char* kRussianCLocale = "ru_RU.UTF-8";
#endif

// Qt sets the C library's global locale from the environment; the conversions must not follow
// it, only DecimalMark.
TEST(NumberTextLocale, IgnoresTheGlobalCLocale) {
    // The current locale name is copied before the call below replaces it.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, kRussianCLocale) == nullptr) {
        GTEST_SKIP() << kRussianCLocale << " is not installed";
    }
    // This confirms that the C library itself now uses a comma.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    {
        // Inside this block every conversion must use the full stop even though the C locale says
        // comma.
        const ScopedDecimalMark mark('.');
        EXPECT_EQ(ParseDecimal("12.5"), 12.5L);
        EXPECT_EQ(FormatDecimal(12.35), "12.35");
        EXPECT_EQ(FormatDecimal(1.5e-7), "1.5E-7");
        EXPECT_EQ(FormatInteger(-2147483647), "-2147483647");
    }
    // The global locale is put back because later tests in the process share it.
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
