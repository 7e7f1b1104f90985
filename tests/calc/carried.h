// The tests hold their values as long double, the carrier of the public header. These helpers
// keep their expectations the 80-bit values they mean on every carrier: on x86-64 each is
// exactly what the x87 type gives by itself.
#pragma once

#include <cstdint>

#include "calc/extended_carrier.h"
#include "calc/power_of_ten.h"

inline long double ScaleCarried(long double value, int power) {
    unsigned flags = 0;
    return ToCarrier(ScaleByPowerOfTen(FromCarrier(value), power, flags));
}

// The 80-bit value a literal stands for, as the x87 compiler rounds it.
inline long double AsExtended(long double literal) { return ToCarrier(FromCarrier(literal)); }

// The largest 80-bit value below a positive one: std::nextafter(x, 0) of the x87 type.
inline long double ExtendedBelow(long double positive) {
    const Extended x = FromCarrier(positive);
    if (x.significand != std::uint64_t{1} << 63 || (x.signExponent & 0x7FFF) == 1) {
        return ToCarrier({x.significand - 1, x.signExponent});
    }
    return ToCarrier({~std::uint64_t{0}, static_cast<std::uint16_t>(x.signExponent - 1)});
}

// The largest finite 80-bit value.
inline long double LargestExtended() { return ToCarrier({~std::uint64_t{0}, 0x7FFE}); }
