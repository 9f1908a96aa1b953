// Benchmark entry: the usual Google Benchmark main, then the table of side-by-side ratios that the
// benchmarks recorded. Benchmarks that need GL open their own hidden window.
#include "bench/RatioTable.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (const char* rows = std::getenv("GRELLON_BENCH_ROWS")) {
        ratiotable::readRows(rows);
    }
    ratiotable::print();
    return 0;
}
