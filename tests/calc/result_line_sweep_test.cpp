// The result line's promise: a length rounded to hundredths and written reads back as exactly
// those hundredths, for every hundredth up to 200 000 and for random magnitudes below 10^13.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "calc/number_text.h"
#include "tests/support/scoped_decimal_mark.h"

namespace {

// Under an emulator (the cross build's tests) a tenth of each, set by tests/calc/CMakeLists.txt.
constexpr std::int64_t kLastHundredth = MOTVELA_SWEEP_LAST_HUNDREDTH;
constexpr int kRandomValues = MOTVELA_SWEEP_RANDOM_VALUES;

// The text's value in hundredths, read digit by digit in integers: "-12,3" -> -1230. Nothing
// for a text with more than two decimals, an exponent or anything else.
std::optional<std::int64_t> Hundredths(const std::string& text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::int64_t whole = 0;
    int digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        whole = whole * 10 + (text[i] - '0');
    }
    if (digits == 0) return std::nullopt;
    int decimals = 0;
    if (i < text.size() && text[i] == ',') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++decimals) {
            whole = whole * 10 + (text[i] - '0');
        }
        if (decimals == 0 || decimals > 2) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    for (; decimals < 2; ++decimals) whole *= 10;
    return negative ? -whole : whole;
}

std::string ResultText(double metres) { return FormatDecimal(RoundToDigit(metres, -2)); }

TEST(ResultLineSweep, EveryHundredthUpTo200000ReadsBackAsItself) {
    const ScopedDecimalMark mark(',');
    std::int64_t wrong = 0;
    std::string first;
    for (std::int64_t n = 0; n <= kLastHundredth; ++n) {
        const std::string text = ResultText(static_cast<double>(n) / 100);
        if (Hundredths(text) != n && wrong++ == 0) first = std::to_string(n) + " -> " + text;
    }
    EXPECT_EQ(wrong, 0) << "first: " << first;
}

// The count of hundredths comes from the rounded value itself (|result| * 100 < 10^15 stays
// within a quarter of an integer in double precision), and it must be x to the nearest hundredth.
TEST(ResultLineSweep, RandomMagnitudesReadBackAsTheirHundredths) {
    const ScopedDecimalMark mark(',');
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> decade(-3.0, 13.0);
    int wrong = 0;
    std::string first;
    for (int i = 0; i < kRandomValues; ++i) {
        const double magnitude = std::pow(10.0, decade(random));
        const double x = random() & 1 ? -magnitude : magnitude;
        const double rounded = RoundToDigit(x, -2);
        const auto expected = static_cast<std::int64_t>(std::llround(rounded * 100));
        const std::string text = FormatDecimal(rounded);
        const bool nearest = std::fabs(static_cast<double>(expected) / 100 - x) <=
                             0.005000001 + std::fabs(x) * 0x1p-50;
        if ((Hundredths(text) != expected || !nearest) && wrong++ == 0) {
            first = std::to_string(x) + " -> " + text;
        }
    }
    EXPECT_EQ(wrong, 0) << "first: " << first;
}

}  // namespace
