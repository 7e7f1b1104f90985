// A recording of x87 answers, written on x86-64 and replayed against the software extended type
// on any target. One answer per line, in hexadecimal:
//   <operation> <a exponent field> <a significand> <b exponent field> <b significand>
//   <result high> <result low> <flags>
// Operands and results that are not extended values use the low field alone (a double's or a
// float's bits, an int64, n for a power of ten).
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "calc/extended.h"

enum class RecordedOperation {
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kToDouble,
    kToFloat,
    kToInt64,
    kFromDouble,
    kFromFloat,
    kNearestPowerOfTen,  // the extended value nearest 10^n, as glibc reads "1en"
    kCeilingPowerOfTen,  // the smallest extended value >= 10^n
};

struct RecordedAnswer {
    RecordedOperation operation;
    Extended a;
    Extended b;
    Extended result;
    unsigned flags;
};

void WriteAnswer(std::ostream& out, const RecordedAnswer& answer);
std::optional<RecordedAnswer> ReadAnswer(std::istream& in);
std::string OperationName(RecordedOperation operation);
