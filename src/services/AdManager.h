#pragma once
// Rewarded video ads and the runtime permissions. `AdManager` keeps one loaded video for each ad
// kind, shows it when the player asks, and grants the kind's reward once the video has been
// watched to the end. The advertising service behind it is our local one: a full-screen simulated
// video with a countdown and a close button, which the setting "ad_mode" can make fail in each way
// the game handles (a load error, a video error, a load that never comes).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/AdsType.h"
#include "engine/Bob.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Text;
class Button;
}  // namespace eng

namespace game {

enum class PlatType : int { Ios = 0, Android = 1 };
enum class AdType : int { ActionPoint = 0, Farm = 1, GainFish = 2 };

// What the game tells the ad service about a slot.
struct AdSlot {
    std::string codeId;
    bool supportDeepLink = true;
    int imageWidth = 1080, imageHeight = 1920;
    std::string rewardName = "金币";
    int rewardAmount = 3;
    std::string userId = "user123";
    std::string mediaExtra = "media_extra";
    bool horizontal = true;
};

class RewardVideoAd;

class AdManager : public eng::Behaviour {
public:
    // The permissions asked for after consent, in request order.
    const std::array<std::string, 11> strs = {
        "android.permission.INTERNET",           "android.permission.READ_PHONE_STATE",
        "android.permission.ACCESS_NETWORK_STATE", "android.permission.WRITE_EXTERNAL_STORAGE",
        "android.permission.ACCESS_WIFI_STATE",   "android.permission.ACCESS_COARSE_LOCATION",
        "android.permission.REQUEST_INSTALL_PACKAGES", "android.permission.GET_TASKS",
        "android.permission.ACCESS_FINE_LOCATION", "android.permission.WAKE_LOCK",
        "android.permission.QUERY_ALL_PACKAGES"};
    static inline eng::Weak<AdManager> Instance;
    PlatType platType = PlatType::Android;

    std::shared_ptr<RewardVideoAd> ActionPointRewardAd, FarmRewardAd, FishRewardAd;

    // The rewards of the farm and the fish videos, given by the farm and fishing code (they reach
    // the plot and the catch, not the panel, so a video that ends after its panel has gone still
    // grants its reward).
    static inline std::function<void()> FarmGrowthGrant, FishGrant;
    // Told once a fish video has begun to play (the result panel keeps its ad button until then).
    static inline std::function<void()> FishShown;

    // The platform chosen by the settings (command line --platform, or CHALKDUST_PLATFORM):
    // Android unless "desktop".
    static PlatType ConfiguredPlatform();
    static void SetConfiguredPlatform(const std::string& name);  // "android" or "desktop"
    // The platform of the live manager, or the configured one without it.
    static PlatType CurrentPlatform();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadActionPointRewardAd();
    void LoadFarmRewardAd();
    void LoadGainFishAd();
    void ShowActionpointRewardAd();
    void ShowFarmRewardAd();
    void ShowFishRewardAd();
    eng::Routine NewAskingpermissionRoutine();
    void askingpermission();

    std::shared_ptr<RewardVideoAd>& Slot(AdType type);

    // ---- the listeners of the ad service ----
    class RewardVideoAdListener {
    public:
        RewardVideoAdListener(AdType type, std::function<void()> reward) : adType(type), action(std::move(reward)) {}
        AdType adType;
        std::function<void()> action;
        void OnError(int code, const std::string& message);
        void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad);
        void OnRewardVideoCached();
        void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad);
    };
    class RewardAdInteractionListener {
    public:
        explicit RewardAdInteractionListener(std::function<void()> reward) : action(std::move(reward)) {}
        std::function<void()> action;
        void OnAdShow() {}
        void OnAdVideoBarClick() {}
        void OnAdClose() {}
        void OnVideoComplete();
        void OnVideoError();
        void OnRewardVerify(bool verified, int amount, const std::string& name) {}
    };
    class AppDownloadListener {
    public:
        void OnIdle() {}
        void OnDownloadActive(long total, long current, const std::string& file, const std::string& app);
        void OnDownloadPaused(long total, long current, const std::string& file, const std::string& app);
        void OnDownloadFailed(long total, long current, const std::string& file, const std::string& app);
        void OnDownloadFinished(long total, const std::string& file, const std::string& app);
        void OnInstalled(const std::string& file, const std::string& app);
    };

private:
    void Load(AdType type);
    void ShowKind(AdType type);
    eng::Routine ShowRoutine(AdType type);
    eng::Routine Deliver(std::shared_ptr<RewardVideoAdListener> listener, AdType type);
    std::function<void()>& Reward(AdType type);
    std::function<void()> rewards_[3];
    bool adNativeMade_ = false;
};

// A loaded video of the local ad service.
class RewardVideoAd : public std::enable_shared_from_this<RewardVideoAd> {
public:
    RewardVideoAd(AdType type, AdSlot slot) : type_(type), slot_(std::move(slot)) {}
    void SetRewardAdInteractionListener(std::shared_ptr<AdManager::RewardAdInteractionListener> l) { interaction_ = std::move(l); }
    void SetDownloadListener(std::shared_ptr<AdManager::AppDownloadListener> l) { download_ = std::move(l); }
    // Shows the simulated video over everything.
    void ShowRewardVideoAd();
    AdType type() const { return type_; }
    const std::shared_ptr<AdManager::RewardAdInteractionListener>& interaction() const { return interaction_; }

private:
    AdType type_;
    AdSlot slot_;
    std::shared_ptr<AdManager::RewardAdInteractionListener> interaction_;
    std::shared_ptr<AdManager::AppDownloadListener> download_;
};

// The full-screen simulated video: a countdown, then "奖励已发放"; the close button ends it at any
// time (before the end without a reward).
class SimulatedAdPanel : public eng::Behaviour {
public:
    std::shared_ptr<AdManager::RewardAdInteractionListener> listener;
    eng::Text* countdown = nullptr;
    eng::Text* caption = nullptr;
    float seconds = 5;
    bool failWhilePlaying = false;
    bool completed() const { return completed_; }
    void Start() override;
    void Close();

private:
    eng::Routine Play();
    bool completed_ = false;
    bool closed_ = false;
};

// The floating button of the action-point ad.
class AdsButton : public eng::Behaviour {
public:
    float floattingSpeed = 0.003f;
    float floattingPeriod = 0.3f;
    float time = 0;
    bool isUP = true;
    bool isAutoMoving = false;
    AdsType adsType = AdsType::获得体力;
    void Update() override;
    void ClickAdsBtn();

private:
    eng::WholePixelBob bob_;  // moves the button by whole screen pixels only
};

}  // namespace game
