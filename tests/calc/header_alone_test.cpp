// Included first and alone: the public header of the number conversions must compile by itself.
#include "calc/number_text.h"

#include <gtest/gtest.h>

TEST(NumberTextHeader, DeclaresWorkingConversions) {
    const char previous = DecimalMark;
    DecimalMark = ',';
    EXPECT_EQ(FormatDecimal(ParseDecimal("0,3")), "0,3");
    EXPECT_EQ(RoundToDigit(0.375, -2), 0.37);
    EXPECT_EQ(ParseIntegerOrDefault(FormatInteger(-8), 0), -8);
    DecimalMark = previous;
}
