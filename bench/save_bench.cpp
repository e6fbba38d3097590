// Write and read of a realistic full save (6 students with qualities and dictionaries, 40 stock
// entries, 20 villagers, letters, 60 graduates). For the ratio to a .NET formatter on the same
// graph, run: mcs -out:Chalkdust.exe tests/saves/interop/SaveInterop.cs && mono Chalkdust.exe bench 2000
#include <benchmark/benchmark.h>

#include "../tests/support/SampleSave.h"

namespace {

void BM_WriteSave(benchmark::State& state) {
    sample::Save save = sample::MakeSample();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = eng::nrbf::WriteRecord(save);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSave)->Unit(benchmark::kMicrosecond);

void BM_ReadSave(benchmark::State& state) {
    std::string bytes = eng::nrbf::WriteRecord(sample::MakeSample());
    for (auto _ : state) {
        auto save = eng::nrbf::ReadRecord<sample::Save>(bytes);
        benchmark::DoNotOptimize(save.get());
    }
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
