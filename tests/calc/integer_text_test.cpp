/*
 * Checks ParseIntegerOrDefault on 32-bit texts and FormatInteger's output. Accepted forms are
 * decimal with an optional sign, and hexadecimal after "$", "0x", "x" or their capitals, with
 * leading spaces allowed. Hex patterns are read as 32-bit two's complement, so "$FFFFFFFF" gives
 * -1. Anything else, including trailing blanks, tabs, signs before a hex prefix and out-of-range
 * decimals, gives the fallback.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calc/number_text.h"
#include "tests/support/row_name.h"

namespace {

// No valid text among the parse rows reads as 175, so a returned fallback cannot pass for a parsed
// value.
constexpr std::int32_t kFallback = 175;

struct IntegerRow {
    const char* name;
    std::string text;
    std::int32_t expected;
};

class ParseIntegerOrDefaultReads : public testing::TestWithParam<IntegerRow> {};

TEST_P(ParseIntegerOrDefaultReads, TheValueOrTheFallback) {
    EXPECT_EQ(ParseIntegerOrDefault(GetParam().text, kFallback), GetParam().expected);
}

// Leading zeros are allowed in both bases, so "$000000000FF" with eleven digits reads as 255 while
// "$100000000", which needs nine significant digits, falls back.
INSTANTIATE_TEST_SUITE_P(Texts, ParseIntegerOrDefaultReads,
                         testing::ValuesIn(std::vector<IntegerRow>{
                             {"Decimal", "100", 100},
                             {"LeadingBlanks", "   100", 100},
                             {"PlusSign", "+100", 100},
                             {"Negative", "-8", -8},
                             {"Zero", "0", 0},
                             {"NegativeZero", "-0", 0},
                             {"LeadingZeros", "007", 7},
                             {"ManyLeadingZeros", "000000000002147483647", 2147483647},
                             {"DollarUpper", "$FF", 255},
                             {"DollarLower", "$ff", 255},
                             {"ZeroXUpperDigits", "0x1F", 31},
                             {"ZeroCapitalXMixedDigits", "0X1f", 31},
                             {"XAlone", "x1F", 31},
                             {"CapitalXAlone", "X1F", 31},
                             {"AllOnesIsMinusOne", "$FFFFFFFF", -1},
                             {"SignBitPattern", "$80000000", -2147483648},
                             {"LeadingZerosNotSignificant", "$000000000FF", 255},
                             {"BlanksBeforeHex", "  $10", 16},
                             {"Largest", "2147483647", 2147483647},
                             {"Smallest", "-2147483648", -2147483648},
                             {"Empty", "", kFallback},
                             {"AllBlanks", "   ", kFallback},
                             {"BlankAfter", "100 ", kFallback},
                             {"AboveLargest", "2147483648", kFallback},
                             {"BelowSmallest", "-2147483649", kFallback},
                             {"FarAboveLargest", "99999999999999999999", kFallback},
                             {"NineHexDigits", "$100000000", kFallback},
                             {"SignBeforeDollar", "-$10", kFallback},
                             {"SignBeforeZeroX", "-0x10", kFallback},
                             {"ZeroXWithoutDigits", "0x", kFallback},
                             {"DollarWithoutDigits", "$", kFallback},
                             {"PlusAlone", "+", kFallback},
                             {"MinusAlone", "-", kFallback},
                             {"TwoSigns", "--1", kFallback},
                             {"BlankAfterSign", "- 8", kFallback},
                             {"Exponent", "1e3", kFallback},
                             {"Fraction", "12,5", kFallback},
                             {"BlankInside", "1 0", kFallback},
                             {"TabBefore", "\t5", kFallback},
                             {"NotAHexDigit", "$1G", kFallback},
                             {"DecimalThenLetter", "12a", kFallback},
                         }),
                         RowName);

// Includes -2147483648, whose magnitude has no positive 32-bit form, and checks that every written
// text parses back to its value.
TEST(FormatInteger, WritesDigitsAndMinusOnly) {
    const struct {
        std::int32_t value;
        const char* text;
    } rows[] = {{175, "175"},
                {-8, "-8"},
                {0, "0"},
                {2147483647, "2147483647"},
                {-2147483648, "-2147483648"}};
    for (const auto& row : rows) {
        EXPECT_EQ(FormatInteger(row.value), row.text);
        EXPECT_EQ(ParseIntegerOrDefault(FormatInteger(row.value), kFallback), row.value);
    }
}

}  // namespace
