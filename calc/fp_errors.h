// The program's arithmetic errors from the flags its extended operations raised: an invalid
// operation, a division by zero and an overflow raise; underflow and inexact results do not.
#pragma once

// Throws EInvalidOp, EZeroDivide or EOverflow, checked in that order, when its flag is among
// `flags` (see calc/extended.h); returns otherwise.
//   kFpInexact -> nothing    kFpDivideByZero | kFpInvalid -> EInvalidOp
void ThrowOnFpErrors(unsigned flags);
