// The reading's inner step, accumulator * 10 + digit, done directly on the bits: long mantissas
// take one such step per digit, and the two general operations cost several times more.
#pragma once

#include "calc/extended.h"

// Add(Multiply(accumulator, 10), digit), each rounded to nearest even, for a finite accumulator
// >= 0 and a digit 0 .. 9; the flags are not reported.
//   (12345678901234567890, 1) -> 123456789012345678901 rounded to 64 bits
Extended TimesTenPlusDigit(Extended accumulator, unsigned digit);
