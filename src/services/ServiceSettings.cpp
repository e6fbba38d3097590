#include "services/ServiceSettings.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"

namespace game {

namespace {
struct Field {
    const char* key;
    void (*set)(ServiceSettings&, const std::string&);
};

double Number(const std::string& key, const std::string& v, double fallback, double lo, double hi) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    if (v.empty() || *end != '\0' || !(d >= lo && d <= hi)) {
        eng::Log::Warning("service setting " + key + " is not a number in range; using the default");
        return fallback;
    }
    return d;
}

#define TEXT(name, member) {name, [](ServiceSettings& s, const std::string& v) { s.member = v; }}
#define SECRET(name, member) {name, [](ServiceSettings& s, const std::string& v) { s.member = eng::Secret(v); }}
const Field kFields[] = {
    TEXT("gift_url", giftUrl),
    TEXT("exchange_help_url", exchangeHelpUrl),
    TEXT("gift_id", giftId),
    SECRET("gift_key", giftKey),
    SECRET("token_prefix", tokenPrefix),
    TEXT("version_url", versionUrl),
    TEXT("game_id", gameId),
    SECRET("version_salt", versionSalt),
    TEXT("store_package", storePackage),
    TEXT("store_web_url", storeWebUrl),
    TEXT("recommend_game_id", recommendGameId),
    TEXT("recommend_web_url", recommendWebUrl),
    TEXT("installed_packages", installedPackages),
    TEXT("ad_slot_action", adSlotAction),
    TEXT("ad_slot_farm", adSlotFarm),
    TEXT("ad_slot_fish", adSlotFish),
    TEXT("ad_mode", adMode),
    {"ad_seconds", [](ServiceSettings& s, const std::string& v) { s.adSeconds = float(Number("ad_seconds", v, 5, 0, 120)); }},
    SECRET("stats_key1", statsKey1),
    SECRET("stats_key2", statsKey2),
    SECRET("guardian_password", guardianPassword),
    TEXT("contact", contact),
    {"youth_mode", [](ServiceSettings& s, const std::string& v) { s.youthMode = v == "on" || v == "1" || v == "true"; }},
    {"http_timeout", [](ServiceSettings& s, const std::string& v) { s.httpTimeout = Number("http_timeout", v, 10, 0.1, 120); }},
};
#undef TEXT
#undef SECRET

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string EnvName(const char* key) {
    std::string n = "CHALKDUST_SERVICE_";
    for (const char* p = key; *p; ++p) n += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return n;
}

std::map<std::string, std::string> ReadValues() {
    std::map<std::string, std::string> values;
    std::string path = eng::DataFolder::File("services.conf");
    if (eng::FileExists(path)) {
        std::string error;
        if (auto text = eng::ReadCappedFile(path, eng::kSmallFileCap, &error)) {
            std::istringstream in(*text);
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                line = Trim(line);
                if (line.empty() || line[0] == '#') continue;
                size_t eq = line.find('=');
                if (eq == std::string::npos) {
                    eng::Log::Warning("services.conf line " + std::to_string(number) + " has no \"=\"; ignored");
                    continue;
                }
                values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
            }
        } else {
            eng::Log::Error("cannot read services.conf: " + error);
        }
    }
    for (const Field& f : kFields)
        if (const char* env = std::getenv(EnvName(f.key).c_str())) values[f.key] = env;
    return values;
}

std::unique_ptr<ServiceSettings>& Current() {
    static std::unique_ptr<ServiceSettings> s;
    return s;
}
// The data folder the settings were read for (another folder is another install), and whether a
// test put its own values in place.
std::string readFor;
bool overridden = false;
}  // namespace

ServiceSettings ServiceSettings::FromValues(const std::map<std::string, std::string>& values) {
    ServiceSettings s;
    for (const auto& [key, value] : values) {
        bool known = false;
        for (const Field& f : kFields)
            if (key == f.key) {
                f.set(s, value);
                known = true;
            }
        if (!known) eng::Log::Warning("unknown service setting " + key + "; ignored");
    }
    // The gift id is the game's store id followed by "002" unless it is set itself.
    if (s.giftId.empty() && !s.gameId.empty()) s.giftId = s.gameId + "002";
    return s;
}

std::string ServiceSettings::Redacted(std::string text) const {
    std::vector<std::string> spellings;
    for (const eng::Secret* secret : {&giftKey, &tokenPrefix, &versionSalt, &statsKey1, &statsKey2, &guardianPassword}) {
        if (secret->empty()) continue;
        spellings.push_back(secret->Reveal());
        spellings.push_back(eng::FormEncode({{"", secret->Reveal()}}).substr(1));  // without the "="
    }
    // The longest first, so a secret that holds another is not left half shown.
    std::sort(spellings.begin(), spellings.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& s : spellings)
        for (size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 3)) text.replace(at, s.size(), "***");
    return text;
}

const ServiceSettings& ServiceSettings::Get() {
    if (!overridden && Current() && readFor != eng::DataFolder::Path()) Current().reset();
    if (!Current()) {
        readFor = eng::DataFolder::Path();
        Current() = std::make_unique<ServiceSettings>(FromValues(ReadValues()));
    }
    return *Current();
}

void ServiceSettings::Reload() {
    Current().reset();
    overridden = false;
}

void ServiceSettings::Override(const std::map<std::string, std::string>& values) {
    Current() = std::make_unique<ServiceSettings>(FromValues(values));
    overridden = true;
}

}  // namespace game
