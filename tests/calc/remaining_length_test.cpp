#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/entry_text.h"
#include "calc/narrowing.h"
#include "calc/number_text.h"
#include "calc/remaining_length.h"
#include "platform/exceptions.h"
#include "tests/calc/carried.h"
#include "tests/support/row_name.h"
#include "tests/support/scoped_decimal_mark.h"

namespace {

// An entry as the calculation reads it: the first full stop as the mark, then the number
// narrowed to single precision.
float ReadEntry(const std::string& typed) {
    return NearestSingle(ParseDecimal(FirstFullStopAsDecimalMark(typed)));
}

struct RollRow {
    const char* name;
    const char* outer;
    const char* inner;
    const char* thickness;
    float lengthMm;
    const char* metres;
};

class RemainingLength : public testing::TestWithParam<RollRow> {
    ScopedDecimalMark mark_{','};
};

TEST_P(RemainingLength, MatchesTheWorkedExample) {
    const RollRow& row = GetParam();
    const float lengthMm = ComputeRemainingLengthMm(ReadEntry(row.outer), ReadEntry(row.inner),
                                                    ReadEntry(row.thickness));
    EXPECT_EQ(lengthMm, row.lengthMm);
    // EXPECT_EQ takes -0 for 0: the sign is checked on its own.
    EXPECT_EQ(std::signbit(lengthMm), std::signbit(row.lengthMm));
    EXPECT_EQ(FormatRemainingMetres(lengthMm), row.metres);
}

// The tie rows (73.005, 275.535, 269.255 and 365.025 m in decimal arithmetic) go the way the
// last bits of the extended steps decide.
INSTANTIATE_TEST_SUITE_P(
    Rolls, RemainingLength,
    testing::ValuesIn(std::vector<RollRow>{
        {"HalfMillimetre", "1000", "100", "0.5", 1554300.0f, "1554,3"},
        {"ThicknessNotExactInSingle", "600", "76", "0.3", 926886.125f, "926,89"},
        {"AllFractional", "500.5", "76.2", "0.05", 3841692.75f, "3841,69"},
        {"InnerLargerIsNegative", "76", "600", "0.3", -926886.125f, "-926,89"},
        {"TieJustBelow", "230", "80", "0.5", 73005.0f, "73"},
        {"TieJustAbove", "200", "70", "0.1", 275535.0f, "275,54"},
        {"TieJustBelowAgain", "420", "70", "0.5", 269255.0f, "269,25"},
        {"BelowHalfHundredth", "1", "0", "1", 0.785000026226043701171875f, "0"},
        {"EqualDiameters", "100", "100", "5", 0.0f, "0"},
        {"EqualDiametersNegativeThickness", "100", "100", "-5", -0.0f, "0"},
        {"HugeRoll", "10000000000", "0", "1", 78500002100974452736.0f, "7,85000021009744E16"},
        {"ExtendedThousandthKeepsTieBelow", "230", "80", "0.1", 365025.0f, "365,02"},
    }),
    RowName);

template <typename Error>
void ExpectLengthError(const char* outer, const char* inner, const char* thickness) {
    const ScopedDecimalMark mark(',');
    SCOPED_TRACE(std::string(outer) + " / " + inner + " / " + thickness);
    const float d = ReadEntry(outer);
    const float i = ReadEntry(inner);
    const float t = ReadEntry(thickness);
    EXPECT_THROW(ComputeRemainingLengthMm(d, i, t), Error);
}

TEST(RemainingLengthErrors, ZeroThicknessDividesByZero) {
    ExpectLengthError<EZeroDivide>("1000", "100", "0");
    ExpectLengthError<EZeroDivide>("1000", "100", "-0");
    ExpectLengthError<EZeroDivide>("1000", "100", "1e-46");  // zero once in single precision
}

TEST(RemainingLengthErrors, ZeroOverZeroIsInvalid) {
    ExpectLengthError<EInvalidOp>("100", "100", "0");
    ExpectLengthError<EInvalidOp>("100", "-100", "0");
}

TEST(RemainingLengthErrors, QuotientBeyondSingleOverflows) {
    ExpectLengthError<EOverflow>("1000", "0", "1e-40");  // a denormal thickness
}

TEST(RemainingLengthErrors, ClearsFlagsBetweenCalculations) {
    const ScopedDecimalMark mark(',');
    EXPECT_THROW(ComputeRemainingLengthMm(1000, 0, 1e-40f), EOverflow);
    EXPECT_EQ(ComputeRemainingLengthMm(1000, 100, 0.5f), 1554300.0f);
}

TEST(RemainingLengthErrors, HundredthsBeyondSigned64BitAreInvalid) {
    const ScopedDecimalMark mark(',');
    const float lengthMm = ComputeRemainingLengthMm(ReadEntry("12000000000"), 0, 1);
    EXPECT_THROW(FormatRemainingMetres(lengthMm), EInvalidOp);
    // 2^63 * 10 mm is the first length whose hundredths of a metre do not fit.
    const float firstTooLong = 92233720368547758080.0f;
    EXPECT_THROW(FormatRemainingMetres(firstTooLong), EInvalidOp);
    EXPECT_EQ(FormatRemainingMetres(std::nextafter(firstTooLong, 0.0f)), "9,22337115724547E16");
}

// Every failure while reading the entries ends the reading; the caller answers them all alike.
TEST(ReadingErrors, BadTextOrValueBeyondSingle) {
    const ScopedDecimalMark mark(',');
    EXPECT_THROW(ReadEntry("1e39"), EOverflow);
    EXPECT_THROW(ReadEntry("-1e39"), EOverflow);
    EXPECT_THROW(ReadEntry(""), EConvertError);
    EXPECT_THROW(ReadEntry("1.2.3"), EConvertError);
    EXPECT_EQ(ReadEntry("."), 0.0f);
}

struct NarrowRow {
    const char* name;
    long double value;
    float expected;
};

class NarrowEntry : public testing::TestWithParam<NarrowRow> {};

TEST_P(NarrowEntry, RoundsOnceToSingle) {
    const float narrowed = NearestSingle(GetParam().value);
    EXPECT_EQ(narrowed, GetParam().expected);
    EXPECT_EQ(std::signbit(narrowed), std::signbit(GetParam().expected));
}

constexpr float kLargestSingle = std::numeric_limits<float>::max();
// 2^128 - 2^103 is the midpoint between the largest single and 2^128: it and everything above
// round to infinity.
constexpr long double kSingleOverflowThreshold = 0x1p128L - 0x1p103L;

INSTANTIATE_TEST_SUITE_P(Values, NarrowEntry,
                         testing::ValuesIn(std::vector<NarrowRow>{
                             {"Exact", 12.5L, 12.5f},
                             {"Nearest", 0.3L, 0.300000011920928955078125f},
                             // Just above a single midpoint: rounding through double first would
                             // land on the tie and go to even, down.
                             {"NoDoubleRounding", 1.0L + 0x1p-24L + 0x1p-60L, 1.0f + 0x1p-23f},
                             {"TieToEven", 1.0L + 0x1p-24L, 1.0f},
                             {"LargestSingle", kLargestSingle, kLargestSingle},
                             {"JustBelowOverflow", ExtendedBelow(kSingleOverflowThreshold),
                              kLargestSingle},
                             {"DenormalSingle", 1e-40L, 1e-40f},
                             {"TooSmallIsZero", 1e-46L, 0.0f},
                             {"NegativeTooSmallIsNegativeZero", -1e-46L, -0.0f},
                         }),
                         RowName);

TEST(NarrowEntryErrors, BeyondSingleRangeOverflows) {
    const long double values[] = {kSingleOverflowThreshold, -kSingleOverflowThreshold, 1e39L,
                                  1e4932L};
    for (const long double value : values) {
        SCOPED_TRACE(static_cast<double>(value));
        EXPECT_THROW(NearestSingle(value), EOverflow);
    }
}

}  // namespace
