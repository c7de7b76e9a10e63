#pragma once
// Runs the registered Google Benchmarks and prints one comparable line per figure:
//   bench=NAME value=NUMBER unit=UNIT goal=NUMBER|none
// A figure is a benchmark's mean time per iteration divided by an items count (per behaviour,
// per subscriber, ...), in the unit asked for.

#include <string>
#include <vector>

namespace nudge::bench {

struct Figure {
    std::string benchmark; ///< name of the Google Benchmark run (with its argument, e.g. "BM_X/100")
    std::string name;      ///< figure name printed after bench=
    std::string unit;      ///< "ns", "us", "ms" or "s"
    std::string goal;      ///< a number, or "none"
    double perItems = 1.0; ///< the time per iteration is divided by this
};

/// Runs every benchmark (honouring the usual --benchmark_* flags), then prints the figures.
int RunAndReport(int argc, char** argv, const std::vector<Figure>& figures);

/// Prints one figure line.
void PrintFigure(const std::string& name, double value, const std::string& unit, const std::string& goal);

} // namespace nudge::bench
