#include "services/ServiceSettings.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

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

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// The number of `digits` hex digits at `at` (either case), or -1.
long HexAt(const std::string& text, size_t at, int digits) {
    if (at + digits > text.size()) return -1;
    long v = 0;
    for (int k = 0; k < digits; ++k) {
        int d = HexDigit(text[at + k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}
// One byte of a secret at `at`: form-encoded as %XX in either case of hex, or as it is (the
// longer first: a "%" of the secret is "%25" in a form).
size_t ByteAt(const std::string& text, size_t at, unsigned char byte) {
    if (at < text.size() && text[at] == '%' && HexAt(text, at + 1, 2) == byte) return 3;
    if (at < text.size() && static_cast<unsigned char>(text[at]) == byte) return 1;
    return 0;
}
// The lengths of text at `at` that spell the code point `cp` (whose UTF-8 bytes are `bytes`):
// as written or form-encoded byte by byte, "+" for a space, or JSON-escaped ("\/", "\u0026",
// "\u00e9" in either case of hex, a pair of surrogates above the first plane).
std::vector<size_t> SpellingsAt(const std::string& text, size_t at, char32_t cp, const std::string& bytes) {
    std::vector<size_t> out;
    size_t n = 0;
    for (unsigned char b : bytes) {
        size_t k = ByteAt(text, at + n, b);
        if (!k) {
            n = 0;
            break;
        }
        n += k;
    }
    if (n) out.push_back(n);
    if (n == 3 && bytes == "%") out.push_back(1);  // a "%" as it is, before a "25" of the text
    if (cp == U' ' && at < text.size() && text[at] == '+') out.push_back(1);
    if (at + 1 < text.size() && text[at] == '\\') {
        const char e = text[at + 1];
        const bool shortEscape = (e == '/' && cp == U'/') || (e == '"' && cp == U'"') || (e == '\\' && cp == U'\\') ||
                                 (e == 'b' && cp == U'\b') || (e == 'f' && cp == U'\f') || (e == 'n' && cp == U'\n') ||
                                 (e == 'r' && cp == U'\r') || (e == 't' && cp == U'\t');
        if (shortEscape) out.push_back(2);
        if (e == 'u') {
            if (cp < 0x10000 && HexAt(text, at + 2, 4) == static_cast<long>(cp)) out.push_back(6);
            if (cp >= 0x10000 && at + 8 <= text.size() && text.compare(at + 6, 2, "\\u") == 0) {
                const long hi = HexAt(text, at + 2, 4), lo = HexAt(text, at + 8, 4);
                if (hi == 0xD800 + static_cast<long>((cp - 0x10000) >> 10) && lo == 0xDC00 + static_cast<long>((cp - 0x10000) & 0x3FF)) out.push_back(12);
            }
        }
    }
    return out;
}
// The length of the longest spelling of the secret's code points from `k` on at `at`, or 0.
size_t MatchAt(const std::string& text, size_t at, const std::vector<char32_t>& cps, const std::vector<std::string>& bytes, size_t k) {
    if (k == cps.size()) return 0;
    size_t best = 0;
    for (size_t n : SpellingsAt(text, at, cps[k], bytes[k])) {
        if (k + 1 == cps.size()) {
            best = std::max(best, n);
            continue;
        }
        if (size_t rest = MatchAt(text, at + n, cps, bytes, k + 1)) best = std::max(best, n + rest);
    }
    return best;
}
}  // namespace

std::string ServiceSettings::Redacted(std::string text) const {
    struct Spelled {
        std::vector<char32_t> cps;
        std::vector<std::string> bytes;  // each code point's UTF-8
    };
    std::vector<Spelled> secrets;
    for (const eng::Secret* secret : {&giftKey, &tokenPrefix, &versionSalt, &statsKey1, &statsKey2, &guardianPassword}) {
        if (secret->empty()) continue;
        Spelled s;
        const std::string& raw = secret->Reveal();
        s.cps = eng::utf8::Decode(raw);
        for (char32_t cp : s.cps) s.bytes.push_back(eng::utf8::Encode(cp));
        if (eng::utf8::Encode(s.cps) != raw) {  // not UTF-8: byte by byte
            s.cps.assign(raw.begin(), raw.end());
            for (auto& c : s.cps) c = static_cast<unsigned char>(c);
            s.bytes.clear();
            for (char c : raw) s.bytes.emplace_back(1, c);
        }
        secrets.push_back(std::move(s));
    }
    if (secrets.empty()) return text;
    // At each place the longest spelling of any secret goes, so a secret that holds another is
    // not left half shown.
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t len = 0;
        for (const Spelled& s : secrets) len = std::max(len, MatchAt(text, at, s.cps, s.bytes, 0));
        if (len) {
            out += "***";
            at += len;
        } else {
            out += text[at++];
        }
    }
    return out;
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
