// The number text conventions: every number the program reads from text or writes as text goes
// through these five conversions. The decimal ones use DecimalMark, the rest ignore the locale.
// The examples below assume DecimalMark == ','.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

// long double carries the extended values in and out: the x87 type itself, or IEEE quad, which
// holds every one of them exactly. The arithmetic inside does not depend on it.
static_assert(std::numeric_limits<long double>::digits == 64 ||
                  std::numeric_limits<long double>::digits == 113,
              "long double must be able to carry an 80-bit extended value");

// The user's decimal separator, one byte, taken from the locale at start-up (decimal_mark.h
// renews it). Every decimal conversion uses the value it has at the moment of the call.
extern char DecimalMark;

// Reads a decimal number: blanks (spaces only), one optional sign, digits with at most one
// DecimalMark, an optional exponent, blanks. Digits are accumulated and scaled in extended
// precision, each step rounded. Leaves the caller's floating-point flags as they were.
//   " 12,5 "  -> 12.5          ",5" -> 0.5         "5," -> 5         "-," -> -0.0
//   "1,5e-3"  -> 0.0015        "1E" -> 1           "2e+" -> 2        "1E-4999" -> 0
//   "1E4932"  -> 1e4932        "1E0500" -> 1e500 (an exponent reads up to its digit reaching 500)
//   "12.5", "", "1 2", "--5", "0x10", "INF", "1E5000", "1E4933" -> EConvertError
//   message: "'12.5' is not a valid floating point value" (the text exactly as passed)
long double ParseDecimal(const std::string& text);

// Writes a value in general format with 15 significant digits, at most 23 characters.
//   12.35 -> "12,35"          -0.5 -> "-0,5"         -0.0 -> "0"          100 -> "100"
//   1.0/3 -> "0,333333333333333"                     0.0001 -> "0,0001"   0.00001 -> "1E-5"
//   1e15  -> "1E15"           1234567890123456 -> "1,23456789012346E15"   -2.5e-300 -> "-2,5E-300"
//   999999999999999.875 -> "1E15"   (the 16th digit alone decides the cut)
//   NaN -> "NAN"   inf -> "INF"   -inf -> "-INF"   below the smallest normal extended -> "0"
std::string FormatDecimal(long double value);

// Rounds to a multiple of 10^digit: value / factor in extended precision, rounded to the
// nearest integer (ties to even), times the factor, where the factor is 10^digit as a double.
//   (12.345, -2) -> 12.35     (0.375, -2) -> 0.37    (2.675, -2) -> 2.67    (0.005, -2) -> 0
//   (1250, 2) -> 1200         (1e17, -2) -> EInvalidOp (quotient beyond the signed 64-bit range)
// Any other floating-point error of its arithmetic is raised too (see calc/fp_errors.h).
double RoundToDigit(double value, int digit);

// Decimal digits, "-" for a negative value, nothing else.
//   175 -> "175"    -8 -> "-8"    0 -> "0"    -2147483648 -> "-2147483648"
std::string FormatInteger(std::int32_t value);

// Reads a 32-bit integer after leading blanks: a signed decimal, or an unsigned hexadecimal
// with prefix "$", "x", "X", "0x" or "0X" taken as a 32-bit pattern (at most 8 significant
// digits). Nothing may follow the digits. Anything else gives `fallback`.
//   " 100" -> 100    "+100" -> 100    "007" -> 7    "$ff" -> 255    "0X1f" -> 31
//   "$FFFFFFFF" -> -1    "$80000000" -> -2147483648
//   "100 ", "2147483648", "$100000000", "-$10", "0x", "1e3", "12,5" -> fallback
std::int32_t ParseIntegerOrDefault(const std::string& text, std::int32_t fallback);
