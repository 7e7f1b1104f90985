/*
 * Checks ParseDecimal: texts it accepts and their exact values and signs, texts it rejects with
 * EConvertError and its message, closeness for powers beyond 10^27, rounding at every digit step
 * for long mantissas, nearest values for short ones, and that the caller's floating-point status
 * flags are left unchanged. Each test sets its own decimal mark through ScopedDecimalMark.
 * Expected values come from the extended software operations, which gives an independent path to
 * the same rounding.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "calc/extended.h"
#include "calc/number_text.h"
#include "platform/exceptions.h"
#include "tests/calc/carried.h"
#include "tests/calc/exact_decimal.h"
#include "tests/support/row_name.h"
#include "tests/support/scoped_decimal_mark.h"

namespace {

// The mark varies per row, so the same text can be valid under one mark and rejected under the
// other.
struct ValidRow {
    const char* name;
    char mark;
    std::string text;
    long double expected;
};

// A mantissa of 4100 digits with 200 of them after the mark and exponent -4999: the power is
// -5199, so the value is zero by rule although the digits alone are near 1e-900.
std::string HugeMantissaBelowPowerLimit() {
    return "1" + std::string(4099, '0') + "," + std::string(200, '0') + "E-4999";
}

class ParseDecimalReads : public testing::TestWithParam<ValidRow> {};

TEST_P(ParseDecimalReads, TheValue) {
    const ValidRow& row = GetParam();
    const ScopedDecimalMark mark(row.mark);
    const long double value = ParseDecimal(row.text);
    EXPECT_EQ(value, AsExtended(row.expected));
    // Equality treats -0 and +0 as the same, so the sign of zero is checked on its own.
    EXPECT_EQ(std::signbit(value), std::signbit(row.expected)) << "sign of zero";
}

// Per these rows, an exponent letter or sign with no digits counts as exponent zero, exponent
// leading zeros are ignored, and values far below the range become zero with the sign kept.
INSTANTIATE_TEST_SUITE_P(Texts, ParseDecimalReads,
                         testing::ValuesIn(std::vector<ValidRow>{
                             {"Plain", ',', "12,5", 12.5L},
                             {"BlanksAround", ',', " 12,5 ", 12.5L},
                             {"ManyBlanks", ',', "     7     ", 7.0L},
                             {"PlusSign", ',', "+12,5", 12.5L},
                             {"MinusSign", ',', "-0,5", -0.5L},
                             {"MarkFirst", ',', ",5", 0.5L},
                             {"MarkLast", ',', "5,", 5.0L},
                             {"MarkAloneIsZero", ',', ",", 0.0L},
                             {"SignedMarkAloneIsNegativeZero", ',', "-,", -0.0L},
                             {"MinusZeroIsNegativeZero", ',', "-0", -0.0L},
                             {"Exponent", ',', "1,5E3", 1500.0L},
                             {"NegativeExponentLowerCase", ',', "1,5e-3", 0.0015L},
                             {"ExponentLetterWithoutDigits", ',', "1E", 1.0L},
                             {"ExponentSignWithoutDigits", ',', "2e+", 2.0L},
                             {"ExponentLeadingZeros", ',', "25E-0000001", 2.5L},
                             {"LeadingZerosDoNotCountTowards500", ',', "1E-0004999", 0.0L},
                             {"BlanksAfterExponent", ',', "3E2  ", 300.0L},
                             {"TinyIsZero", ',', "1E-4999", 0.0L},
                             {"ZeroTimesLargestPower", ',', "0E4999", 0.0L},
                             {"NegativeTinyIsNegativeZero", ',', "-1E-4999", -0.0L},
                             {"PowerLimitGivesZero", ',', HugeMantissaBelowPowerLimit(), 0.0L},
                             {"LeadingZeros", ',', "00000000000000000000000000000012,5", 12.5L},
                             {"TwentyDigitsBelowTwoToThe64", ',', "12345678901234567891",
                              12345678901234567891.0L},
                             {"DigitsRoundedToTwoToThe64", ',', "18446744073709551617", 0x1p64L},
                             {"FullStopPlain", '.', "12.5", 12.5L},
                             {"FullStopMarkFirst", '.', ".5", 0.5L},
                             {"FullStopMarkAlone", '.', ".", 0.0L},
                             {"FullStopExponentWithFraction", '.', "1.5e-3", 0.0015L},
                         }),
                         RowName);

struct InvalidRow {
    const char* name;
    char mark;
    std::string text;
};

class ParseDecimalRejects : public testing::TestWithParam<InvalidRow> {};

TEST_P(ParseDecimalRejects, WithTheTextInTheMessage) {
    const InvalidRow& row = GetParam();
    const ScopedDecimalMark mark(row.mark);
    // Only EConvertError is caught, and its message must quote the text exactly as given, blanks
    // and NUL bytes included.
    try {
        ParseDecimal(row.text);
        ADD_FAILURE() << "read as a number";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'" + row.text + "' is not a valid floating point value");
    }
}

// Per these rows, a fifth significant exponent digit is rejected even with a leading zero or a
// zero mantissa, and so is any value past the largest extended.
INSTANTIATE_TEST_SUITE_P(Texts, ParseDecimalRejects,
                         testing::ValuesIn(std::vector<InvalidRow>{
                             {"Empty", ',', ""},
                             {"NulInsideKeptInTheMessage", ',', std::string{'1', '\0', '2'}},
                             {"AllBlanks", ',', "   "},
                             {"SignAlone", ',', "-"},
                             {"ExponentWithoutMantissa", ',', "E5"},
                             {"TwoMinusSigns", ',', "--5"},
                             {"PlusThenMinus", ',', "+-5"},
                             {"SignAfterBlankAfterSign", ',', "+ 5"},
                             {"BlankInside", ',', "1 2"},
                             {"TwoMarks", ',', "1,2,3"},
                             {"HexadecimalPrefix", ',', "0x10"},
                             {"Infinity", ',', "INF"},
                             {"TabBefore", ',', "\t5"},
                             {"NoBreakSpaceBefore", ',',
                              "\xC2\xA0"
                              "5"},
                             {"UnitAfter", ',', "12,5mm"},
                             {"TrailingSign", ',', "5-"},
                             {"TwoExponentSigns", ',', "1E+-3"},
                             {"MarkInExponent", ',', "1E2,5"},
                             {"FullStopWhenMarkIsComma", ',', "12.5"},
                             {"BlankKeptInMessage", ',', " 12.5"},
                             {"CommaWhenMarkIsFullStop", '.', "12,5"},
                             {"DigitAfterExponentReached500", ',', "1E5000"},
                             {"ExponentAbove500HasNoFifthDigit", ',', "1E05000"},
                             {"NegativeExponentHasNoFifthDigit", ',', "1E-5000"},
                             {"ZeroHasNoFifthExponentDigit", ',', "0E5000"},
                             {"OverflowJustAboveRange", ',', "1E4933"},
                             {"OverflowLargestExponent", ',', "1E4999"},
                             {"OverflowInTheDigits", ',', "1" + std::string(5000, '0')},
                         }),
                         RowName);

// A NUL byte inside the text makes it invalid like any other stray character.
TEST(ParseDecimalRejectsNul, InsideTheText) {
    const ScopedDecimalMark mark(',');
    // The length argument keeps the NUL inside the string rather than ending it at "5".
    EXPECT_THROW(ParseDecimal(std::string("5\0", 2)), EConvertError);
}

// Powers beyond 10^27 go through rounded factors: within a few units in the last place of the
// exact value, and never an overflow within the range.
TEST(ParseDecimalLargePowers, StayCloseToTheExactValue) {
    const ScopedDecimalMark mark(',');
    const struct {
        const char* text;
        long double exact;
    } rows[] = {
        {"1E0500", 1e500L},
        {"1E4932", 1e4932L},
        {"1,18973149535723E4932", 1.18973149535723e4932L},
        {"1E-4931", 1e-4931L},
        {"123456789E-300", 123456789e-300L},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const long double value = ParseDecimal(row.text);
        // A tolerance of 2^-60 allows about 8 units in the last place of a 64-bit significand,
        // whose unit near 1 is 2^-63.
        EXPECT_NEAR(static_cast<double>(value / row.exact), 1.0, 0x1p-60);
    }
}

TEST(ParseDecimalLargePowers, TooSmallBecomesDenormal) {
    const ScopedDecimalMark mark(',');
    // 1e-4940 is below the smallest normal extended, 3.36E-4932, so the result must be a nonzero
    // denormal, not zero and not a rejection.
    const long double value = ParseDecimal("1E-4940");
    EXPECT_EQ(std::fpclassify(value), FP_SUBNORMAL);
    EXPECT_NEAR(static_cast<double>(value / AsExtended(1e-4940L)), 1.0, 1e-15);
}

// The rule itself, one rounded extended step per digit, with no shortcut.
long double DigitByDigit(const std::string& digits) {
    // accumulator = accumulator × 10 + digit, with the multiply and the add each rounded in
    // extended; the flags are gathered but not checked.
    Extended accumulator{};
    unsigned flags = 0;
    for (const char c : digits) {
        const Extended shifted = Multiply(accumulator, ExtendedFromInt64(10), flags);
        accumulator = Add(shifted, ExtendedFromInt64(c - '0'), flags);
    }
    return ToCarrier(accumulator);
}

// From the 20th digit on the accumulation rounds at every step, in extended precision.
TEST(ParseDecimalLongMantissas, RoundEveryStepFromTheTwentiethDigit) {
    const ScopedDecimalMark mark(',');
    const std::string mantissas[] = {
        "12345678901234567890",
        "123456789012345678901",
        "99999999999999999999999",
        "18446744073709551615999",
        "123456789012345678901234567890123456789",
        "31415926535897932384626433832795028841971693993751",
    };
    for (const std::string& digits : mantissas) {
        SCOPED_TRACE(digits);
        EXPECT_EQ(ParseDecimal(digits), DigitByDigit(digits));
        // With the mark after the fifth digit, the expected value is the whole-digit result scaled
        // by 10^(5 − length), e.g. 10^-15 for the 20-digit text.
        const std::string withFraction = digits.substr(0, 5) + "," + digits.substr(5);
        EXPECT_EQ(ParseDecimal(withFraction),
                  ScaleCarried(DigitByDigit(digits), 5 - static_cast<int>(digits.size())));
    }
}

// With at most 19 significant digits and a power of ten within 10^27 the digits and the factor
// are exact, so the one rounded step gives the nearest value.
TEST(ParseDecimalShortTexts, ReadAsTheNearestValue) {
    const ScopedDecimalMark mark(',');
    // At most 19 digits always fit 64 bits, and the exponent is drawn so that exponent − fraction
    // stays within ±27; e.g. "12,345" has fraction 3, so the exponent falls in -24 to 30.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> digitCount(1, 19);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 2000; ++i) {
        std::string digits;
        const int count = digitCount(random);
        for (int d = 0; d < count; ++d) digits += static_cast<char>('0' + digit(random));
        const int markAt = std::uniform_int_distribution<int>(0, count)(random);
        const int fraction = count - markAt;
        const int exponent =
            std::uniform_int_distribution<int>(fraction - 27, fraction + 27)(random);
        const std::string mantissa = digits.substr(0, markAt) + "," + digits.substr(markAt);
        const std::string text = mantissa + "E" + std::to_string(exponent);
        SCOPED_TRACE(text);
        const Extended nearest =
            DecimalValue(std::stoull(digits), exponent - fraction, Rounding::kNearestEven);
        // ASSERT stops at the first wrong text, so the trace names just one.
        ASSERT_EQ(ParseDecimal(text), ToCarrier(nearest));
    }
}

// Neither inexact digits, nor underflow, nor the overflow of a rejected text may reach the
// caller, and what the caller had raised must still be there.
TEST(ParseDecimalFlags, LeavesTheCallerFlagsAsTheyWere) {
    const ScopedDecimalMark mark(',');
    const char* const texts[] = {"12,5", "0,1", "1E-4940", "1E4932", "1E4933", "abc"};
    // Four caller states: none, one flag, two flags together, and invalid.
    const int callerStates[] = {0, FE_DIVBYZERO, FE_OVERFLOW | FE_INEXACT, FE_INVALID};
    for (const char* text : texts) {
        for (const int callerFlags : callerStates) {
            SCOPED_TRACE(std::string(text) + " with caller flags " + std::to_string(callerFlags));
            // Cleared, then set to exactly the caller's flags, so the check after parsing sees
            // only what parsing left; "0,1" is inexact, "1E-4940" underflows, and "1E4933"
            // overflows before it is rejected.
            std::feclearexcept(FE_ALL_EXCEPT);
            std::feraiseexcept(callerFlags);
            try {
                ParseDecimal(text);
            } catch (const EConvertError&) {
            }
            EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), callerFlags);
        }
    }
    // Cleared so the last caller state does not leak into later tests.
    std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
