// Fuzzes ParseDecimal: it accepts a text exactly when the grammar matcher here does (short of an
// overflow), its value agrees with strtold of the same digits within a few units in the last place
// of the extended format, a rejection carries the text in its message, and the caller's
// floating-point flags and control word come back as they were.
#include <fuzzer/FuzzedDataProvider.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/number_text.h"
#include "fuzz/decimal_grammar.h"
#include "platform/exceptions.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "property broken: %s for \"%s\" (mark '%c')\n", what, text.c_str(),
                 DecimalMark);
    std::abort();
}

std::uint16_t X87ControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

long double CRead(const DecimalParts& parts, std::int64_t powerShift) {
    DecimalParts shifted = parts;
    shifted.exponent -= powerShift;
    return std::strtold(shifted.CText().c_str(), nullptr);
}

enum class Outcome { Value, Overflow, Either };

// Whether the digits must read, must overflow, or lie so close to the largest extended value
// that the rounding of the scaling steps decides.
Outcome ExpectedOutcome(const DecimalParts& parts, long double tolerance) {
    // The digits alone are accumulated first, and a run of them beyond the range overflows.
    const std::size_t significant = parts.SignificantDigits();
    if (significant > 4933) return Outcome::Overflow;
    if (significant == 4933) return Outcome::Either;
    // Read 10^16 smaller so that strtold stays finite near the limit.
    constexpr long double kShift = 1e16L;
    const long double scaled = std::fabs(CRead(parts, 16));
    const long double limit = LDBL_MAX / kShift;
    if (scaled * (1 - tolerance) > limit) return Outcome::Overflow;
    if (scaled * (1 + tolerance) < limit) return Outcome::Value;
    return Outcome::Either;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    DecimalMark = input.ConsumeBool() ? '.' : ',';
    const int callerFlags = input.ConsumeBool() ? FE_INEXACT | FE_UNDERFLOW : 0;
    const std::string text = input.ConsumeRemainingBytesAsString();

    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(callerFlags);
    const std::uint16_t controlWord = X87ControlWord();
    bool accepted = false;
    long double value = 0;
    try {
        value = ParseDecimal(text);
        accepted = true;
    } catch (const EConvertError& error) {
        if (error.Message() != "'" + text + "' is not a valid floating point value")
            Fail("wrong message", text);
    }
    if (std::fetestexcept(FE_ALL_EXCEPT) != callerFlags) Fail("caller's flags changed", text);
    if (X87ControlWord() != controlWord) Fail("control word changed", text);

    const std::optional<DecimalParts> parts = MatchDecimal(text, DecimalMark);
    if (!parts) {
        if (accepted) Fail("accepted a text outside the grammar", text);
        return 0;
    }
    // Powers this far down give zero whatever the digits.
    if (parts->Power() <= -5120) {
        if (!accepted || value != 0 || std::signbit(value) != parts->negative)
            Fail("not the signed zero of a vanishing power", text);
        return 0;
    }

    // Each digit beyond the 19 that fit the significand exactly costs a rounded multiply and
    // add; the scaling costs up to three rounded steps with rounded powers of ten.
    const std::size_t inexactDigits =
        parts->SignificantDigits() > 19 ? parts->SignificantDigits() - 19 : 0;
    const long double tolerance =
        (8 + 2 * static_cast<long double>(inexactDigits)) * (LDBL_EPSILON / 2);
    switch (ExpectedOutcome(*parts, tolerance)) {
        case Outcome::Overflow:
            if (accepted) Fail("accepted a value beyond the extended range", text);
            return 0;
        case Outcome::Value:
            if (!accepted) Fail("rejected a text of the grammar", text);
            break;
        case Outcome::Either:
            if (!accepted) return 0;
            break;
    }

    const long double expected = CRead(*parts, 0);
    if (std::isinf(expected)) return 0;  // within the tolerance of the largest value
    if (std::signbit(value) != parts->negative) Fail("wrong sign", text);
    const long double error = std::fabs(value - expected);
    if (!(error <= tolerance * std::fabs(expected) + 2 * LDBL_TRUE_MIN))
        Fail("value differs from strtold", text);
    return 0;
}
