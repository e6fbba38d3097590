// Write and read of a realistic full save (6 students with qualities and dictionaries, 40 stock
// entries, 20 villagers, letters, 60 graduates). After the benchmarks, when mono and mcs are
// installed, the same graph is timed with mono's binary formatter (tests/saves/interop) and
// both figures are printed with their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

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

template <class F>
double MicrosecondsPer(int n, F f) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
}

// Our figures and mono's on the same graph, in one run.
void CompareWithMono() {
    if (std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") != 0) {
        std::printf("mono comparison skipped: mono or mcs is not installed\n");
        return;
    }
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("chalkdust-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string exe = (dir / "Chalkdust.exe").string(), out = (dir / "out.txt").string();
    const int n = 2000;
    std::string cmd = "mcs -nologo -out:" + exe + " " CHALKDUST_SOURCE_DIR "/tests/saves/interop/SaveInterop.cs >/dev/null 2>&1 && mono " +
                      exe + " bench " + std::to_string(n) + " > " + out;
    if (std::system(cmd.c_str()) != 0) {
        std::printf("mono comparison failed to run\n");
        fs::remove_all(dir);
        return;
    }
    std::ifstream in(out);
    std::string word;
    double monoWrite = 0, monoRead = 0, monoBytes = 0;
    while (in >> word) {
        if (word == "bytes") in >> monoBytes;
        if (word == "write_us") in >> monoWrite;
        if (word == "read_us") in >> monoRead;
    }
    fs::remove_all(dir);

    sample::Save save = sample::MakeSample();
    std::string bytes = eng::nrbf::WriteRecord(save);
    for (int i = 0; i < 50; ++i) eng::nrbf::ReadRecord<sample::Save>(bytes);
    double write = MicrosecondsPer(n, [&] { benchmark::DoNotOptimize(eng::nrbf::WriteRecord(save).size()); });
    double read = MicrosecondsPer(n, [&] { benchmark::DoNotOptimize(eng::nrbf::ReadRecord<sample::Save>(bytes).get()); });
    std::printf("same graph (%zu bytes ours, %.0f bytes mono), %d rounds:\n", bytes.size(), monoBytes, n);
    std::printf("  write: ours %.1f us, mono %.1f us, mono/ours %.2f\n", write, monoWrite, monoWrite / write);
    std::printf("  read:  ours %.1f us, mono %.1f us, mono/ours %.2f\n", read, monoRead, monoRead / read);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CompareWithMono();
    return 0;
}
