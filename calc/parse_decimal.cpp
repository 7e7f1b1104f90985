#include <cfenv>
#include <cmath>
#include <cstdint>
#include <optional>

#include <xmmintrin.h>

#include "calc/number_text.h"
#include "calc/power_of_ten.h"
#include "platform/exceptions.h"

namespace {

// A reading's own arithmetic (inexact digits, underflow, the overflow of a text too large) must
// not show in the caller's flags, and flags the caller had raised must survive it: a caller
// that tests its flags later sees exactly its own operations.
//
// All of the reading's arithmetic is long double, done by the x87 unit, so the flags it can
// add are the x87 flags not already raised in either unit. Reading the status words directly
// and clearing with fnclex avoids fetestexcept/feclearexcept, which cost more than a short
// reading itself (feclearexcept rewrites the whole x87 environment).
class CallerFpFlagsKept {
public:
    CallerFpFlagsKept() : before_(X87Flags() | SseFlags()) {}
    ~CallerFpFlagsKept() {
        const unsigned added = X87Flags() & ~before_;
        if (added == 0) return;
        if (before_ == 0) {
            asm volatile("fnclex");
        } else {
            std::feclearexcept(static_cast<int>(added));
        }
    }
    CallerFpFlagsKept(const CallerFpFlagsKept&) = delete;
    CallerFpFlagsKept& operator=(const CallerFpFlagsKept&) = delete;

private:
    static unsigned X87Flags() {
        unsigned short status;
        asm volatile("fnstsw %0" : "=am"(status));
        return status & FE_ALL_EXCEPT;
    }
    static unsigned SseFlags() { return _mm_getcsr() & FE_ALL_EXCEPT; }

    const unsigned before_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// accumulator <- accumulator * 10 + digit, each step rounded to extended precision. For the
// first 19 digits the accumulator stays below 2^64, where every such step is exact in extended
// precision too: a whole number gives the same values faster.
class DigitAccumulator {
public:
    void Add(int digit) {
        if (count_ < kExactDigits) {
            whole_ = whole_ * 10 + static_cast<std::uint64_t>(digit);
            ++count_;
        } else {
            if (count_ == kExactDigits) {
                extended_ = static_cast<long double>(whole_);
                ++count_;
            }
            extended_ = extended_ * 10 + digit;
        }
    }
    long double Value() const {
        return count_ <= kExactDigits ? static_cast<long double>(whole_) : extended_;
    }

private:
    static constexpr int kExactDigits = 19;  // 10^19 - 1 < 2^64
    std::uint64_t whole_ = 0;
    long double extended_ = 0;
    int count_ = 0;
};

// Below this power the value is zero whatever the digits.
constexpr std::int64_t kPowerGivingZero = -5120;

// Out of line: a call that reads the text cannot be moved across the flag calls around it, so
// none of its arithmetic lands after the restoring of the flags.
[[gnu::noinline]] std::optional<long double> Read(const char* p, const char* const end, char mark) {
    while (p != end && *p == ' ') ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    DigitAccumulator digits;
    bool hasMantissa = false;
    for (; p != end && IsDigit(*p); ++p) {
        digits.Add(*p - '0');
        hasMantissa = true;
    }
    std::int64_t fractionDigits = 0;
    if (p != end && *p == mark) {
        hasMantissa = true;
        for (++p; p != end && IsDigit(*p); ++p) {
            digits.Add(*p - '0');
            ++fractionDigits;
        }
    }
    if (!hasMantissa) return std::nullopt;

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        // The digit that brings the exponent to 500 or more is its last; one more digit is left
        // unread and makes the text invalid below, so the exponent never exceeds 4999.
        for (; p != end && IsDigit(*p) && exponent < 500; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }

    while (p != end && *p == ' ') ++p;
    const long double value = digits.Value();
    if (p != end || std::isinf(value)) return std::nullopt;

    const std::int64_t power = exponent - fractionDigits;
    const long double magnitude =
        power <= kPowerGivingZero ? 0.0L : ScaleByPowerOfTen(value, static_cast<int>(power));
    if (std::isinf(magnitude)) return std::nullopt;
    return negative ? -magnitude : magnitude;
}

}  // namespace

long double ParseDecimal(const std::string& text) {
    std::optional<long double> value;
    {
        const CallerFpFlagsKept flagsKept;
        value = Read(text.data(), text.data() + text.size(), DecimalMark);
    }
    if (!value) throw EConvertError("'" + text + "' is not a valid floating point value");
    return *value;
}
