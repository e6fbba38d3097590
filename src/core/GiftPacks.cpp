#include "core/GiftPacks.h"

#include <map>
#include <mutex>
#include <sstream>

#include "engine/EngineContext.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game {

namespace {
const char* kHeader = "chalkdust-gifts 1";
constexpr size_t kMaxBytes = 4096;

// The data folder whose packs this run copied from the preferences (each app is a run of its own).
struct CopiedFor : eng::EngineContext::Part {
    std::string folder;
};

// The packs the file at `path` names with a state it can hold; nothing of a file that is not ours.
// Why a file that is there gave nothing, in `warning`.
std::map<std::string, int> ReadFileAt(const std::string& path, std::string& warning) {
    std::map<std::string, int> out;
    if (!eng::PathPresent(path)) return out;
    std::string error;
    auto text = eng::ReadCappedFile(path, kMaxBytes, &error);
    if (!text) {
        warning = "the redeemed gift packs cannot be read: " + error;
        return out;
    }
    std::istringstream in(*text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        warning = "the redeemed gift packs' file " + path + " is not one the game wrote";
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

// The file at `path`, as the packs and their states would read.
bool WriteFileAt(const std::string& path, const std::map<std::string, int>& kept, std::string& error) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [name, value] : kept) text += name + "\t" + std::to_string(value) + "\n";
    return eng::AtomicWriteFile(path, text, &error);
}

// The file is also written from a network answer's thread (KeepArrived): each change of it is
// read and written whole under this lock.
std::mutex& FileLock() {
    static std::mutex lock;
    return lock;
}

// The data folder's file, on the game's thread (which logs what went wrong).
std::map<std::string, int> ReadFile() {
    std::string warning;
    auto kept = ReadFileAt(eng::DataFolder::File(kGiftPacksFileName), warning);
    if (!warning.empty()) eng::Log::Warning(warning);
    return kept;
}

bool WriteFile(const std::map<std::string, int>& kept) {
    std::string error;
    if (WriteFileAt(eng::DataFolder::File(kGiftPacksFileName), kept, error)) return true;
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
    std::string& copiedFor = eng::EngineContext::Current().Above<CopiedFor>().folder;
    if (copiedFor == eng::DataFolder::Path()) return;
    copiedFor = eng::DataFolder::Path();
    std::lock_guard lock(FileLock());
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
    std::lock_guard lock(FileLock());
    std::map<std::string, int> kept = ReadFile();
    AddFromPreferences(kept);
    eng::Prefs::SetInt(pack, state);
    kept[pack] = state;
    return WriteFile(kept);
}

GiftPacks::Kept GiftPacks::KeepArrived(const std::string& path, const std::string& pack, std::string* error) {
    std::lock_guard lock(FileLock());
    std::string warning;
    std::map<std::string, int> kept = ReadFileAt(path, warning);
    if (kept[pack] != 0) return Kept::Already;
    kept[pack] = 1;
    std::string why;
    if (WriteFileAt(path, kept, why)) return Kept::Now;
    if (error) *error = why;
    return Kept::NotKept;
}

}  // namespace game
