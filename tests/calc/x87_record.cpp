// Writes a recording of x87 answers (see x87_recording.h) for the replay on other targets:
//   x87_record <file> [operations per kind, default 40000]
#include <bit>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include "tests/calc/exact_decimal.h"
#include "tests/calc/extended_operands.h"
#include "tests/calc/x87_oracle.h"
#include "tests/calc/x87_recording.h"

namespace {

// Places a non-extended value in the significand with a zero exponent field, the low-field form
// the recording uses for doubles, floats, integers and exponents of ten.
Extended Low(std::uint64_t bits) { return {bits, 0}; }

}  // namespace

int main(int argc, char** argv) {
    // Without a file name the program prints its usage and exits with 2.
    if (argc < 2) {
        std::cerr << "usage: x87_record <file> [operations per kind]\n";
        return 2;
    }
    // atoi gives 0 for text that is not a number, and then only the power-of-ten lines are
    // written.
    const int count = argc > 2 ? std::atoi(argv[2]) : 40'000;
    // A failure to open is not checked here; it shows up in the stream test at the end, which
    // returns 1.
    std::ofstream out(argv[1]);
    // Seeds apart from the differential test's: the replay sees other operands.
    OperandSource operands(1001);
    // Pairs each recorded tag with the unit function that answers it. All count additions are
    // written first, then the subtractions, and so on in this order.
    const struct {
        RecordedOperation operation;
        X87Answer<Extended> (*unit)(Extended, Extended);
    } binaries[] = {{RecordedOperation::kAdd, X87Add},
                    {RecordedOperation::kSubtract, X87Subtract},
                    {RecordedOperation::kMultiply, X87Multiply},
                    {RecordedOperation::kDivide, X87Divide}};
    for (const auto& binary : binaries) {
        for (int i = 0; i < count; ++i) {
            const Extended a = operands.Next();
            // The partner b is drawn with a as input, so the pair is built together rather than as
            // two independent values.
            const Extended b = operands.NextPartner(a);
            const X87Answer<Extended> answer = binary.unit(a, b);
            WriteAnswer(out, {binary.operation, a, b, answer.value, answer.flags});
        }
    }
    for (int i = 0; i < count; ++i) {
        // The arguments are the double's 53-bit precision and its normal exponent range, -1022 to
        // 1023. The answer is the double's bit pattern in the low field, and b is left empty.
        const Extended toDouble = operands.NextForNarrowing(53, -1022, 1023);
        const X87Answer<double> d = X87ToDouble(toDouble);
        WriteAnswer(out, {RecordedOperation::kToDouble,
                          toDouble,
                          {},
                          Low(std::bit_cast<std::uint64_t>(d.value)),
                          d.flags});
        // This uses the float's 24-bit precision and range -126 to 127; the 32 result bits are
        // zero-extended into the low field.
        const Extended toFloat = operands.NextForNarrowing(24, -126, 127);
        const X87Answer<float> f = X87ToFloat(toFloat);
        WriteAnswer(out, {RecordedOperation::kToFloat,
                          toFloat,
                          {},
                          Low(std::bit_cast<std::uint32_t>(f.value)),
                          f.flags});
        const Extended toInteger = operands.NextForInteger();
        const X87Answer<std::int64_t> n = X87ToInt64(toInteger);
        // The int64 is stored as its unsigned bits, so negative results keep their
        // two's-complement pattern; the replay casts back the same way.
        WriteAnswer(out, {RecordedOperation::kToInt64,
                          toInteger,
                          {},
                          Low(static_cast<std::uint64_t>(n.value)),
                          n.flags});
        // The raw bit patterns (52 fraction and 11 exponent bits for a double, 23 and 8 for a
        // float) are reinterpreted directly, so denormals and NaN payloads reach the unit
        // unchanged.
        const std::uint64_t doubleBits = operands.NextInterchangeBits(52, 11);
        const X87Answer<Extended> fromDouble = X87FromDouble(std::bit_cast<double>(doubleBits));
        WriteAnswer(out, {RecordedOperation::kFromDouble,
                          Low(doubleBits),
                          {},
                          fromDouble.value,
                          fromDouble.flags});
        const auto floatBits = static_cast<std::uint32_t>(operands.NextInterchangeBits(23, 8));
        const X87Answer<Extended> fromFloat = X87FromFloat(std::bit_cast<float>(floatBits));
        WriteAnswer(
            out,
            {RecordedOperation::kFromFloat, Low(floatBits), {}, fromFloat.value, fromFloat.flags});
    }
    // From their exact values, not the C library: mingw's strtold ignores the rounding mode.
    constexpr int kLowest = -4931;
    // Yields 9864 exponents; entry n sits at index n - kLowest, so nearest[0] is the value for
    // 10^-4931. The flags are 0 because no unit operation ran.
    constexpr int kHighest = 4932;
    const std::vector<Extended> nearest = PowersOfTen(kLowest, kHighest, Rounding::kNearestEven);
    const std::vector<Extended> ceiling = PowersOfTen(kLowest, kHighest, Rounding::kUpward);
    for (int n = kLowest; n <= kHighest; ++n) {
        // n is sign-extended through int64, so a negative n reads back through the replay's cast.
        const auto power = Low(static_cast<std::uint64_t>(static_cast<std::int64_t>(n)));
        WriteAnswer(out,
                    {RecordedOperation::kNearestPowerOfTen, power, {}, nearest[n - kLowest], 0});
        WriteAnswer(out,
                    {RecordedOperation::kCeilingPowerOfTen, power, {}, ceiling[n - kLowest], 0});
    }
    // Flushing before the stream test makes any earlier write failure, or a file that never
    // opened, give exit code 1.
    out.flush();
    return out ? 0 : 1;
}
