#include "bench/support/bench_report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace nudge::bench {

namespace {

// Keeps the console output and remembers each run's mean time per iteration in nanoseconds.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    // Plain output: a colour reset left at the end of the table would start the first
    // "bench=" line, and collectors look for lines that start with it.
    CollectingReporter() : benchmark::ConsoleReporter(OO_None) {}
    std::map<std::string, double> nsPerIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            nsPerIteration[r.benchmark_name()] = seconds * 1e9;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double Scale(const std::string& unit) {
    if (unit == "us") return 1e-3;
    if (unit == "ms") return 1e-6;
    if (unit == "s") return 1e-9;
    return 1.0;
}

} // namespace

void PrintFigure(const std::string& name, double value, const std::string& unit, const std::string& goal) {
    std::printf("bench=%s value=%.4g unit=%s goal=%s\n", name.c_str(), value, unit.c_str(), goal.c_str());
}

int RunAndReport(int argc, char** argv, const std::vector<Figure>& figures) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    for (const auto& f : figures) {
        auto it = reporter.nsPerIteration.find(f.benchmark);
        if (it == reporter.nsPerIteration.end()) continue;
        PrintFigure(f.name, it->second / f.perItems * Scale(f.unit), f.unit, f.goal);
    }
    return 0;
}

} // namespace nudge::bench
