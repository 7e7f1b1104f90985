/*
 * Checks RoundToDigit, which rounds a double to a multiple of 10^digit with ties to even, together
 * with how FormatDecimal writes the rounded value when the decimal mark is a comma. The table rows
 * compare written texts. The plain tests compare the exact double returned, cover digits other
 * than hundredths, and expect EInvalidOp with its message once the scaled value leaves the signed
 * 64-bit range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/number_text.h"
#include "platform/exceptions.h"
#include "tests/support/row_name.h"
#include "tests/support/scoped_decimal_mark.h"

namespace {

// name labels the instantiated case, value is the input double, and text is the expected output
// with ',' as the mark.
struct HundredthsRow {
    const char* name;
    double value;
    const char* text;
};

// Each case holds a comma mark for the fixture's lifetime, so the expected texts do not depend on
// the machine's locale.
class RoundToHundredths : public testing::TestWithParam<HundredthsRow> {
    ScopedDecimalMark mark_{','};
};

// Digit -2 means hundredths: the value is rounded to a multiple of 0.01 and then written.
TEST_P(RoundToHundredths, WritesTheRoundedValue) {
    EXPECT_EQ(FormatDecimal(RoundToDigit(GetParam().value, -2)), GetParam().text);
}

// The values are the doubles nearest to the numbers shown; which way a value near a half goes
// depends on the quotient staying in extended precision.
INSTANTIATE_TEST_SUITE_P(Values, RoundToHundredths,
                         testing::ValuesIn(std::vector<HundredthsRow>{
                             {"AboveHalfUp", 12.345, "12,35"},
                             {"AboveHalfUpAgain", 12.355, "12,36"},
                             {"BelowHalfDown", 2.675, "2,67"},
                             {"ExtendedQuotientStaysBelowHalf", 0.375, "0,37"},
                             {"EighthDown", 0.125, "0,12"},
                             {"FifteenThousandthsDown", 0.015, "0,01"},
                             {"TwentyFiveThousandthsUp", 0.025, "0,03"},
                             {"ExactHalfOfTheFactorToEven", 0.005, "0"},
                             {"JustBelowOneAndHalfHundredth", 1.005, "1"},
                             {"NegativeAwayFromZero", -12.345, "-12,35"},
                             {"NegativeSmallToZero", -0.004, "0"},
                             {"ResultNotTheNearestDouble", 7.85398, "7,85"},
                             {"NearTheLargestThatFits", 92233720368547744.0, "9,22337203685477E16"},
                         }),
                         RowName);

TEST(RoundToDigit, ResultIsTheFactorMultipleRoundedOnce) {
    // 785 times the double just above 0.01 is 7.85000000000000016..., which rounds to the
    // double above 7.85, not to the one nearest 7.85.
    EXPECT_EQ(RoundToDigit(7.85398, -2), std::nextafter(7.85, 8.0));
    // The double nearest 0.005 rounds to zero, the numeric counterpart of the
    // ExactHalfOfTheFactorToEven row.
    EXPECT_EQ(RoundToDigit(0.005, -2), 0.0);
}

TEST(RoundToDigit, OtherDigitsRoundTiesToEven) {
    const struct {
        double value;
        int digit;
        double expected;
    } rows[] = {
        {1250, 2, 1200}, {1350, 2, 1400}, {2.5, 0, 2},         {3.5, 0, 4},
        {-2.5, 0, -2},   {7, 1, 10},      {123456, 3, 123000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + " to digit " + std::to_string(row.digit));
        EXPECT_EQ(RoundToDigit(row.value, row.digit), row.expected);
    }
}

// At hundredths, 1e17 becomes 1e19, which is beyond 2^63 - 1 (about 9.22e18). 92233720368547760
// becomes about 9.2233720368547760e18, just over 2^63, while the table's 92233720368547744 still
// fits. Infinity and NaN fail as well.
TEST(RoundToDigit, QuotientOutsideSignedRangeIsInvalid) {
    const double values[] = {1e17, -1e17, 92233720368547760.0,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double value : values) {
        SCOPED_TRACE(value);
        // try and catch are used instead of EXPECT_THROW so that the message can be checked too;
        // ADD_FAILURE reports a call that returned normally.
        try {
            RoundToDigit(value, -2);
            ADD_FAILURE() << "rounded without error";
        } catch (const EInvalidOp& error) {
            EXPECT_EQ(error.Message(), "Invalid floating point operation");
        }
    }
}

}  // namespace
