/*
 * Stands in for a rewarded-video service on the local machine. Load starts Deliver, whose listener
 * puts a ready ad into the slot for its kind; showing takes the ad out, opens a panel with a
 * countdown and loads the next one. The reward function travels with the listeners and runs when
 * the countdown completes, not when the panel is closed. One AdManager instance owns the slots,
 * and later copies remove themselves.
 */
#include "services/AdManager.h"

#include <cstdlib>
#include <utility>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/CanvasLayers.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "services/LocalPlatform.h"
#include "services/ServiceSettings.h"
#include "core/DialogeManeger.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace {
// The environment is read once, on first use. Any value other than "desktop", or none, gives
// Android. The returned reference lets SetConfiguredPlatform overwrite the choice.
PlatType& Configured() {
    static PlatType p = [] {
        const char* env = std::getenv("CHALKDUST_PLATFORM");
        return env && std::string(env) == "desktop" ? PlatType::Ios : PlatType::Android;
    }();
    return p;
}

void GlobalMessage(const std::string& text) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(text);
    else Log::Warning(text);
}

bool DialogueRunning() {
    DialogeManeger* d = DialogeManeger::Instance.get();
    return d && d->isWorking;
}

AdSlot SlotOf(AdType type) {
    const ServiceSettings& s = ServiceSettings::Get();
    AdSlot slot;
    slot.codeId = type == AdType::ActionPoint ? s.adSlotAction : type == AdType::Farm ? s.adSlotFarm : s.adSlotFish;
    return slot;
}
}  // namespace

PlatType AdManager::ConfiguredPlatform() { return Configured(); }
// A living AdManager copied the platform in Awake, so a change made here reaches CurrentPlatform
// only if there is no instance yet.
void AdManager::SetConfiguredPlatform(const std::string& name) {
    Configured() = name == "desktop" ? PlatType::Ios : PlatType::Android;
}
PlatType AdManager::CurrentPlatform() { return Instance ? Instance->platType : ConfiguredPlatform(); }

void AdManager::Awake() {
    // A second copy (from a later visit to the start scene) gives way to the first.
    if (Instance && Instance.get() != this) {
        Node::Destroy(node());
        return;
    }
    RegisterInstance(Instance, this);
    platType = ConfiguredPlatform();
}

void AdManager::Start() {
    // Keeps a copy that Awake turned away from loading ads.
    if (Instance.get() != this) return;
    LoadActionPointRewardAd();
    LoadFarmRewardAd();
    LoadGainFishAd();  // the first miss of a session can land its fish too
}

void AdManager::OnDestroy() { UnregisterInstance(Instance, this); }

// Returns the slot itself, so that callers can both fill it and move the ad out.
std::shared_ptr<RewardVideoAd>& AdManager::Slot(AdType type) {
    switch (type) {
        case AdType::ActionPoint: return ActionPointRewardAd;
        case AdType::Farm: return FarmRewardAd;
        default: return FishRewardAd;
    }
}

// The rewards are made once per kind and reused by every later load.
std::function<void()>& AdManager::Reward(AdType type) {
    std::function<void()>& r = rewards_[static_cast<int>(type)];
    if (r) return r;
    switch (type) {
        case AdType::ActionPoint:
            // The rewards look up the manager and player when they run, not when they are made, so
            // a cached reward works with whichever instances exist at payout.
            r = [] {
                if (GameManager* gm = GameManager::Instance.get()) gm->AdsIsShown(AdsType::获得体力);
                if (Player* p = Player::Instance.get()) p->ActionPointRecover(50);
            };
            break;
        case AdType::Farm:
            r = [] {
                if (GameManager* gm = GameManager::Instance.get()) gm->AdsIsShown(AdsType::获得生长值);
                // The grant is a hook that may be unset; then only the ad count call above takes
                // place.
                if (FarmGrowthGrant) FarmGrowthGrant();
            };
            break;
        case AdType::GainFish:
            r = [] {
                if (GameManager* gm = GameManager::Instance.get()) gm->AdsIsShown(AdsType::直接获得鱼);
                if (FishGrant) FishGrant();
            };
            break;
    }
    return r;
}

