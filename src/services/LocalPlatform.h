#pragma once
// Our own small layers in place of the phone's services that this build does not have: runtime
// permissions, the installed-package query and the store links, the usage statistics (a local
// usage log, nothing sent) and the youth-mode service (a local play-time limit).
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <set>
#include <string>

#include "engine/Component.h"

namespace game {

// Runtime permissions. A desktop has no permission dialog: a request is recorded and counts as
// granted for the rest of the run.
class Permissions {
public:
    static bool IsGranted(const std::string& name);
    static void Request(const std::string& name);
    static const std::set<std::string>& Requested();
    static void ResetForTest();
};

namespace StoreLinks {
// Whether an app package is installed (the setting "installed_packages" lists them).
bool IsPackageInstalled(const std::string& package);
// The store app's page of a game when the store app is installed, otherwise its web page (both
// from the settings). False when neither could be opened.
bool OpenGamePage(const std::string& gameId, const std::string& webUrl);
}  // namespace StoreLinks

// Usage statistics: each start appends a line to "usage-log.txt" in the data folder (the date, the
// channel and which app key it was, never the key itself). Nothing leaves the device.
namespace UsageStatistics {
void Start(int keyNumber, const std::string& channel);
std::string LogPath();
}  // namespace UsageStatistics

// The youth-mode configuration, in the order it is set.
struct YouthModeConfig {
    float normalDayHours = 1.5f;
    float holidayHours = 1.5f;
    int nightStart = 22;
    int nightEnd = 8;
    bool configured = false;  // guardian password and contact given
};

// The local youth-mode service: counts play time per calendar day (kept in the preferences) and,
// once the day's time is used up or at night, reports the exit-game code 1000 to the listener.
class YouthModeService : public eng::Behaviour {
public:
    static constexpr int kExitGame = 1000;
    using Listener = std::function<void(int code, const std::string& message)>;
    using Clock = std::function<std::time_t()>;
    static inline eng::Weak<YouthModeService> Instance;

    void Init(const YouthModeConfig& config, Listener listener);
    bool running() const { return running_; }
    // Seconds played today so far.
    int playedToday() const { return played_; }
    // The clock (wall time, local); tests set their own.
    static void SetClock(Clock clock);
    // Checks the time now: counts the seconds since the last check and stops play at the limits.
    void Check();
    // The app goes to the background (true: what was played up to now is counted, then nothing
    // is while it is away) or comes back (false: the count goes on from now). The running app
    // tells the service itself.
    void SetAway(bool away);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    YouthModeConfig config_;
    Listener listener_;
    bool running_ = false;
    bool stopped_ = false;
    std::time_t last_ = 0;
    int played_ = 0;
    int day_ = 0;
    bool away_ = false;
    int awayHook_ = 0;
};

}  // namespace game
