/*
 * Writes a long double as decimal text. The value is turned into the extended form and reduced to
 * at most 15 significant digits plus a decimal exponent. It is then laid out either in fixed
 * notation or as digits with an "E" exponent. ToDecimalDigits does all the rounding, once, from an
 * 18-digit integer; the two writers only copy its digits, so both layouts show the same digits.
 */
#include <charconv>
#include <cstdint>

#include "calc/decimal_exponent.h"
#include "calc/extended.h"
#include "calc/extended_carrier.h"
#include "calc/number_text.h"
#include "calc/power_of_ten.h"

namespace {

constexpr int kSignificantDigits = 15;
constexpr std::uint64_t kTenTo14 = 100'000'000'000'000;
constexpr std::uint64_t kTenTo15 = 1'000'000'000'000'000;
constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;

// The value as 0.d1...dk * 10^exponent, d1 never 0 and dk never 0.
struct DecimalDigits {
    char digits[kSignificantDigits];
    int count;
    int exponent;
};

DecimalDigits ToDecimalDigits(Extended magnitude) {
    int exponent = DecimalExponent(magnitude);
    // 18 digits first (to nearest, ties to even), then the 15-digit cut by the 16th digit
    // alone: the 17th and 18th digits must not push a 4 in the 16th up. Writing raises nothing.
    unsigned ignored = 0;
    const Extended scaled = ScaleByPowerOfTen(magnitude, 18 - exponent, ignored);
    auto eighteen = static_cast<std::uint64_t>(ToInt64(scaled, ignored));
    // Rounding to 18 digits can carry up to 10^18. It is then kept as 10^17 with the exponent
    // raised, so it still has 18 digits.
    if (eighteen == kTenTo18) {
        eighteen = kTenTo17;
        ++exponent;
    }
    std::uint64_t fifteen = eighteen / 1000;
    // Worked: 999999999999999875 cuts to 999999999999999 with 16th digit 8. The increment reaches
    // 10^15, which becomes 10^14 with exponent 16, printed as "1E15".
    if (eighteen / 100 % 10 >= 5) ++fifteen;
    if (fifteen == kTenTo15) {
        fifteen = kTenTo14;
        ++exponent;
    }

    DecimalDigits result{};
    result.exponent = exponent;
    for (int i = kSignificantDigits - 1; i >= 0; --i) {
        result.digits[i] = static_cast<char>('0' + fifteen % 10);
        fifteen /= 10;
    }
    result.count = kSignificantDigits;
    while (result.digits[result.count - 1] == '0') --result.count;
    return result;
}

char* Append(char* out, const char* digits, int count) {
    for (int i = 0; i < count; ++i) *out++ = digits[i];
    return out;
}

char* AppendZeros(char* out, int count) {
    for (int i = 0; i < count; ++i) *out++ = '0';
    return out;
}

char* WriteScientific(char* out, const DecimalDigits& d) {
    *out++ = d.digits[0];
    if (d.count > 1) {
        *out++ = DecimalMark;
        out = Append(out, d.digits + 1, d.count - 1);
    }
    *out++ = 'E';
    // The digits were counted as 0.d1..., so the d1.d2... layout needs one less. 1234567890123456
    // has exponent 16 and prints "E15". Five characters hold "-4932".
    return std::to_chars(out, out + 5, d.exponent - 1).ptr;
}

char* WriteFixed(char* out, const DecimalDigits& d) {
    if (d.exponent <= 0) {
        *out++ = '0';
        *out++ = DecimalMark;
        // For 0.0001 the digits are "1" with exponent -3, so three zeros follow "0,".
        out = AppendZeros(out, -d.exponent);
        return Append(out, d.digits, d.count);
    }
    if (d.count <= d.exponent) {
        out = Append(out, d.digits, d.count);
        // For 100 the digits are "1" with exponent 3, so two zeros are appended.
        return AppendZeros(out, d.exponent - d.count);
    }
    out = Append(out, d.digits, d.exponent);
    *out++ = DecimalMark;
    return Append(out, d.digits + d.exponent, d.count - d.exponent);
}

}  // namespace

std::string FormatDecimal(long double value) {
    const Extended x = FromCarrier(value);
    if (IsNan(x)) return "NAN";
    if (IsInfinite(x)) return IsNegative(x) ? "-INF" : "INF";
    const Extended magnitude = Magnitude(x);
    // A denormal shares the zero exponent field, so it prints "0" as well. So does -0, without a
    // sign.
    if ((magnitude.signExponent & 0x7FFF) == 0) return "0";  // zero or below the smallest normal

    const DecimalDigits d = ToDecimalDigits(magnitude);
    // Longest: "-" 15 digits, mark, "E-4932".
    char text[23];
    char* out = text;
    if (IsNegative(x)) *out++ = '-';
    // Fixed notation covers 10^-4 up to just below 10^15. It therefore shows at most 15 integer
    // digits or three zeros after the mark.
    const bool scientific = d.exponent > 15 || d.exponent < -3;
    out = scientific ? WriteScientific(out, d) : WriteFixed(out, d);
    return std::string(text, out);
}
