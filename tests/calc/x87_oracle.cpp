/*
 * Runs each operation on the x87 unit so its answers can serve as the reference. Load and Store
 * move an Extended's 64-bit significand and 16-bit sign-and-exponent into and out of the first ten
 * bytes of a long double. Every wrapper clears the flags, executes exactly one instruction, reads
 * the status word, and keeps only the five exception bits. The arithmetic functions are generated
 * by X87_BINARY; the conversions follow the same pattern with a load or a store as the single
 * instruction.
 */
#include "tests/calc/x87_oracle.h"

#include <cstring>

namespace {

// Load and Store copy ten bytes, so a narrower long double stops the build here.
static_assert(sizeof(long double) >= 10, "the oracle needs the x87 type");

// Only these status bits survive into an answer; every other bit of the status word is dropped.
constexpr unsigned kFiveFlags =
    kFpInvalid | kFpDivideByZero | kFpOverflow | kFpUnderflow | kFpInexact;

// Bytes 0 to 7 receive the significand and bytes 8 and 9 the sign and exponent. Starting from zero
// leaves any padding past ten bytes cleared.
long double Load(Extended x) {
    long double value = 0;
    std::memcpy(&value, &x.significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &x.signExponent, 2);
    return value;
}

// This is the inverse of Load; bytes past the tenth are ignored.
Extended Store(long double value) {
    Extended x{};
    std::memcpy(&x.significand, &value, 8);
    std::memcpy(&x.signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    return x;
}

// The operation stays between the clear and the status read: all three in one asm statement,
// with the process's control word (64-bit precision, to nearest, everything masked).
#define X87_BINARY(name, instruction)                                       \
    X87Answer<Extended> name(Extended a, Extended b) {                      \
        long double result;                                                 \
        unsigned short status;                                              \
        asm volatile("fnclex\n\t" instruction " %%st(1), %%st\n\tfnstsw %1" \
                     : "=t"(result), "=am"(status)                          \
                     : "0"(Load(a)), "u"(Load(b)));                         \
        return {Store(result), status & kFiveFlags};                        \
    }

}  // namespace

// a is tied to the top of the stack and b to st(1), and the instruction computes st = st op st(1).
// The order is therefore a op b: fsub gives a - b and fdiv gives a / b.
X87_BINARY(X87Add, "fadd")
X87_BINARY(X87Subtract, "fsub")
X87_BINARY(X87Multiply, "fmul")
X87_BINARY(X87Divide, "fdiv")

X87Answer<Extended> X87FromDouble(double value) {
    long double result;
    unsigned short status;
    // The widening load of the double is the operation whose flags are read.
    asm volatile("fnclex\n\tfldl %2\n\tfnstsw %1" : "=t"(result), "=am"(status) : "m"(value));
    return {Store(result), status & kFiveFlags};
}

X87Answer<Extended> X87FromFloat(float value) {
    long double result;
    unsigned short status;
    // Same as the double case, with the single-precision load flds.
    asm volatile("fnclex\n\tflds %2\n\tfnstsw %1" : "=t"(result), "=am"(status) : "m"(value));
    return {Store(result), status & kFiveFlags};
}

X87Answer<double> X87ToDouble(Extended value) {
    double result;
    unsigned short status;
    // fstl rounds the top of the stack to a double under the control word and stores it to memory
    // without popping.
    asm volatile("fnclex\n\tfstl %0\n\tfnstsw %1" : "=m"(result), "=am"(status) : "t"(Load(value)));
    return {result, status & kFiveFlags};
}

X87Answer<float> X87ToFloat(Extended value) {
    float result;
    unsigned short status;
    // fsts does the same for a float.
    asm volatile("fnclex\n\tfsts %0\n\tfnstsw %1" : "=m"(result), "=am"(status) : "t"(Load(value)));
    return {result, status & kFiveFlags};
}

X87Answer<std::int64_t> X87ToInt64(Extended value) {
    std::int64_t result;
    unsigned short status;
    // fistpll rounds under the control word (to nearest) and pops the stack; the "st" clobber
    // tells the compiler that the input entry is consumed.
    asm volatile("fnclex\n\tfistpll %0\n\tfnstsw %1"
                 : "=m"(result), "=am"(status)
                 : "t"(Load(value))
                 : "st");
    return {result, status & kFiveFlags};
}
