// The remaining-length arithmetic behind the calculate button, without any window: the length
// of material wound on a roll from its outer and inner diameters and the material thickness.
#pragma once

#include <string>

// Length in millimetres, (3.14 * (D/2)^2 - 3.14 * (d/2)^2) / t, every operation in extended
// precision, the quotient rounded once to single precision.
//   (1000, 100, 0.5) -> 1554300    (76, 600, 0.3f) -> -926886.125    (100, 100, 5) -> 0
//   thickness 0: EZeroDivide, or EInvalidOp when the diameters are of equal magnitude;
//   a quotient beyond single range: EOverflow
float ComputeRemainingLengthMm(float outer, float inner, float thickness);

// The length in metres, rounded to hundredths, as result-line text: 0.001 (extended) times the
// length, rounded to double, then RoundToDigit(., -2) and FormatDecimal.
//   1554300 -> "1554,3"    73005 -> "73"    365025 -> "365,02"    0.785f -> "0"
//   from about 9.2234e19 on (hundredths beyond the signed 64-bit range) -> EInvalidOp
std::string FormatRemainingMetres(float remainingMm);
