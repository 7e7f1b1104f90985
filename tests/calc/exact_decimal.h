// Decimal values rounded once to extended, from their exact values: a reference that no C
// library's strtold takes part in (glibc's reads into IEEE quad on aarch64, mingw's ignores the
// rounding mode).
//   DecimalValue(1, 4932, Rounding::kNearestEven) -> the extended nearest 10^4932
#pragma once

#include <cstdint>
#include <vector>

#include "calc/extended.h"
#include "tests/calc/exact_value.h"

// digits * 10^power, within the range of extended values.
Extended DecimalValue(std::uint64_t digits, int power, Rounding rounding);

// 10^lowest .. 10^highest at index n - lowest, in one pass over the exact powers.
std::vector<Extended> PowersOfTen(int lowest, int highest, Rounding rounding);
