// ParseDecimal against strtold and FormatDecimal against snprintf("%.15Lg") on the same values,
// with the time ratios printed at the end. Goals: reading no slower than strtold, writing in at
// most half the time of snprintf. With --benchmark_repetitions=N the ratios use the medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/number_text.h"

namespace {

// The kind indexes both input tables and kKindNames, and kKindCount bounds the ratio loop.
// kNextToPowersOfTen comes after kMixed so the parsing benchmarks, whose range stops at kMixed,
// never reach it, since kTexts has only three groups.
enum InputKind { kShortEntries, kLongDigits, kExponents, kMixed, kNextToPowersOfTen, kKindCount };
const char* const kKindNames[] = {"short entries", "long digit strings", "exponents", "mixed",
                                  "next to 10^n"};

// Written with '.'; ParseDecimal reads them with ',' in its place.
const std::vector<std::vector<std::string>> kTexts = {
    {"12.5", "0.3", "1000", "76.2", "0.05", "500.5", "230", "0.1"},
    {"3.14159265358979323846", "1234567890123456789012", "0.000000000000123456789012345",
     "98765432109876.54321", "7070640646.7470149993896484375", "123456789012345678"},
    {"1.5e-3", "6.02214076E23", "1E-300", "2.5e-300", "1.18973149535723E4932", "1e39", "1E-4940",
     "9.99E100"},
};

// The groups line up with InputKind, except that index 3 holds the powers-of-ten group, which
// InputsOf returns for kind 4.
const std::vector<std::vector<long double>> kValues = {
    {12.35, 1554.3, 926.89, 0.5, 100.0, 73.0, 275.54, 0.3},
    {1.0 / 3, 7.85000021009744e16, 123456789012345678.0, 7070640646.7470149993896484375, 3841.69,
     2.0 / 3},
    {1e-5, 1.5e-7, 1e100, -2.5e-300, 6.02214076e23L, std::numeric_limits<double>::max(), 0.00012345,
     1e15},
    // Extended values within a few units in the last place of 10^n: the decimal exponent
    // needs the exact comparison here. The program itself only writes doubles.
    {1e30L, 1e-30L, 1e300L, 1e-300L, 1e4000L, 1e-4000L},
};

// Returns the group for a kind. For kMixed it returns groups 0 to 2 joined, for example 8 + 6 + 8
// = 22 texts, rather than the group at index 3.
template <typename T>
std::vector<T> InputsOf(const std::vector<std::vector<T>>& table, int kind) {
    // Tested first because kind 4 has no table[4]; its group sits at index 3.
    if (kind == kNextToPowersOfTen) return table[3];
    if (kind != kMixed) return table[kind];
    std::vector<T> all;
    // Only the three ordinary groups form the mix; the powers of ten are left out.
    for (int group = kShortEntries; group <= kExponents; ++group) {
        all.insert(all.end(), table[group].begin(), table[group].end());
    }
    return all;
}

// Replaces only the first '.' of each text; none has more than one. For example, "1.5e-3" becomes
// "1,5e-3".
std::vector<std::string> WithComma(std::vector<std::string> texts) {
    for (auto& text : texts) {
        if (const auto stop = text.find('.'); stop != std::string::npos) text[stop] = ',';
    }
    return texts;
}

void BM_ParseDecimal(benchmark::State& state) {
    // Fixed to ',' so the run does not depend on the mark the machine's locale would give;
    // WithComma makes the texts match.
    DecimalMark = ',';
    // The inputs are built before the timed loop, so only the parsing is measured.
    const auto texts = WithComma(InputsOf(kTexts, static_cast<int>(state.range(0))));
    state.SetLabel(kKindNames[state.range(0)]);
    for (auto _ : state) {
        for (const auto& text : texts) benchmark::DoNotOptimize(ParseDecimal(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// strtold reads the '.' originals; the program never calls setlocale, so the C locale's full stop
// applies.
void BM_strtold(benchmark::State& state) {
    const auto texts = InputsOf(kTexts, static_cast<int>(state.range(0)));
    state.SetLabel(kKindNames[state.range(0)]);
    for (auto _ : state) {
        for (const auto& text : texts) {
            benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_FormatDecimal(benchmark::State& state) {
    // Set here too, so formatting writes the same mark whichever benchmark ran first.
    DecimalMark = ',';
    const auto values = InputsOf(kValues, static_cast<int>(state.range(0)));
    state.SetLabel(kKindNames[state.range(0)]);
    for (auto _ : state) {
        for (const long double value : values) benchmark::DoNotOptimize(FormatDecimal(value));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_snprintf(benchmark::State& state) {
    const auto values = InputsOf(kValues, static_cast<int>(state.range(0)));
    state.SetLabel(kKindNames[state.range(0)]);
    // "%.15Lg" writes at most about 23 characters, for example -1.23456789012345e-4951, which fits
    // in 64.
    char text[64];
    for (auto _ : state) {
        for (const long double value : values) {
            benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15Lg", value));
            // Makes the buffer's contents count as observed, so the formatting cannot be dropped
            // as dead stores.
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

// Parsing stops at kMixed because kTexts has no powers-of-ten group; formatting runs all five
// kinds.
BENCHMARK(BM_ParseDecimal)->DenseRange(kShortEntries, kMixed);
BENCHMARK(BM_strtold)->DenseRange(kShortEntries, kMixed);
BENCHMARK(BM_FormatDecimal)->DenseRange(kShortEntries, kNextToPowersOfTen);
BENCHMARK(BM_snprintf)->DenseRange(kShortEntries, kNextToPowersOfTen);

// Reports as usual and keeps each benchmark's CPU time per iteration (the median when
// repeated): the machine may be shared, and waiting for it is not our conversion's cost.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Uses colour only when stdout is a terminal, so redirected output carries no escape codes.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    // The console report comes first; the runs are then sorted into times_ for the ratios.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Keeps plain iterations and the median aggregate; the mean, the standard deviation
            // and any other aggregates are skipped.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            const std::string name = run.run_name.function_name;
            // The argument text of a run such as BM_ParseDecimal/2 is "2", so atoi recovers the
            // InputKind.
            const int kind = std::atoi(run.run_name.args.c_str());
            // The first plain run is stored only while no entry exists. A median overwrites it,
            // and later repetitions never replace a stored time.
            if (median || times_.count({name, kind}) == 0) {
                times_[{name, kind}] = run.GetAdjustedCPUTime();
            }
        }
    }

    // Call after RunSpecifiedBenchmarks, once times_ holds every run.
    void PrintRatios() const {
        std::printf("\nTime ratios, ours / C library (lower is faster for ours):\n");
        PrintRatios("BM_ParseDecimal", "BM_strtold", 1.0);
        PrintRatios("BM_FormatDecimal", "BM_snprintf", 0.5);
    }

private:
    // Skips a kind that is missing on either side, so a full run prints four parsing rows and five
    // formatting rows.
    void PrintRatios(const char* ours, const char* theirs, double goal) const {
        for (int kind = 0; kind < kKindCount; ++kind) {
            const auto a = times_.find({ours, kind});
            const auto b = times_.find({theirs, kind});
            if (a == times_.end() || b == times_.end()) continue;
            // For example, 40 ns for ours against 100 ns for snprintf gives 0.40x, which meets the
            // 0.5 goal.
            const double ratio = a->second / b->second;
            // ours + 3 and theirs + 3 skip the "BM_" prefix, printing "ParseDecimal" and
            // "strtold".
            std::printf("  %-14s / %-9s %-20s %6.2fx  (goal <= %.1fx: %s)\n", ours + 3, theirs + 3,
                        kKindNames[kind], ratio, goal, ratio <= goal ? "met" : "NOT met");
        }
    }

    // Keyed by function name and input kind; each value is the CPU time per iteration in the run's
    // time unit.
    std::map<std::pair<std::string, int>, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the program with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios follow the whole console report, since they need the times of both sides.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
