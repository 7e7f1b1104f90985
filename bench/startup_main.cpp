// Start-up benchmark: runs each program many times, interleaved, under the X server named by
// DISPLAY, and prints the medians of the last one as table rows against each of the others;
// the goal applies against the first, the baseline.
//   bench_startup --runs 21 bare=build/bench/bench_bare_window motvela=build/app/motvela
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "bench/startup_watch.h"

namespace {

struct Program {
    std::string name;
    std::string path;
    std::vector<StartupSample> samples;
};

double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Field>
double Median(const std::vector<StartupSample>& samples, Field field) {
    std::vector<double> values;
    for (const StartupSample& s : samples) values.push_back(field(s));
    return MedianOf(std::move(values));
}

double PaintedMs(const StartupSample& s) { return s.toPainted.count(); }
double MappedMs(const StartupSample& s) { return s.toMapped.count(); }
double ResidentKiB(const StartupSample& s) { return static_cast<double>(s.residentKiB); }

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_startup [--runs N] BASE_NAME=PROGRAM [NAME=PROGRAM...] "
                 "MEASURED_NAME=PROGRAM\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 21;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (const auto eq = arg.find('='); eq != std::string::npos && eq > 0) {
            programs.push_back({arg.substr(0, eq), arg.substr(eq + 1), {}});
        } else {
            return Usage();
        }
    }
    if (programs.size() < 2 || runs < 1) return Usage();

    const std::chrono::milliseconds quiet(300);
    const std::chrono::milliseconds timeout(20000);
    try {
        StartupWatch watch;
        // One untimed start each fills the page cache and the font cache.
        for (const Program& p : programs) watch.Measure(p.path, quiet, timeout);
        // Each round starts with the next program, so neither one always follows the other.
        for (int run = 0; run < runs; ++run) {
            for (std::size_t k = 0; k < programs.size(); ++k) {
                Program& p = programs[(run + k) % programs.size()];
                p.samples.push_back(watch.Measure(p.path, quiet, timeout));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 1;
    }

    for (const Program& p : programs) {
        const auto [fastest, slowest] = std::minmax_element(
            p.samples.begin(), p.samples.end(), [](const StartupSample& a, const StartupSample& b) {
                return a.toPainted < b.toPainted;
            });
        std::fprintf(stderr,
                     "%-26s window %dx%d, mapped %.1f ms, painted %.1f ms (%.1f to %.1f), "
                     "VmRSS %.0f KiB\n",
                     p.name.c_str(), fastest->width, fastest->height, Median(p.samples, MappedMs),
                     Median(p.samples, PaintedMs), PaintedMs(*fastest), PaintedMs(*slowest),
                     Median(p.samples, ResidentKiB));
    }

    const Program& measured = programs.back();
    // Start-up times drift with the machine from one round to the next more than the programs
    // differ: the ratio within each round, whose starts follow one another, drifts less.
    for (std::size_t k = 0; k + 1 < programs.size(); ++k) {
        std::vector<double> ratios;
        for (std::size_t run = 0; run < measured.samples.size(); ++run) {
            ratios.push_back(PaintedMs(measured.samples[run]) /
                             PaintedMs(programs[k].samples[run]));
        }
        std::fprintf(stderr, "%s against %s: median of the ratios within a round %.3f\n",
                     measured.name.c_str(), programs[k].name.c_str(), MedianOf(ratios));
    }
    const double painted = Median(measured.samples, PaintedMs);
    const double resident = Median(measured.samples, ResidentKiB);
    for (std::size_t k = 0; k + 1 < programs.size(); ++k) {
        const Program& reference = programs[k];
        const double referencePainted = Median(reference.samples, PaintedMs);
        const double referenceResident = Median(reference.samples, ResidentKiB);
        const char* goal = k == 0 ? "<= 1.10" : "";
        std::printf(
            "| start-up, exec to painted window, ms (median of %d) | %s %.1f | %s %.1f | %.2f "
            "| %s |\n",
            runs, measured.name.c_str(), painted, reference.name.c_str(), referencePainted,
            painted / referencePainted, goal);
        std::printf(
            "| resident memory when idle, KiB (median of %d) | %s %.0f | %s %.0f | %.2f "
            "| %s |\n",
            runs, measured.name.c_str(), resident, reference.name.c_str(), referenceResident,
            resident / referenceResident, goal);
    }
    return 0;
}
