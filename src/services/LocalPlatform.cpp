/*
 * Answers permission requests from memory, opens a game's store page, logs each start to a local
 * file and limits daily play time. These parts share no state with one another. The play-time part
 * does nothing until Init has run; after that Update calls Check whenever the clock value changes,
 * and Check counts the time, stores it in the preferences and tells the listener once when play
 * must stop. An away hook pauses the counting.
 */
#include "services/LocalPlatform.h"

#include <sstream>

#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "services/ServiceSettings.h"

namespace game {

// ---------------------------------------------------------------- permissions

namespace {
std::set<std::string>& Granted() {
    static std::set<std::string> s;
    return s;
}
}  // namespace

bool Permissions::IsGranted(const std::string& name) { return Granted().count(name) > 0; }
// A request is granted at once without a prompt, so requested and granted are the same set; asking
// twice changes nothing.
void Permissions::Request(const std::string& name) { Granted().insert(name); }
const std::set<std::string>& Permissions::Requested() { return Granted(); }
void Permissions::ResetForTest() { Granted().clear(); }

// ---------------------------------------------------------------- store links

bool StoreLinks::IsPackageInstalled(const std::string& package) {
    // A list such as "a,,b" yields an empty item, which an empty name would otherwise match.
    if (package.empty()) return false;
    std::istringstream in(ServiceSettings::Get().installedPackages);
    std::string item;
    while (std::getline(in, item, ','))
        if (item == package) return true;
    return false;
}

bool StoreLinks::OpenGamePage(const std::string& gameId, const std::string& webUrl) {
    const ServiceSettings& s = ServiceSettings::Get();
    // With the store app on the device its own link first; the web page wherever it cannot be opened.
    if (!gameId.empty() && IsPackageInstalled(s.storePackage) &&
        eng::Platform::OpenAppLink("zelq://openTopic?type=gamedetail&gameId=" + gameId, "zelq"))
        return true;
    if (webUrl.empty()) {
        eng::Log::Warning("no store page is set for this build; nothing to open");
        return false;
    }
    return eng::Platform::OpenURL(webUrl);
}

// ---------------------------------------------------------------- usage statistics

std::string UsageStatistics::LogPath() { return eng::DataFolder::File("usage-log.txt"); }

// The whole log is read, trimmed, extended by one line and written back; a failure is only logged
// and never stops the caller.
void UsageStatistics::Start(int keyNumber, const std::string& channel) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    std::string path = LogPath();
    std::string text, error;
    if (eng::PathPresent(path)) {
        if (auto old = eng::ReadCappedFile(path, eng::kSmallFileCap, &error))
            text = std::move(*old);
        else
            eng::Log::Error("the usage log could not be read and starts anew: " + error);
    }
    constexpr size_t kKeep = 64 * 1024;  // the log keeps its newest lines only
    // Cuts after a line end so no half line is left: with 70000 bytes the search starts at 4464
    // and the text after the next newline is kept.
    if (text.size() > kKeep) text = text.substr(text.find('\n', text.size() - kKeep) + 1);
    text += std::string(stamp) + " start channel=" + channel + " app-key=" + std::to_string(keyNumber) + "\n";
    if (!eng::AtomicWriteFile(path, text, &error)) eng::Log::Error("cannot write the usage log: " + error);
}

// ---------------------------------------------------------------- youth mode

namespace {
YouthModeService::Clock& TheClock() {
    static YouthModeService::Clock c = [] { return std::time(nullptr); };
    return c;
}
// Year, month and day as one number: 5 March 2024 gives 20240305.
int DayNumber(const std::tm& t) { return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday; }
bool Holiday(const std::tm& t) { return t.tm_wday == 0 || t.tm_wday == 6; }
}  // namespace

// An empty clock brings back the system time.
void YouthModeService::SetClock(Clock clock) { TheClock() = clock ? std::move(clock) : [] { return std::time(nullptr); }; }

void YouthModeService::Awake() {
    RegisterInstance(Instance, this);
    if (eng::App* app = eng::App::Instance())
        awayHook_ = app->AddAwayHook([w = eng::Weak<YouthModeService>(this)](bool away) {
            if (w) w->SetAway(away);
        });
}
void YouthModeService::OnDestroy() {
    UnregisterInstance(Instance, this);
    if (eng::App* app = eng::App::Instance(); app && awayHook_) app->RemoveAwayHook(awayHook_);
}

void YouthModeService::SetAway(bool away) {
    if (away == away_) return;
    // Check must run before away_ is set, since it returns early while away; this counts the play
    // up to the moment of leaving.
    if (away) Check();
    away_ = away;
    // Restarting from now keeps the time spent away out of the count.
    last_ = TheClock()();
}

void YouthModeService::Init(const YouthModeConfig& config, Listener listener) {
    config_ = config;
    listener_ = std::move(listener);
    stopped_ = false;
    // A repeated Init swaps the limits and listener and lifts the stop, but keeps the running
    // count.
    if (!running_) {
        running_ = true;
        last_ = TheClock()();
        day_ = eng::Prefs::GetInt("青少年模式日期", 0);
        played_ = eng::Prefs::GetInt("青少年模式时长", 0);
    }
    // The listener may be called before Init returns.
    Check();
}

void YouthModeService::Update() {
    if (running_ && !away_ && TheClock()() != last_) Check();
}

void YouthModeService::Check() {
    if (!running_ || stopped_ || away_) return;
    std::time_t now = TheClock()();
    std::tm local = *std::localtime(&now);
    int today = DayNumber(local);
    long step = static_cast<long>(now - last_);
    if (step < 0 || step > 60) step = 0;  // a clock set back, or a pause: not counted as play
    last_ = now;
    if (today != day_) {
        day_ = today;
        played_ = 0;
    } else {
        played_ += static_cast<int>(step);
    }
    // Kept once a minute of play (and at a new day), so a restart the same day goes on counting.
    if (eng::Prefs::GetInt("青少年模式日期", 0) != day_ || played_ / 60 != eng::Prefs::GetInt("青少年模式时长", 0) / 60) {
        // Whole minutes are compared: 60 stored and 119 played both give 1, so nothing is written
        // until 120.
        eng::Prefs::SetInt("青少年模式日期", day_);
        eng::Prefs::SetInt("青少年模式时长", played_);
    }

    float hours = Holiday(local) ? config_.holidayHours : config_.normalDayHours;
    // The night spans midnight, hence the "or": with 22 and 8, hours 23 and 7 are night, while 8
    // and 21 are not.
    bool night = local.tm_hour >= config_.nightStart || local.tm_hour < config_.nightEnd;
    bool used = played_ >= static_cast<int>(hours * 3600);
    if (!night && !used) return;
    // Set before the listener is called, so it is told once; counting also ends until Init clears
    // the flag.
    stopped_ = true;
    // Stores the exact seconds, which the once-a-minute write may lag behind.
    eng::Prefs::SetInt("青少年模式时长", played_);
    eng::Log::Warning(night ? "youth mode: no play at night; the game stops"
                            : "youth mode: today's play time is used up; the game stops");
    if (listener_) listener_(kExitGame, night ? "night" : "time used up");
}

}  // namespace game