void AdManager::LoadActionPointRewardAd() { Load(AdType::ActionPoint); }
void AdManager::LoadFarmRewardAd() { Load(AdType::Farm); }
void AdManager::LoadGainFishAd() { Load(AdType::GainFish); }

void AdManager::Load(AdType type) {
    adNativeMade_ = true;  // the local service needs no loader object of its own
    auto listener = std::make_shared<RewardVideoAdListener>(type, Reward(type));
    StartRoutine(Deliver(std::move(listener), type));
}

// The local service answers a load on the next frame, as the setting "ad_mode" says.
Routine AdManager::Deliver(std::shared_ptr<RewardVideoAdListener> listener, AdType type) {
    co_await WaitFrame();
    const std::string& mode = ServiceSettings::Get().adMode;
    if (mode == "never-loads") co_return;
    if (mode == "load-error") {
        listener->OnError(-1, "本机模拟广告加载失败");
        co_return;
    }
    listener->OnRewardVideoAdLoad(std::make_shared<RewardVideoAd>(type, SlotOf(type)));
    listener->OnRewardVideoCached();
}

void AdManager::ShowActionpointRewardAd() { ShowKind(AdType::ActionPoint); }
void AdManager::ShowFarmRewardAd() { ShowKind(AdType::Farm); }
void AdManager::ShowFishRewardAd() { ShowKind(AdType::GainFish); }

void AdManager::ShowKind(AdType type) {
    // Checked only at the moment of the request; a dialogue that begins during the following frame
    // does not stop the ad.
    if (DialogueRunning()) return;
    StartRoutine(ShowRoutine(type));
}

Routine AdManager::ShowRoutine(AdType type) {
    co_await WaitFrame();  // the permission check's one frame
    // Moving the ad out empties the slot before anything is shown, so one loaded ad can be shown
    // only once.
    if (std::shared_ptr<RewardVideoAd> ad = std::move(Slot(type))) {
        Slot(type).reset();
        ad->ShowRewardVideoAd();
        // The callback is cleared before it is called, so it fires once and may set a new one
        // while running. If no ad was ready it stays set for a later attempt.
        if (type == AdType::GainFish)
            if (auto shown = std::exchange(FishShown, nullptr)) shown();
    }
    // Runs whether or not an ad was shown: a request that finds an empty slot shows nothing but
    // starts a load for the next try.
    Load(type);
}

Routine AdManager::NewAskingpermissionRoutine() {
    // Three rounds, 0.1 seconds apart; permissions granted in the meantime are not requested
    // again.
    for (int round = 0; round < 3; ++round) {
        askingpermission();
        co_await WaitSeconds(0.1f);
    }
}

void AdManager::askingpermission() {
    for (const std::string& name : strs) {
        Log::Debug(name);
        if (!Permissions::IsGranted(name)) Permissions::Request(name);
    }
}

// ---- listeners

void AdManager::RewardVideoAdListener::OnError(int code, const std::string& message) {
    GlobalMessage("OnRewardError: " + message);
}

void AdManager::RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) {
    // The listeners are attached before the ad enters its slot, because an ad taken from there may
    // be shown at once and needs its reward.
    ad->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(action));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>());
    if (AdManager* m = AdManager::Instance.get()) m->Slot(adType) = std::move(ad);
}

void AdManager::RewardVideoAdListener::OnRewardVideoCached() {}
void AdManager::RewardVideoAdListener::OnExpressRewardVideoAdLoad(std::shared_ptr<RewardVideoAd>) {}

void AdManager::RewardAdInteractionListener::OnVideoComplete() {
    if (action) action();
}

void AdManager::RewardAdInteractionListener::OnVideoError() { GlobalMessage("rewardVideoAd error"); }

void AdManager::AppDownloadListener::OnDownloadActive(long, long, const std::string&, const std::string&) {
    Log::Debug("下载中，点击下载区域暂停");
}
void AdManager::AppDownloadListener::OnDownloadPaused(long, long, const std::string&, const std::string&) {
    Log::Debug("下载暂停，点击下载区域继续");
}
void AdManager::AppDownloadListener::OnDownloadFailed(long, long, const std::string&, const std::string&) {
    Log::Error("下载失败，点击下载区域重新下载");
}
void AdManager::AppDownloadListener::OnDownloadFinished(long, const std::string&, const std::string&) {
    Log::Debug("下载完成，点击下载区域重新下载");
}
void AdManager::AppDownloadListener::OnInstalled(const std::string&, const std::string&) {
    Log::Debug("安装完成，点击下载区域打开");
}

