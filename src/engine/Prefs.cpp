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
    writable_ = true;
    Values().clear();
}

namespace {
std::string Trimmed(std::string s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Reads every line that can be read ("key<TAB>value"); `damaged` tells whether anything had to
// be passed over. A byte-order mark, Windows line ends and spaces around a value are tolerated.
std::map<std::string, int> ParseLines(const std::string& text, bool* damaged) {
    std::map<std::string, int> read;
    std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first) {
            first = false;
            if (Trimmed(line) == kHeader) continue;
            *damaged = true;  // no header: the lines below may still be ours
        }
        if (Trimmed(line).empty()) continue;
        size_t tab = line.rfind('\t');
        std::string key = tab == std::string::npos ? "" : line.substr(0, tab);
        std::string number = tab == std::string::npos ? "" : Trimmed(line.substr(tab + 1));
        int value = 0;
        auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (key.empty() || number.empty() || ec != std::errc() || p != number.data() + number.size()) {
            *damaged = true;
            continue;
        }
        read[key] = value;
    }
    if (first) *damaged = true;  // an empty file: not even the header
    return read;
}
}  // namespace

void Prefs::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    writable_ = true;
    Values().clear();
    std::string path = FilePath();
    if (!PathPresent(path)) return;
    std::string error;
    auto text = ReadCappedFile(path, kSmallFileCap, &error);
    bool damaged = !text;
    if (text) Values() = ParseLines(*text, &damaged);
    if (!damaged) return;
    // The damaged file is kept for the player beside the new one, and never written over.
    std::string aside = SetAsideFile(path);
    writable_ = !aside.empty() || !PathPresent(path);
    Log::Error("the preference file " + path + " is damaged" + (text ? std::string() : " (" + error + ")") + "; " +
               std::to_string(Values().size()) + " preferences were read from it" +
               (aside.empty() ? std::string(", and it could not be moved aside") : "; it was kept as " + aside));
    if (!Values().empty()) Save();
}

void Prefs::Save() {
    if (!writable_) return;  // the damaged file could not be moved: it is not written over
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
