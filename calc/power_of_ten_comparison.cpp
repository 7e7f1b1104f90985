#include "calc/power_of_ten_comparison.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

namespace {

__extension__ using Wide = unsigned __int128;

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

// The 256-bit product of a 192-bit number and a 64-bit one, least significant word first.
std::array<std::uint64_t, 4> Times(const std::array<std::uint64_t, 3>& a, std::uint64_t b) {
    std::array<std::uint64_t, 4> product{};
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const Wide part = Wide{a[i]} * b + carry;
        product[i] = static_cast<std::uint64_t>(part);
        carry = static_cast<std::uint64_t>(part >> 64);
    }
    product[3] = carry;
    return product;
}

// 5^count, at most 4951, as words * 2^exponent with the top bit of the 192-bit `words` set
// (least significant word first): never above the true value, and below it by at most `error`
// units of the last bit.
struct TruncatedPowerOfFive {
    std::array<std::uint64_t, 3> words;
    int exponent;
    std::uint64_t error;
};

TruncatedPowerOfFive PowerOfFiveFrom192Bits(int count) {
    TruncatedPowerOfFive power{{0, 0, std::uint64_t{1} << 63}, -191, 0};
    int cuts = 0;
    while (count > 0) {
        const int step = std::min(count, 27);
        count -= step;
        std::uint64_t factor = 1;
        for (int i = 0; i < step; ++i) factor *= 5;
        const std::array<std::uint64_t, 4> product = Times(power.words, factor);
        // product[3] is at least 5 * 2^191 / 2^192: never zero.
        const int shift = std::countl_zero(product[3]);
        for (std::size_t i = 3; i > 0; --i) {
            power.words[i - 1] =
                shift == 0 ? product[i] : (product[i] << shift) | (product[i - 1] >> (64 - shift));
        }
        if ((product[0] << shift) != 0) ++cuts;
        power.exponent += 64 - shift;
    }
    // Each cut loses less than one unit of a value of at least 2^191, a relative 2^-191, and
    // the value is below 2^192: after c cuts it is short by less than 2c units (and a little).
    power.error = cuts == 0 ? 0 : 2 * static_cast<std::uint64_t>(cuts) + 1;
    return power;
}

// Whether the 192-bit a >= b, both least significant word first.
bool AtLeast(const std::array<std::uint64_t, 3>& a, const std::array<std::uint64_t, 3>& b) {
    return !std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// a + small, or nothing when the sum no longer fits 192 bits.
std::optional<std::array<std::uint64_t, 3>> Plus(std::array<std::uint64_t, 3> a,
                                                 std::uint64_t small) {
    for (std::uint64_t& word : a) {
        word += small;
        if (word >= small) return a;
        small = 1;
    }
    return std::nullopt;
}

using Words320 = std::array<std::uint64_t, 5>;

// words += addend, modulo 2^320.
void Add(Words320& words, Wide addend) {
    Wide carry = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint64_t part = i < 2 ? static_cast<std::uint64_t>(addend >> (64 * i)) : 0;
        const Wide sum = Wide{words[i]} + part + carry;
        words[i] = static_cast<std::uint64_t>(sum);
        carry = sum >> 64;
    }
}

int BitLength(const Words320& words) {
    for (std::size_t i = words.size(); i > 0; --i) {
        if (words[i - 1] != 0) return 64 * static_cast<int>(i) - std::countl_zero(words[i - 1]);
    }
    return 0;
}

}  // namespace

std::optional<bool> AtLeastPowerOfTenFrom192Bits(ExtendedParts parts, int n) {
    // The significand with its top bit set, so that it lines up with the power's 192 bits.
    const int lead = std::countl_zero(parts.significand);
    const std::uint64_t m = parts.significand << lead;
    const int e = parts.exponent - lead;
    const TruncatedPowerOfFive power = PowerOfFiveFrom192Bits(n < 0 ? -n : n);
    const std::array<std::uint64_t, 3>& low = power.words;
    if (n >= 0) {
        // m * 2^(e - n) against 5^n, which lies in [low, low + error] * 2^exponent.
        const std::array<std::uint64_t, 3> value{0, 0, m};
        const int valueExponent = e - n - 128;
        const auto high = Plus(low, power.error);
        if (valueExponent < power.exponent) return false;
        if (!high) return std::nullopt;
        if (valueExponent > power.exponent) return true;
        if (!AtLeast(value, low)) return false;
        if (AtLeast(value, *high)) return true;
        return std::nullopt;
    }
    // m * 2^e >= 10^n  <=>  m * 5^-n >= 2^(n - e), where m * 5^-n lies in
    // [m * low, m * (low + error)] * 2^exponent.
    const std::array<std::uint64_t, 4> lowProduct = Times(low, m);
    Words320 product{};
    std::copy(lowProduct.begin(), lowProduct.end(), product.begin());
    Words320 upper = product;
    Add(upper, Wide{m} * power.error);
    const int threshold = n - e - power.exponent;  // compare with 2^threshold
    if (BitLength(product) - 1 >= threshold) return true;
    if (BitLength(upper) <= threshold) return false;
    return std::nullopt;
}

bool AtLeastPowerOfTenExactly(ExtendedParts parts, int n) {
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