// ---- the simulated video

void RewardVideoAd::ShowRewardVideoAd() {
    using namespace ui::palette;
    Node* layer = CanvasLayers::Get(CanvasLayer::AboveCover);
    // Without the layer no panel opens, so no reward is paid for this ad.
    if (!layer) return;
    Node* n = layer->AddChild("RewardVideoAd");
    n->Stretch();
    n->AddComponent<Image>(Color{0.05f, 0.06f, 0.08f, 1});
    auto* panel = n->AddComponent<SimulatedAdPanel>();
    // Play reads these values when it starts, so they are filled in as soon as the panel is added.
    panel->listener = interaction_;
    panel->seconds = ServiceSettings::Get().adSeconds;
    panel->failWhilePlaying = ServiceSettings::Get().adMode == "video-error";

    Node* screen = ui::Box(n, "Video", Color{0.2f, 0.32f, 0.28f, 1});
    screen->Place({0.5f, 0.5f}, {0, 30}, {1280, 720});
    ui::Label(screen, "Title", "模拟广告", 72, Cream)->node()->Place({0.5f, 0.5f}, {0, 120}, {1000, 110});
    panel->caption = ui::Label(screen, "Caption", "这是本机的模拟视频，不会联网，也不收集任何信息。", 36, Cream);
    panel->caption->node()->Place({0.5f, 0.5f}, {0, -10}, {1160, 70});
    panel->countdown = ui::Label(n, "Countdown", "", 44, Brass, TextAnchor::MiddleRight);
    panel->countdown->node()->Place({1, 1}, {-300, -70}, {460, 80}, {1, 0.5f});
    // The button holds the panel weakly, since a playback error can destroy it from within Play.
    Weak<SimulatedAdPanel> w(panel);
    Button* close = PressedByBack(kit::MakeButton(n, "AdCloseBtn", "关闭", {200, 90}, [w] {
        if (w) w->Close();
    }));
    close->node()->Place({1, 1}, {-60, -70}, {200, 90}, {1, 0.5f});
    if (interaction_) interaction_->OnAdShow();
}

void SimulatedAdPanel::Start() { StartRoutine(Play()); }

// Counts down, then pays the reward and leaves the panel open until the player closes it. With
// seconds at 0 the loop is skipped and the reward is paid at once.
Routine SimulatedAdPanel::Play() {
    float left = seconds;
    float failAt = seconds / 2;
    while (left > 0) {
        // Adding 0.999 before cutting the fraction rounds up: 4.2 seconds left shows 5, and
        // exactly 5 still shows 5.
        if (countdown) countdown->SetText("剩余 " + std::to_string(static_cast<int>(left + 0.999f)) + " 秒");
        co_await WaitFrame();
        left -= eng::Time::deltaTime();
        // In the failing mode the video stops halfway, for example with 5 of 10 seconds left, and
        // no reward is paid.
        if (failWhilePlaying && left <= failAt) {
            // Marked closed before the node is destroyed, so a later Close does not also report
            // OnAdClose.
            closed_ = true;
            if (listener) listener->OnVideoError();
            Node::Destroy(node());
            co_return;
        }
    }
    completed_ = true;
    if (countdown) countdown->SetText("奖励已发放");
    if (caption) caption->SetText("谢谢观看！点右上角的关闭回到游戏。");
    if (listener) listener->OnVideoComplete();
}

void SimulatedAdPanel::Close() {
    // Repeated presses report the closing once. Closing never pays the reward; only Play does
    // that.
    if (closed_) return;
    closed_ = true;
    if (listener) listener->OnAdClose();
    Node::Destroy(node());
}

// ---- the floating button

void AdsButton::Update() {
    if (isAutoMoving) bob_.Step(node(), floattingSpeed, floattingPeriod, time, isUP);
}

void AdsButton::ClickAdsBtn() {
    // Buttons for the other ad types do not react to this click.
    if (adsType != AdsType::获得体力) return;
    if (AdManager* m = AdManager::Instance.get()) m->ShowActionpointRewardAd();
}

}  // namespace game
