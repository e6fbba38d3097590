// libFuzzer entry for the save reader: any input must end in a FormatError or a valid graph,
// read as either of the game's save files. Start it from a corpus of real saves (chalkdust-save
// make, or the game's own files) and the crafted saves of the damaged-input tests, which it
// writes itself when CHALKDUST_FUZZ_SEEDS names a folder:
//   CHALKDUST_FUZZ_SEEDS=corpus build-fuzz/chalkdust-save-fuzz
//   build-fuzz/chalkdust-save-fuzz -max_len=5000000 -max_total_time=60 corpus
// (the largest seed, millions of member values, needs the max_len to reach the reader's limit).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/GameSaver.h"
#include "core/GameStatisticSaver.h"
#include "engine/nrbf/Bind.h"
#include "saves/CraftedSaves.h"

namespace {

template <class Root>
void ReadAndRewrite(std::string_view bytes) {
    try {
        auto save = eng::nrbf::ReadRecord<Root>(bytes);
        eng::nrbf::ReadRecord<Root>(eng::nrbf::WriteRecord(*save));
    } catch (const eng::nrbf::FormatError&) {
    }
}

void WriteSeeds(const std::string& folder) {
    auto put = [&](const std::string& name, const std::string& bytes) {
        std::ofstream out(folder + "/" + name + ".save", std::ios::binary);
        out << bytes;
        if (!out) std::fprintf(stderr, "cannot write %s/%s.save\n", folder.c_str(), name.c_str());
    };
    put("empty-game-save", eng::nrbf::WriteRecord(game::GameSaver{}));
    put("empty-statistics", eng::nrbf::WriteRecord(game::GameStatisticSaver{}));
    for (const auto& shape : crafted::Shapes(false)) put(shape.name, shape.bytes);
    put("one-list-for-many-events", crafted::OneListForManyEvents(200, 50000));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("CHALKDUST_FUZZ_SEEDS")) {
        WriteSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadAndRewrite<game::GameSaver>(bytes);
    ReadAndRewrite<game::GameStatisticSaver>(bytes);
    try {
        eng::nrbf::RootClassName(bytes);
    } catch (const eng::nrbf::FormatError&) {
    }
    return 0;
}
