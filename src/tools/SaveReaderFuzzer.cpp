// libFuzzer entry for the save reader: any input must end in a FormatError or a valid graph.
// Start it from a corpus of real saves (chalkdust-save make, or the game's own files).
#include <cstdint>
#include <cstdlib>

#include "engine/nrbf/Bind.h"
#include "support/SampleSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        auto save = eng::nrbf::ReadRecord<sample::Save>(bytes);
        eng::nrbf::ReadRecord<sample::Save>(eng::nrbf::WriteRecord(*save));
    } catch (const eng::nrbf::FormatError&) {
    }
    try {
        eng::nrbf::RootClassName(bytes);
    } catch (const eng::nrbf::FormatError&) {
    }
    return 0;
}
