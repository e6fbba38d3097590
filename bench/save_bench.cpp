// Write and read of a realistic full save (6 students with qualities and dictionaries, 40 stock
// entries, 20 villagers, letters, 60 graduates): the game's own GameSaver, and the serializer's
// sample records of the same size. Then real saves: the game played by its seeded player (seed 3)
// to 25, 75 and 125 days, each played once when the bench starts (the game program beside this
// one), its last save written and read again. After the benchmarks, when mono and mcs are
// installed, the same graphs are timed with mono's binary formatter (tests/saves/interop) and both
// figures are printed with their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "../tests/support/FullGameSave.h"
#include "../tests/support/SampleSave.h"
#include "engine/Files.h"
#include "memory_play.h"

namespace {

// Times encoding and decoding of three kinds of save: sample records, a GameSaver built in memory,
// and saves left by real plays. The write benchmarks prepare their object once and encode it in
// the loop; the read benchmarks prepare the bytes once and decode them. RealSaves keeps the played
// bytes for the whole process, so the benchmarks and the later comparison work on the same data.
// main runs the registered benchmarks first, then CompareWithMono, which times the same graphs
// again with its own clock loop beside a C# program.
void BM_WriteSave(benchmark::State& state) {
    sample::Save save = sample::MakeSample();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = eng::nrbf::WriteRecord(save);
        // Overwritten each round, not summed, so the counter is the size of one save however many
        // rounds run.
        bytes = out.size();
        // Nothing else reads the encoded data, so without this the compiler could drop work being
        // timed.
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSave)->Unit(benchmark::kMicrosecond);

void BM_ReadSave(benchmark::State& state) {
    // Encoded once outside the loop, which leaves only the decoding in the measured time.
    std::string bytes = eng::nrbf::WriteRecord(sample::MakeSample());
    for (auto _ : state) {
        auto save = eng::nrbf::ReadRecord<sample::Save>(bytes);
        benchmark::DoNotOptimize(save.get());
    }
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMicrosecond);

void BM_WriteGameSave(benchmark::State& state) {
    game::GameSaver save = fullsave::Make();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = eng::nrbf::WriteRecord(save);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteGameSave)->Unit(benchmark::kMicrosecond);

// Decoding and the checks made before a save may be used.
void BM_ReadGameSave(benchmark::State& state) {
    std::string bytes = eng::nrbf::WriteRecord(fullsave::Make());
    for (auto _ : state) {
        auto save = game::GameSaver::Decode(bytes);
        benchmark::DoNotOptimize(save.get());
    }
}
BENCHMARK(BM_ReadGameSave)->Unit(benchmark::kMicrosecond);

// The save a play of that many days leaves (empty when the play failed).
struct RealSave {
    int days = 0;
    std::string bytes;
};
// The plays run inside the initialiser of a local static, on the first call only: 25 + 75 + 125 =
// 225 days in three separate games. Callers reach it before their timing loop, so that long first
// call is not in the figures.
const std::vector<RealSave>& RealSaves() {
    static const std::vector<RealSave> saves = [] {
        namespace fs = std::filesystem;
        std::vector<RealSave> out;
        // The process id keeps two benches running at once out of each other's folders, and the
        // subfolder per day count gives each play its own data folder.
        const fs::path base = fs::temp_directory_path() / ("chalkdust-save-bench-" + std::to_string(::getpid()));
        for (int days : {25, 75, 125}) {
            const fs::path dir = base / std::to_string(days);
            long peakKb = 0;
            RealSave save{days, {}};
            // A failed play and an unreadable save file both leave the bytes empty. The entry is
            // still added, so users of the list must test for empty bytes.
            if (benchplay::PlayGame({"--seed", "3", "--autoplay", std::to_string(days)}, dir, peakKb))
                save.bytes = eng::ReadWholeFile((dir / "gamesave.save").string()).value_or("");
            out.push_back(std::move(save));
        }
        // The overload with an error code does not throw when the removal fails, so leftover files
        // cannot cost the saves already read.
        std::error_code ec;
        fs::remove_all(base, ec);
        return out;
    }();
    return saves;
}
// The pointer leads into the static list and stays valid while the benchmarks run. Null means a
// failed play or a day count that RealSaves does not play, so a new Arg below needs the same
// number in its list.
const RealSave* RealSaveOf(int days) {
    for (const auto& s : RealSaves())
        if (s.days == days && !s.bytes.empty()) return &s;
    return nullptr;
}

void BM_WriteRealSave(benchmark::State& state) {
    const RealSave* real = RealSaveOf(static_cast<int>(state.range(0)));
    // A missing save and one that Decode refuses both end as null here, and take the same way out
    // before the loop.
    auto save = real ? game::GameSaver::Decode(real->bytes) : nullptr;
    if (!save) {
        state.SkipWithError("no save was played to that day");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = eng::nrbf::WriteRecord(*save);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteRealSave)->ArgName("days")->Arg(25)->Arg(75)->Arg(125)->Unit(benchmark::kMicrosecond);

void BM_ReadRealSave(benchmark::State& state) {
    const RealSave* real = RealSaveOf(static_cast<int>(state.range(0)));
    // A trial decode, its result thrown away: a refused save is reported as an error instead of
    // having its refusal timed as a read.
    if (!real || !game::GameSaver::Decode(real->bytes)) {
        state.SkipWithError("no save was played to that day");
        return;
    }
    for (auto _ : state) {
        auto save = game::GameSaver::Decode(real->bytes);
        benchmark::DoNotOptimize(save.get());
    }
    state.counters["bytes"] = static_cast<double>(real->bytes.size());
}
BENCHMARK(BM_ReadRealSave)->ArgName("days")->Arg(25)->Arg(75)->Arg(125)->Unit(benchmark::kMicrosecond);

// Reads the clock once before and once after all the calls, so its cost is spread over n. 2000
// calls in 50 ms give 50000 / 2000 = 25 us each. n is the divisor and must be above zero.
template <class F>
double MicrosecondsPer(int n, F f) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
}

// Our figures and mono's on the same graph, in one run: `source` is the C# program that builds
// the graph `write` and `read` time on our side.
// `file`, when given, is the save the C# program reads and times ("benchfile"), else it builds its own.
template <class W, class R>
void CompareWithMono(const std::string& what, const std::string& source, size_t ourBytes, W write, R read,
                     const std::string& file = "") {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("chalkdust-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string exe = (dir / "Chalkdust.exe").string(), out = (dir / "out.txt").string();
    const int n = 2000;
    std::string cmd = "mcs -nologo -out:" + exe + " " + source + " >/dev/null 2>&1 && mono " + exe +
                      (file.empty() ? " bench " : " benchfile ") + std::to_string(n) + (file.empty() ? "" : " " + file) +
                      " > " + out;
    if (std::system(cmd.c_str()) != 0) {
        std::printf("%s: mono comparison failed to run\n", what.c_str());
        fs::remove_all(dir);
        return;
    }
    std::ifstream in(out);
    std::string word;
    double monoWrite = 0, monoRead = 0, monoBytes = 0;
    // Reads word by word, so the labels may come in any order and other words are passed over. A
    // label that never appears leaves its figure at 0.
    while (in >> word) {
        if (word == "bytes") in >> monoBytes;
        if (word == "write_us") in >> monoWrite;
        if (word == "read_us") in >> monoRead;
    }
    fs::remove_all(dir);

    // Untimed reads first, so that cold caches and first allocations weigh less on the averages.
    for (int i = 0; i < 50; ++i) read();
    double ourWrite = MicrosecondsPer(n, write);
    double ourRead = MicrosecondsPer(n, read);
    std::printf("%s, same graph (%zu bytes ours, %.0f bytes mono), %d rounds:\n", what.c_str(), ourBytes, monoBytes, n);
    // Above 1 means our side is faster: mono at 30 us against ours at 10 us prints 3.00.
    std::printf("  write: ours %.1f us, mono %.1f us, mono/ours %.2f\n", ourWrite, monoWrite, monoWrite / ourWrite);
    std::printf("  read:  ours %.1f us, mono %.1f us, mono/ours %.2f\n", ourRead, monoRead, monoRead / ourRead);
}

void CompareWithMono() {
    if (std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") != 0) {
        std::printf("mono comparison skipped: mono or mcs is not installed\n");
        return;
    }
    // Joined to the literal after it at compile time, so the macro must itself be a string
    // literal.
    const std::string interop = CHALKDUST_SOURCE_DIR "/tests/saves/interop/";
    {
        game::GameSaver save = fullsave::Make();
        std::string bytes = eng::nrbf::WriteRecord(save);
        CompareWithMono("game save (GameSaver)", interop + "GameSaveInterop.cs", bytes.size(),
                        [&] { benchmark::DoNotOptimize(eng::nrbf::WriteRecord(save).size()); },
                        [&] { benchmark::DoNotOptimize(game::GameSaver::Decode(bytes).get()); });
    }
    // When a filter left out the real-save benchmarks, this is the first call and the plays happen
    // here.
    for (const RealSave& real : RealSaves()) {
        auto save = real.bytes.empty() ? nullptr : game::GameSaver::Decode(real.bytes);
        const std::string what = "real save of " + std::to_string(real.days) + " days (GameSaver)";
        if (!save) {
            std::printf("%s: no save was played to that day\n", what.c_str());
            continue;
        }
        // The C# program takes its save from disk, so the file has to stay until CompareWithMono
        // returns.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("chalkdust-real-save-" + std::to_string(::getpid()) + ".save");
        if (!eng::AtomicWriteFile(file.string(), real.bytes)) continue;
        CompareWithMono(what, interop + "GameSaveInterop.cs", real.bytes.size(),
                        [&] { benchmark::DoNotOptimize(eng::nrbf::WriteRecord(*save).size()); },
                        [&] { benchmark::DoNotOptimize(game::GameSaver::Decode(real.bytes).get()); }, file.string());
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    {
        sample::Save save = sample::MakeSample();
        std::string bytes = eng::nrbf::WriteRecord(save);
        CompareWithMono("sample records", interop + "SaveInterop.cs", bytes.size(),
                        [&] { benchmark::DoNotOptimize(eng::nrbf::WriteRecord(save).size()); },
                        [&] { benchmark::DoNotOptimize(eng::nrbf::ReadRecord<sample::Save>(bytes).get()); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the flags it knows out of argv; what remains is refused on the next line, before
    // anything is played or timed.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CompareWithMono();
    return 0;
}
