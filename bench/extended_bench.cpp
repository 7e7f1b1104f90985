// The software extended type against the x87 unit (long double on x86-64), one operation at a
// time on the same operands: ns per operation, no goal; the program does a few dozen of them
// per calculation.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "calc/extended.h"
#include "calc/extended_carrier.h"

namespace {

// The enumerator values index kOperationNames and serve as the benchmark argument, so
// DenseRange(kAdd, kToDouble) runs all four operations; the enum and the names must stay in the
// same order.
enum Operation { kAdd, kMultiply, kDivide, kToDouble };
const char* const kOperationNames[] = {"add", "multiply", "divide", "conversion to double"};

struct Operands {
    std::vector<Extended> a, b;
    std::vector<long double> x, y;
};

// Ordinary magnitudes with full significands, so that every operation rounds.
const Operands& TheOperands() {
    // Built once on first use, so operand generation never falls inside a timed loop, and both
    // benchmarks read the same 256 pairs.
    static const Operands operands = [] {
        Operands o;
        // A fixed seed gives identical operands on every run of the benchmark.
        std::mt19937_64 random(11);
        // Biased exponents within 40 of the extended bias 16383, so magnitudes lie roughly between
        // 2^-40 and 2^41: no overflow, underflow or denormal results.
        std::uniform_int_distribution<int> exponent(16383 - 40, 16383 + 40);
        for (int i = 0; i < 256; ++i) {
            // Setting bit 63 sets the explicit integer bit, so every operand is a normal extended
            // value with random lower bits.
            const Extended a{random() | std::uint64_t{1} << 63,
                             static_cast<std::uint16_t>(exponent(random))};
            const Extended b{random() | std::uint64_t{1} << 63,
                             static_cast<std::uint16_t>(exponent(random))};
            o.a.push_back(a);
            o.b.push_back(b);
            // x and y hold the same operands after ToCarrier, for the x87 loop.
            o.x.push_back(ToCarrier(a));
            o.y.push_back(ToCarrier(b));
        }
        return o;
    }();
    return operands;
}

void BM_ExtendedOperation(benchmark::State& state) {
    const auto operation = static_cast<Operation>(state.range(0));
    state.SetLabel(kOperationNames[operation]);
    const Operands& o = TheOperands();
    // The flags accumulate across every call; passing them to DoNotOptimize after the loop keeps
    // the flag updates from being dropped.
    unsigned flags = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < o.a.size(); ++i) {
            switch (operation) {
                case kAdd:
                    benchmark::DoNotOptimize(Add(o.a[i], o.b[i], flags));
                    break;
                case kMultiply:
                    benchmark::DoNotOptimize(Multiply(o.a[i], o.b[i], flags));
                    break;
                case kDivide:
                    benchmark::DoNotOptimize(Divide(o.a[i], o.b[i], flags));
                    break;
                case kToDouble:
                    benchmark::DoNotOptimize(ToDouble(o.a[i], flags));
                    break;
            }
        }
    }
    benchmark::DoNotOptimize(flags);
    // Counts each operation as one item, so the reported rate is per operation rather than per
    // pass over 256 pairs.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(o.a.size()));
}

void BM_X87Operation(benchmark::State& state) {
    const auto operation = static_cast<Operation>(state.range(0));
    state.SetLabel(kOperationNames[operation]);
    const Operands& o = TheOperands();
    for (auto _ : state) {
        for (std::size_t i = 0; i < o.x.size(); ++i) {
            switch (operation) {
                case kAdd:
                    benchmark::DoNotOptimize(o.x[i] + o.y[i]);
                    break;
                case kMultiply:
                    benchmark::DoNotOptimize(o.x[i] * o.y[i]);
                    break;
                case kDivide:
                    benchmark::DoNotOptimize(o.x[i] / o.y[i]);
                    break;
                case kToDouble:
                    benchmark::DoNotOptimize(static_cast<double>(o.x[i]));
                    break;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(o.x.size()));
}

BENCHMARK(BM_ExtendedOperation)->DenseRange(kAdd, kToDouble);
BENCHMARK(BM_X87Operation)->DenseRange(kAdd, kToDouble);

}  // namespace
