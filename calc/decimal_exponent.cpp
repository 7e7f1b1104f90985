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
// (at most about 32830 bits), on the stack. Words at and above size_ are never read.
class BigNatural {
public:
    explicit BigNatural(std::uint64_t value) : size_(value != 0 ? 1 : 0) { words_[0] = value; }

    void MultiplyByPowerOfFive(int count) {
        constexpr std::uint64_t kFiveToThe27 = 7450580596923828125;  // the largest in 64 bits
        for (; count >= 27; count -= 27) MultiplyBy(kFiveToThe27);
        std::uint64_t rest = 1;
        for (; count > 0; --count) rest *= 5;
        MultiplyBy(rest);
    }

    void ShiftLeft(int bits) {
        if (size_ == 0) return;
        const int wordShift = bits / 64;
        const int bitShift = bits % 64;
        if (bitShift != 0) {
            std::uint64_t carry = 0;
            for (int i = 0; i < size_; ++i) {
                const std::uint64_t word = words_[i];
                words_[i] = (word << bitShift) | carry;
                carry = word >> (64 - bitShift);
            }
            if (carry != 0) words_[size_++] = carry;
        }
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
    __extension__ using Wide = unsigned __int128;

    void MultiplyBy(std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const Wide product = Wide{words_[i]} * factor + carry;
            words_[i] = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0) words_[size_++] = carry;
    }

    std::array<std::uint64_t, 520> words_;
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
