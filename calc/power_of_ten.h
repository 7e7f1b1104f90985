// Scaling by a power of ten in extended precision, shared by the reading and the writing of
// decimal numbers so that both use the same rounded steps.
#pragma once

#include "calc/extended.h"

// value * 10^power for power > 0, value / 10^-power for power < 0, in up to three rounded steps
// with the extended values nearest to 10^(a mod 32), 10^(32 * ((a / 32) mod 16)) and
// 10^(512 * (a / 512)), a = |power|; the last two only when they are not 1. The steps' flags
// are OR-ed into `flags`. `power` must lie within -5119 .. 5119.
//   (1, 5) -> 100000    (1, 320) -> round(1e32 * 1e288)    (3, -1) -> 0.3 rounded
Extended ScaleByPowerOfTen(Extended value, int power, unsigned& flags);
