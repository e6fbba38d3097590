#include "core/GiftPacks.h"

#include <map>
#include <sstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game {

namespace {
const char* kHeader = "chalkdust-gifts 1";
constexpr size_t kMaxBytes = 4096;

// The packs the file names with a state it can hold; nothing of a file that is not ours.
std::map<std::string, int> ReadFile() {
    std::map<std::string, int> out;
    const std::string path = eng::DataFolder::File(kGiftPacksFileName);
    if (!eng::PathPresent(path)) return out;
    std::string error;
    auto text = eng::ReadCappedFile(path, kMaxBytes, &error);
    if (!text) {
        eng::Log::Warning("the redeemed gift packs cannot be read: " + error);
        return out;
    }
    std::istringstream in(*text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        eng::Log::Warning("the redeemed gift packs' file " + path + " is not one the game wrote");
        return out;
    }
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string value = line.substr(tab + 1);
        if (value == "0" || value == "1" || value == "2") out[line.substr(0, tab)] = value[0] - '0';
    }
    return out;
}

// The file, as the packs and their states would read.
bool WriteFile(const std::map<std::string, int>& kept) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [name, value] : kept) text += name + "\t" + std::to_string(value) + "\n";
    std::string error;
    if (eng::AtomicWriteFile(eng::DataFolder::File(kGiftPacksFileName), text, &error)) return true;
    eng::Log::Error("the redeemed gift packs cannot be kept: " + error);
    return false;
}

// The packs the preferences hold and the file does not (redeemed before the file was kept), put
// into `kept`; true when there were any.
bool AddFromPreferences(std::map<std::string, int>& kept) {
    bool added = false;
    for (const char* pack : {"乡村支教", "三好学生"}) {
        if (kept.count(pack) || !eng::Prefs::HasKey(pack)) continue;
        const int value = eng::Prefs::GetInt(pack, 0);
        if (value != 1 && value != 2) continue;
        kept[pack] = value;
        added = true;
    }
    return added;
}
}  // namespace

void GiftPacks::CopyFromPreferences() {
    static std::string copiedFor;
    if (copiedFor == eng::DataFolder::Path()) return;
    copiedFor = eng::DataFolder::Path();
    auto kept = ReadFile();
    if (AddFromPreferences(kept)) WriteFile(kept);
}

int GiftPacks::State(const std::string& pack) {
    CopyFromPreferences();
    if (eng::Prefs::HasKey(pack)) return eng::Prefs::GetInt(pack, 0);
    const auto kept = ReadFile();
    const auto it = kept.find(pack);
    return it == kept.end() ? 0 : it->second;
}

bool GiftPacks::SetState(const std::string& pack, int state) {
    std::map<std::string, int> kept = ReadFile();
    AddFromPreferences(kept);
    eng::Prefs::SetInt(pack, state);
    kept[pack] = state;
    return WriteFile(kept);
}

}  // namespace game
