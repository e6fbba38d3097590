#include "engine/Prefs.h"

#include <charconv>
#include <sstream>

#include "engine/Files.h"
#include "engine/Log.h"

namespace eng {
namespace {
constexpr const char* kHeader = "chalkdust-prefs 1";
}

std::map<std::string, int>& Prefs::Values() {
    static std::map<std::string, int>& values = *new std::map<std::string, int>();  // never destroyed: outlives static apps
    return values;
}

std::string Prefs::FilePath() { return DataFolder::File("prefs.txt"); }

void Prefs::Reload() {
    loaded_ = false;
    Values().clear();
}

void Prefs::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    Values().clear();
    std::string path = FilePath();
    if (!FileExists(path)) return;
    auto text = ReadWholeFile(path);
    std::map<std::string, int> read;
    bool damaged = !text;
    if (text) {
        std::istringstream in(*text);
        std::string line;
        if (!std::getline(in, line) || line != kHeader) damaged = true;
        while (!damaged && std::getline(in, line)) {
            if (line.empty()) continue;
            size_t tab = line.rfind('\t');
            int value = 0;
            if (tab == std::string::npos || tab == 0) {
                damaged = true;
                break;
            }
            const char* b = line.data() + tab + 1;
            const char* e = line.data() + line.size();
            auto [p, ec] = std::from_chars(b, e, value);
            if (ec != std::errc() || p != e) {
                damaged = true;
                break;
            }
            read[line.substr(0, tab)] = value;
        }
    }
    if (damaged) {
        Log::Error("the preference file " + path + " is damaged; starting with empty preferences");
        return;
    }
    Values() = std::move(read);
}

void Prefs::Save() {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [k, v] : Values()) out += k + "\t" + std::to_string(v) + "\n";
    std::string error;
    if (!AtomicWriteFile(FilePath(), out, &error)) Log::Error("preferences not saved: " + error);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = Values().find(key);
    return it == Values().end() ? defaultValue : it->second;
}

bool Prefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return Values().count(key) != 0;
}

void Prefs::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    if (key.empty() || key.find_first_of("\t\n\r") != std::string::npos) {
        Log::Error("preference key refused: it is empty or holds a tab or line break");
        return;
    }
    auto it = Values().find(key);
    if (it != Values().end() && it->second == value) return;
    Values()[key] = value;
    Save();
}

void Prefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    if (Values().erase(key)) Save();
}

}  // namespace eng
