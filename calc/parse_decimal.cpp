#include <cstdint>
#include <optional>

#include "calc/extended.h"
#include "calc/extended_carrier.h"
#include "calc/extended_digit_step.h"
#include "calc/number_text.h"
#include "calc/power_of_ten.h"
#include "platform/exceptions.h"

namespace {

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
                extended_ = ExtendedFromUint64(whole_);
                ++count_;
            }
            extended_ = TimesTenPlusDigit(extended_, static_cast<unsigned>(digit));
        }
    }
    Extended Value() const {
        return count_ <= kExactDigits ? ExtendedFromUint64(whole_) : extended_;
    }

private:
    static constexpr int kExactDigits = 19;  // 10^19 - 1 < 2^64
    std::uint64_t whole_ = 0;
    Extended extended_{};
    int count_ = 0;
};

// Below this power the value is zero whatever the digits.
constexpr std::int64_t kPowerGivingZero = -5120;

std::optional<Extended> Read(const char* p, const char* const end, char mark) {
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
    const Extended value = digits.Value();
    if (p != end || IsInfinite(value)) return std::nullopt;

    const std::int64_t power = exponent - fractionDigits;
    unsigned ignored = 0;
    const Extended magnitude = power <= kPowerGivingZero
                                   ? Extended{}
                                   : ScaleByPowerOfTen(value, static_cast<int>(power), ignored);
    if (IsInfinite(magnitude)) return std::nullopt;
    return negative ? Negated(magnitude) : magnitude;
}

}  // namespace

long double ParseDecimal(const std::string& text) {
    // The reading's arithmetic raises its conditions in its own flags, never in the caller's.
    const std::optional<Extended> value = Read(text.data(), text.data() + text.size(), DecimalMark);
    if (!value) throw EConvertError("'" + text + "' is not a valid floating point value");
    return ToCarrier(*value);
}
