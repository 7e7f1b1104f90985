// long double as the carrier of an extended value at the public interface: the x87 type itself
// on x86-64, IEEE quad on aarch64 (the same exponent range with a wider significand).
#pragma once

#include "calc/extended.h"

// A carrier value that is not an 80-bit value (only possible with quad) is rounded to one,
// nearest, ties to even; a NaN stays a NaN.
Extended FromCarrier(long double value);
// Exact on both carriers.
long double ToCarrier(Extended value);
