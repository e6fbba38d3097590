// libFuzzer entry for the save reader: any input must end in a FormatError or a valid graph,
// read as either of the game's save files. Start it from a corpus of real saves (chalkdust-save
// make, or the game's own files).
#include <cstdint>
#include <cstdlib>

#include "core/GameSaver.h"
#include "core/GameStatisticSaver.h"
#include "engine/nrbf/Bind.h"

namespace {

template <class Root>
void ReadAndRewrite(std::string_view bytes) {
    try {
        auto save = eng::nrbf::ReadRecord<Root>(bytes);
        eng::nrbf::ReadRecord<Root>(eng::nrbf::WriteRecord(*save));
    } catch (const eng::nrbf::FormatError&) {
    }
}

}  // namespace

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
