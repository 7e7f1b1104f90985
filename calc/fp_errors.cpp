/*
 * Maps the invalid, divide-by-zero and overflow flags to exceptions; the first one set wins.
 */
#include "calc/fp_errors.h"

#include "calc/extended.h"
#include "platform/exceptions.h"

void ThrowOnFpErrors(unsigned flags) {
    if (flags & kFpInvalid) throw EInvalidOp();
    if (flags & kFpDivideByZero) throw EZeroDivide();
    if (flags & kFpOverflow) throw EOverflow();
}
