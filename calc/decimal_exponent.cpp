#include "calc/decimal_exponent.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "calc/power_of_ten.h"

namespace {

// magnitude == significand * 2^exponent, exactly.
struct ExtendedParts {
    std::uint64_t significand;
    int exponent;
};

ExtendedParts SplitExtended(long double magnitude) {
    // x87 layout: the 64-bit significand with its explicit integer bit, then sign and exponent.
    unsigned char bytes[10];
    std::memcpy(bytes, &magnitude, sizeof bytes);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    return {significand, (signAndExponent & 0x7FFF) - 16383 - 63};
}

// floor(binaryExponent * log10(2)), with log10(2) to 40 bits: checked exact over the whole
// exponent range of the format.
int FloorLog10OfPowerOfTwo(int binaryExponent) {
    constexpr std::int64_t kLog10Of2Scaled = 330985980542;  // log10(2) * 2^40, rounded
    return static_cast<int>((binaryExponent * kLog10Of2Scaled) >> 40);
}

// A natural number large enough for M * 5^a * 2^s and 5^b * 2^t over the whole extended range
// (at most about 32830 bits), on the stack.
class BigNatural {
public:
    explicit BigNatural(std::uint64_t value) {
        words_[0] = static_cast<std::uint32_t>(value);
        words_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = words_[1] != 0 ? 2 : words_[0] != 0 ? 1 : 0;
    }

    void MultiplyByPowerOfFive(int count) {
        constexpr std::uint32_t kFiveToThe13 = 1220703125;  // the largest power of 5 in 32 bits
        for (; count >= 13; count -= 13) MultiplyBy(kFiveToThe13);
        std::uint32_t rest = 1;
        for (; count > 0; --count) rest *= 5;
        MultiplyBy(rest);
    }

    void ShiftLeft(int bits) {
        if (size_ == 0) return;
        const int wordShift = bits / 32;
        const int bitShift = bits % 32;
        std::uint32_t carry = 0;
        if (bitShift != 0) {
            for (int i = 0; i < size_; ++i) {
                const std::uint32_t word = words_[i];
                words_[i] = (word << bitShift) | carry;
                carry = word >> (32 - bitShift);
            }
        }
        if (carry != 0) words_[size_++] = carry;
        for (int i = size_ - 1; i >= 0; --i) words_[i + wordShift] = words_[i];
        for (int i = 0; i < wordShift; ++i) words_[i] = 0;
        size_ += wordShift;
    }

    friend bool operator>=(const BigNatural& a, const BigNatural& b) {
        if (a.size_ != b.size_) return a.size_ > b.size_;
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.words_[i] != b.words_[i]) return a.words_[i] > b.words_[i];
        }
        return true;
    }

private:
    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{words_[i]} * factor + carry;
            words_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) words_[size_++] = static_cast<std::uint32_t>(carry);
    }

    std::array<std::uint32_t, 1040> words_{};
    int size_;
};

// M * 2^e >= 10^n = 5^n * 2^n, with both sides brought to whole numbers.
bool ExactlyAtLeastPowerOfTen(ExtendedParts parts, int n) {
    BigNatural left(parts.significand);
    BigNatural right(1);
    if (n < 0) {
        left.MultiplyByPowerOfFive(-n);
    } else {
        right.MultiplyByPowerOfFive(n);
    }
    const int binaryShift = parts.exponent - n;
    if (binaryShift > 0) {
        left.ShiftLeft(binaryShift);
    } else {
        right.ShiftLeft(-binaryShift);
    }
    return left >= right;
}

bool AtLeastPowerOfTen(long double magnitude, int n) {
    const long double power = ScaleByPowerOfTen(1.0L, n);
    if (0 <= n && n <= 27) return magnitude >= power;  // 10^n itself: no rounding in `power`
    // `power` carries at most six roundings of 2^-64 each; outside this band the rounded
    // comparison cannot be wrong.
    if (magnitude >= power * (1 + 0x1p-59L)) return true;
    if (magnitude < power * (1 - 0x1p-59L)) return false;
    return ExactlyAtLeastPowerOfTen(SplitExtended(magnitude), n);
}

}  // namespace

int DecimalExponent(long double magnitude) {
    // 2^b <= magnitude < 2^(b+1) holds at most one power of ten, 10^(floor(b*log10 2) + 1).
    const ExtendedParts parts = SplitExtended(magnitude);
    const int candidate = FloorLog10OfPowerOfTwo(parts.exponent + 63) + 1;
    return AtLeastPowerOfTen(magnitude, candidate) ? candidate + 1 : candidate;
}
