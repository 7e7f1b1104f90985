#include "calc/power_of_ten_comparison.h"

#include <algorithm>
#include <array>
#include <bit>

ExtendedParts SplitExtended(Extended magnitude) {
    return {magnitude.significand, (magnitude.signExponent & 0x7FFF) - 16383 - 63};
}

namespace {

__extension__ using Uint128 = unsigned __int128;

// The 256-bit product of a 192-bit number and a 64-bit one, least significant word first.
std::array<std::uint64_t, 4> Times(const std::array<std::uint64_t, 3>& a, std::uint64_t b) {
    std::array<std::uint64_t, 4> product{};
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const Uint128 part = Uint128{a[i]} * b + carry;
        product[i] = static_cast<std::uint64_t>(part);
        carry = static_cast<std::uint64_t>(part >> 64);
    }
    product[3] = carry;
    return product;
}

// 5^count, at most 4951, as words * 2^exponent with the top bit of the 192-bit `words` set
// (least significant word first): the bits below are cut off, so never above the true value.
struct TruncatedPowerOfFive {
    std::array<std::uint64_t, 3> words;
    int exponent;
};

TruncatedPowerOfFive PowerOfFiveFrom192Bits(int count) {
    TruncatedPowerOfFive power{{0, 0, std::uint64_t{1} << 63}, -191};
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
        power.exponent += 64 - shift;
    }
    return power;
}

// Whether the 192-bit a >= b, both least significant word first.
bool AtLeast(const std::array<std::uint64_t, 3>& a, const std::array<std::uint64_t, 3>& b) {
    return !std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

int BitLength(const std::array<std::uint64_t, 4>& words) {
    for (std::size_t i = words.size(); i > 0; --i) {
        if (words[i - 1] != 0) return 64 * static_cast<int>(i) - std::countl_zero(words[i - 1]);
    }
    return 0;
}

}  // namespace

bool AtLeastPowerOfTenFrom192Bits(ExtendedParts parts, int n) {
    // The significand with its top bit set, so that it lines up with the power's 192 bits.
    const int lead = std::countl_zero(parts.significand);
    const std::uint64_t m = parts.significand << lead;
    const int e = parts.exponent - lead;
    const TruncatedPowerOfFive power = PowerOfFiveFrom192Bits(n < 0 ? -n : n);
    if (n >= 0) {
        // m * 2^(e - n) against the bound of 5^n, words * 2^exponent.
        const int valueExponent = e - n - 128;
        if (valueExponent != power.exponent) return valueExponent > power.exponent;
        return AtLeast({0, 0, m}, power.words);
    }
    // m * 2^e >= 10^n  <=>  m * 5^-n >= 2^(n - e), with the bound of 5^-n for 5^-n.
    const int threshold = n - e - power.exponent;  // compare with 2^threshold
    return BitLength(Times(power.words, m)) - 1 >= threshold;
}
