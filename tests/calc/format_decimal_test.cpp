/*
 * Checks the text FormatDecimal writes for extended values under a comma or full-stop decimal
 * mark. The rows show the layouts: fixed notation from 0.0001 up to fifteen integer digits,
 * otherwise a mantissa and "E" with the exponent, no plus sign, at most fifteen significant
 * digits, rounded, with trailing zeros dropped. They also show "INF", "-INF", "NAN" for either
 * sign, and denormals and negative zero written as "0".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/number_text.h"
#include "tests/calc/carried.h"
#include "tests/support/row_name.h"
#include "tests/support/scoped_decimal_mark.h"

namespace {

struct FormatRow {
    const char* name;
    long double value;
    const char* text;
};

class FormatDecimalWithComma : public testing::TestWithParam<FormatRow> {
    // As a fixture member, the mark is set to ',' for each parameterized test.
    ScopedDecimalMark mark_{','};
};

TEST_P(FormatDecimalWithComma, WritesTheText) {
    EXPECT_EQ(FormatDecimal(GetParam().value), GetParam().text);
}

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr long double kSmallestNormal = std::numeric_limits<long double>::min();
// Not constexpr, because it comes from a function call.
const long double kLargest = LargestExtended();

// Values written as doubles are the doubles nearest to the numbers shown.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatDecimalWithComma,
    testing::ValuesIn(std::vector<FormatRow>{
        {"Fraction", 12.35, "12,35"},
        {"NegativeHalf", -0.5, "-0,5"},
        {"Zero", 0.0, "0"},
        {"NegativeZero", -0.0, "0"},
        {"Hundred", 100.0, "100"},
        {"OneThird", 1.0 / 3, "0,333333333333333"},
        {"TwoThirdsRoundsUp", 2.0 / 3, "0,666666666666667"},
        {"TenThousandth", 0.0001, "0,0001"},
        {"SmallestFixed", 0.00012345, "0,00012345"},
        {"HundredThousandthIsScientific", 0.00001, "1E-5"},
        {"ScientificFraction", 0.000012345, "1,2345E-5"},
        {"SmallScientific", 1.5e-7, "1,5E-7"},
        {"FifteenDigitsWithZeros", 1e14, "100000000000000"},
        {"FifteenDigits", 123456789012345.0, "123456789012345"},
        {"CarryIntoSixteenthPlace", 999999999999999.875, "1E15"},
        {"TenToThe15IsScientific", 1e15, "1E15"},
        {"SixteenDigitsCut", 1234567890123456.0, "1,23456789012346E15"},
        {"EighteenDigitsCut", 123456789012345678.0, "1,23456789012346E17"},
        {"Googol", 1e100, "1E100"},
        {"NegativeTiny", -2.5e-300, "-2,5E-300"},
        {"SixteenthDigitAloneDecides", 7070640646.7470149993896484375, "7070640646,74702"},
        {"PositiveInfinity", kInfinity, "INF"},
        {"NegativeInfinity", -kInfinity, "-INF"},
        {"NotANumber", std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        {"NegativeNotANumber", -std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        {"ThousandthIsFixed", 0.001, "0,001"},
        {"JustBelowThousandth", 0.00099999, "0,00099999"},
        {"JustBelowTenThousandth", 0.0000999, "9,99E-5"},
        {"SixteenDigitsRoundedToFifteen", 9999999999999994.0, "9,99999999999999E15"},
        {"SmallestNormalExtended", kSmallestNormal, "3,36210314311209E-4932"},
        {"LongestText", -kSmallestNormal * 1.5L, "-5,04315471466814E-4932"},
        {"LargestExtended", kLargest, "1,18973149535723E4932"},
        {"DenormalIsZero", kSmallestNormal / 2, "0"},
        {"NegativeDenormalIsZero", -kSmallestNormal / 4, "0"},
        {"ExtendedNotDouble", 1.0L / 3, "0,333333333333333"},
    }),
    RowName);

// Exercises the same three layouts with '.': fixed with a fraction, fixed below 0.001, and
// scientific, where sixteen digits are cut to fifteen and round up to ...346.
TEST(FormatDecimalWithFullStop, WritesTheMarkInEachLayout) {
    const ScopedDecimalMark mark('.');
    EXPECT_EQ(FormatDecimal(12.35), "12.35");
    EXPECT_EQ(FormatDecimal(0.00012345), "0.00012345");
    EXPECT_EQ(FormatDecimal(1234567890123456.0), "1.23456789012346E15");
}

}  // namespace
