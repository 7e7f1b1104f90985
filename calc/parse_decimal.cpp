#include <cfenv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "calc/number_text.h"
#include "calc/power_of_ten.h"
#include "platform/exceptions.h"

namespace {

// A reading's own arithmetic (inexact digits, underflow, the overflow of a text too large) must
// not show in the caller's flags, and flags the caller had raised must survive it: a caller
// that tests its flags later sees exactly its own operations.
class CallerFpFlagsKept {
public:
    CallerFpFlagsKept() : before_(std::fetestexcept(FE_ALL_EXCEPT)) {}
    ~CallerFpFlagsKept() {
        const int added = std::fetestexcept(FE_ALL_EXCEPT) & ~before_;
        if (added != 0) std::feclearexcept(added);
    }
    CallerFpFlagsKept(const CallerFpFlagsKept&) = delete;
    CallerFpFlagsKept& operator=(const CallerFpFlagsKept&) = delete;

private:
    const int before_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Below this power the value is zero whatever the digits.
constexpr std::int64_t kPowerGivingZero = -5120;

// Out of line so that none of its arithmetic can be moved past the restoring of the flags.
[[gnu::noipa]] std::optional<long double> Read(const char* p, const char* const end, char mark) {
    while (p != end && *p == ' ') ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    bool hasMantissa = false;
    long double digits = 0;
    for (; p != end && IsDigit(*p); ++p) {
        digits = digits * 10 + (*p - '0');
        hasMantissa = true;
    }
    std::int64_t fractionDigits = 0;
    if (p != end && *p == mark) {
        hasMantissa = true;
        for (++p; p != end && IsDigit(*p); ++p) {
            digits = digits * 10 + (*p - '0');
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
        for (; p != end && IsDigit(*p) && exponent < 500; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negativeExponent) exponent = -exponent;
    }

    while (p != end && *p == ' ') ++p;
    if (p != end || std::isinf(digits)) return std::nullopt;

    const std::int64_t power = exponent - fractionDigits;
    const long double magnitude =
        power <= kPowerGivingZero ? 0.0L : ScaleByPowerOfTen(digits, static_cast<int>(power));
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
