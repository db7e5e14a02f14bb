// The main of every benchmark program: the application's types are registered before the
// benchmarks load their scenes.
#include "app/Module.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    tavrel::RegisterAppModule(tavrel::Registry::Instance());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
