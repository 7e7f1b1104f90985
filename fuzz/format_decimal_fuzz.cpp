// Fuzzes FormatDecimal with doubles, with any extended value, and with doubles nearest to short
// decimals: the text has at most 23 characters and the general layout, reads back through
// ParseDecimal within half a unit in the 15th significant digit, and a decimal of at most 15
// digits comes back as itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/number_text.h"
#include "fuzz/general_format.h"

namespace {

[[noreturn]] void Fail(const char* what, long double value, const std::string& text) {
    std::fprintf(stderr, "property broken: %s: %.21Lg gave \"%s\" (mark '%c')\n", what, value,
                 text.c_str(), DecimalMark);
    std::abort();
}

long double FromDouble(FuzzedDataProvider& input) {
    const std::uint64_t bits = input.ConsumeIntegral<std::uint64_t>();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Any value of the 80-bit format, with the integer bit the exponent calls for (the x87 treats
// the other patterns as invalid operands).
long double FromExtended(FuzzedDataProvider& input) {
    std::uint64_t significand = input.ConsumeIntegral<std::uint64_t>();
    const std::uint16_t signAndExponent = input.ConsumeIntegral<std::uint16_t>();
    const std::uint64_t integerBit = std::uint64_t{1} << 63;
    significand =
        (signAndExponent & 0x7fff) != 0 ? significand | integerBit : significand & ~integerBit;
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof bytes);
    return value;
}

// The decimal exponent E of |value|, 10^(E-1) <= |value| < 10^E, from glibc's exact printing.
int DecimalExponent(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.25Le", std::fabs(value));
    return std::atoi(std::strchr(text, 'e') + 1) + 1;
}

void CheckReadBack(long double value, const std::string& text) {
    long double back = 0;
    try {
        back = ParseDecimal(text);
    } catch (const std::exception&) {
        Fail("text does not read back", value, text);
    }
    // Half a unit in the 15th digit, plus the 18-digit intermediate's rounding and a few units
    // in the last place of the extended format for the scaling and for the reading itself.
    const int e = DecimalExponent(value);
    const long double limit = 0.5L + 1e-3L + 32 * (LDBL_EPSILON / 2) * 1e15L;
    // 10^(15-E) in two factors, so that neither overflows nor underflows at the range's ends.
    const int half = (15 - e) / 2;
    const long double units =
        std::fabs((back - value) * std::pow(10.0L, half)) * std::pow(10.0L, 15 - e - half);
    if (!(units <= limit))
        Fail("read back more than half a unit in the 15th digit off", value, text);
}

void CheckText(long double value, const std::string& text) {
    if (text.size() > 23) Fail("longer than 23 characters", value, text);
    if (std::isnan(value)) {
        if (text != "NAN") Fail("not-a-number", value, text);
        return;
    }
    if (std::isinf(value)) {
        if (text != (value < 0 ? "-INF" : "INF")) Fail("infinity", value, text);
        return;
    }
    if (std::fabs(value) < LDBL_MIN) {
        if (text != "0") Fail("zero or below the smallest normal", value, text);
        return;
    }
    const std::optional<GeneralNumber> number = ReadLayout(text, DecimalMark);
    if (!number || number->digits.front() == '0' || number->digits.size() > 15 ||
        number->negative != std::signbit(value) || LayOut(*number, DecimalMark) != text)
        Fail("not in the general layout", value, text);
    CheckReadBack(value, text);
}

// A decimal of 1 to 15 digits within the normal double range goes in as its nearest double.
void CheckShortDecimal(FuzzedDataProvider& input) {
    GeneralNumber number;
    number.negative = input.ConsumeBool();
    number.exponent = input.ConsumeIntegralInRange(-306, 309);
    const int count = input.ConsumeIntegralInRange(1, 15);
    number.digits += static_cast<char>('0' + input.ConsumeIntegralInRange(1, 9));
    for (int i = 1; i < count; ++i)
        number.digits += static_cast<char>('0' + input.ConsumeIntegralInRange(0, 9));
    number.digits.resize(number.digits.find_last_not_of('0') + 1);

    const std::string c =
        (number.negative ? "-0." : "0.") + number.digits + "e" + std::to_string(number.exponent);
    const double value = std::strtod(c.c_str(), nullptr);
    if (std::isinf(value)) return;
    const std::string text = FormatDecimal(value);
    if (text != LayOut(number, DecimalMark)) Fail("a short decimal did not come back", value, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    DecimalMark = input.ConsumeBool() ? '.' : ',';
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0: {
            const long double value = FromDouble(input);
            CheckText(value, FormatDecimal(value));
            break;
        }
        case 1: {
            const long double value = FromExtended(input);
            CheckText(value, FormatDecimal(value));
            break;
        }
        default:
            CheckShortDecimal(input);
    }
    return 0;
}
