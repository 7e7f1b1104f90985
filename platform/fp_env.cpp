/*
 * Clears and tests the floating-point status flags, turning a raised invalid-operation,
 * division-by-zero or overflow flag into the program's matching exception.
 */
#include "platform/fp_env.h"

#include <cfenv>

#include "platform/exceptions.h"

void ClearFpFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

void ThrowOnFpFlags() {
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised & FE_INVALID) throw EInvalidOp();
    if (raised & FE_DIVBYZERO) throw EZeroDivide();
    if (raised & FE_OVERFLOW) throw EOverflow();
}
