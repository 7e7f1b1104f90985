// Floating-point error detection by explicit flag tests: the process runs with every exception
// masked, and code that must report invalid operation, division by zero or overflow runs its
// arithmetic through FpChecked.
#pragma once

#include <utility>

// Clears every raised floating-point flag.
void ClearFpFlags();

// Throws EInvalidOp, EZeroDivide or EOverflow (checked in that order) when the matching flag is
// raised; clears all flags first, so the next computation starts clean either way.
void ThrowOnFpFlags();

namespace fp_detail {
// Not inlined or analysed across calls, so the compiler can neither move the step's arithmetic
// out from between the flag clear and the flag test nor fold it at compile time. Clang has no
// noipa (it ignores the attribute); a never-inlined frame it leaves unoptimised does the same.
template <typename Step>
#if defined(__clang__)
[[clang::optnone]] [[gnu::noinline]]
#else
[[gnu::noipa]]
#endif
auto RunStep(Step& step) {
    return step();
}
}  // namespace fp_detail

// Runs `step` from clean flags and returns its result, or throws the error its arithmetic raised.
//   FpChecked([&] { return static_cast<float>(a / b); })  // b == 0, a != 0 -> EZeroDivide
template <typename Step>
auto FpChecked(Step&& step) {
    ClearFpFlags();
    auto result = fp_detail::RunStep(step);
    ThrowOnFpFlags();
    return result;
}
