#include "calc/extended_carrier.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "calc/extended_rounding.h"

namespace {

constexpr int kCarrierDigits = std::numeric_limits<long double>::digits;
static_assert(kCarrierDigits == 64 || kCarrierDigits == 113,
              "long double must be the x87 type or IEEE quad to carry an extended value");

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// Quad keeps 112 fraction bits after an implicit integer bit; the extended fraction has 63.
constexpr int kFractionShift = 112 - 63;

// Quad as its high and low 64-bit halves, whatever the byte order of the halves in memory.
struct QuadBits {
    std::uint64_t high;
    std::uint64_t low;
};

// Templates, so that a target whose carrier is not quad does not build them.
template <typename Quad>
QuadBits BitsOf(Quad value) {
    const auto halves = std::bit_cast<std::array<std::uint64_t, 2>>(value);
    if constexpr (std::endian::native == std::endian::little) return {halves[1], halves[0]};
    return {halves[0], halves[1]};
}

template <typename Quad>
Quad FromBits(QuadBits bits) {
    std::array<std::uint64_t, 2> halves{bits.high, bits.low};
    if constexpr (std::endian::native == std::endian::little) halves = {bits.low, bits.high};
    return std::bit_cast<Quad>(halves);
}

template <typename Quad>
Extended FromQuad(Quad value) {
    const QuadBits bits = BitsOf(value);
    const auto signExponent = static_cast<std::uint16_t>(bits.high >> 48);
    const Uint128 fraction = (Uint128{bits.high & 0xFFFF'FFFF'FFFF} << 64) | bits.low;
    const int field = signExponent & 0x7FFF;
    if (field == 0x7FFF) {
        if (fraction == 0) return {kIntegerBit, signExponent};
        // A NaN keeps its top payload bits and stays a NaN when only low ones were set.
        auto payload = static_cast<std::uint64_t>(fraction >> kFractionShift);
        if (payload == 0) payload = kIntegerBit >> 1;
        return {kIntegerBit | payload, signExponent};
    }
    if (field == 0 && fraction == 0) return {0, signExponent};
    const Uint128 significand = field == 0 ? fraction : fraction | (Uint128{1} << 112);
    const int exponent = (field == 0 ? 1 : field) - 16383 - 112;
    unsigned ignored = 0;
    return PackExtended(
        RoundTo(kExtendedFormat, (signExponent & 0x8000) != 0, significand, exponent, ignored));
}

template <typename Quad>
Quad ToQuad(Extended value) {
    // Extended denormals are quad denormals with the same exponent field 0: the fraction moves
    // up the same way for both.
    const Uint128 fraction = Uint128{value.significand & ~kIntegerBit} << kFractionShift;
    return FromBits<Quad>(
        {std::uint64_t{value.signExponent} << 48 | static_cast<std::uint64_t>(fraction >> 64),
         static_cast<std::uint64_t>(fraction)});
}

}  // namespace

Extended FromCarrier(long double value) {
    if constexpr (kCarrierDigits == 113) {
        return FromQuad(value);
    } else {
        Extended x{};
        std::memcpy(&x.significand, &value, 8);
        std::memcpy(&x.signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
        return x;
    }
}

long double ToCarrier(Extended value) {
    if constexpr (kCarrierDigits == 113) {
        return ToQuad<long double>(value);
    } else {
        long double carrier = 0;
        std::memcpy(&carrier, &value.significand, 8);
        std::memcpy(reinterpret_cast<unsigned char*>(&carrier) + 8, &value.signExponent, 2);
        return carrier;
    }
}
