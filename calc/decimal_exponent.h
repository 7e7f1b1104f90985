// The decimal exponent of an extended magnitude, decided exactly even right next to a power of
// ten, where any rounded comparison could land on the wrong side.
#pragma once

#include "calc/extended.h"

// The integer E with 10^(E-1) <= magnitude < 10^E, for a positive normal extended magnitude.
//   1.0 -> 1    9.99 -> 1    10.0 -> 2    0.5 -> 0
//   the double nearest 0.1 (just above it) -> 0    the extended value just below 1e-1 -> -1
int DecimalExponent(Extended magnitude);
