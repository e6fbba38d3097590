/*
 * Drives the title's recommendation card and update prompt, and starts the version check, the
 * usage statistics and the youth-mode service. The two Build functions make each panel hidden,
 * with its buttons calling back into the panel's component. CheckVersion posts a signed form,
 * parses the reply, compares versions and, when the app is older, hands the tip to the UpdatePanel
 * it was given. Addresses, ids and the salt come from ServiceSettings. InitStatistics does nothing
 * until consent is stored, and ShowOrvaneAnti needs a live AdManager, whose node carries the
 * service.
 */
#include "services/TitleServices.h"

#include <chrono>

#include "core/ScreenKit.h"
#include "engine/Files.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Utf8.h"
#include "services/LocalPlatform.h"
#include "services/ServicePanelKit.h"
#include "services/ServiceSettings.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;
using namespace servicekit;

std::string statisticsStartedFor;  // the data folder (the install) they were started for
}  // namespace

// ---------------------------------------------------------------- recommendation

void GameRecommandPanel::ShowThis() {
    node()->SetActive(true);
    if (Animator) {
        // Undoes the transparency an earlier CloseThis fade may have left, so a reopened card is
        // visible.
        Animator->ResetAlpha();
        Animator->StartRoutine(Animator->MoveInFixDistance(MoveInDerection::从下, 0.2f, 200));
    }
}

void GameRecommandPanel::GotoDowmload() {
    const ServiceSettings& s = ServiceSettings::Get();
    StoreLinks::OpenGamePage(s.recommendGameId, s.recommendWebUrl);
}

// The node goes inactive only after the 0.3 s fade; with no Animator it is hidden without a fade.
void GameRecommandPanel::CloseThis() { StartRoutine(FadeOutAndHide(Animator, Weak<Node>(node()), 0.3f)); }

// ---------------------------------------------------------------- update prompt

void UpdatePanel::SetUpdatePanel(UpdateType updateType, const std::string& Tips) {
    // CheckVersion passes only 强更 or 弱更. Another value would show the panel with its buttons as
    // they last were.
    node()->SetActive(true);
    if (Animator) Animator->ResetAlpha();
    // The tip comes from the network: plain text, and no longer than the prompt can hold.
    std::string tip = Tips;
    // A tip of 250 characters becomes its first 200 plus "…". Cutting by characters rather than
    // bytes keeps a multi-byte one whole.
    if (utf8::Length(tip) > kMaxTipChars) tip = utf8::Prefix(tip, kMaxTipChars) + "…";
    if (Content) Content->SetText(tip);
    if (updateType == UpdateType::强更) {
        if (ToUpdate) ToUpdate->SetActive(true);
        if (NextTime) NextTime->SetActive(false);
        // Asked anew at each prompt. The function is tested first because calling an empty
        // std::function throws; unset, the button stays hidden.
        if (ContinueGame) ContinueGame->SetActive(hasSavedGame && hasSavedGame());
    } else if (updateType == UpdateType::弱更) {
        if (ToUpdate) ToUpdate->SetActive(true);
        if (NextTime) NextTime->SetActive(true);
        if (ContinueGame) ContinueGame->SetActive(false);
    }
}

void UpdatePanel::GotoUpdate() {
    const ServiceSettings& s = ServiceSettings::Get();
    // Only the addresses of the settings, never one from a reply.
    StoreLinks::OpenGamePage(s.gameId, s.storeWebUrl);
}

void UpdatePanel::CloseThis() { StartRoutine(FadeOutAndHide(Animator, Weak<Node>(node()), 0.3f)); }

// ---------------------------------------------------------------- the title's service calls

namespace TitleServices {

std::string UnixTimeNow() {
    using namespace std::chrono;
    return std::to_string(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

FormFields VersionForm(const std::string& ts) {
    const ServiceSettings& s = ServiceSettings::Get();
    // The ts field and the ts inside the token must be the same string, or the digest would not
    // match the form. For ts "1700000000" the digest is taken over the salt followed by
    // "1700000000|".
    return {
        {"gameid", s.gameId},
        {"ac", "readgameversion"},
        {"ts", ts},
        {"token", ExchangePanel::UserMd5(s.versionSalt.Reveal() + ts + "|")},
    };
}

VersionReply ParseVersionReply(const std::string& reply) {
    std::string flat = Without(reply, "{}\"&");
    VersionReply out;
    for (const std::string& piece : Split(flat, ',')) {
        std::vector<std::string> kv = Split(piece, ':');
        if (kv.size() < 2) continue;  // no key and value in it
        const std::string& key = kv[0];
        const std::string& value = kv[1];
        if (key == "force_update") out.forceUpdate = value;
        else if (key == "last_client_version") out.lastClientVersion = value;
        else if (key == "tiptxt") out.tiptxt = ExchangePanel::Unicode2String(value);
        else if (key == "downlaod_url") out.downloadUrl = value;
    }
    return out;
}

bool CompareVersion(const std::string& lastClientVersion, const std::string& installed) {
    auto parse = [](const std::string& v, std::vector<long>& parts) {
        if (v.empty()) return false;
        for (const std::string& p : Split(v, '.')) {
            // Nine digits at most keep std::stol within even a 32-bit long, so it cannot throw.
            // The digit test also refuses signs, spaces and letters: "1..2" and "1.2b" are
            // unreadable.
            if (p.empty() || p.size() > 9 || p.find_first_not_of("0123456789") != std::string::npos) return false;
            parts.push_back(std::stol(p));
        }
        return true;
    };
    std::vector<long> newest, have;
    // True means no prompt, so a garbled reply never nags the player.
    if (!parse(lastClientVersion, newest) || !parse(installed, have)) return true;
    size_t n = std::max(newest.size(), have.size());
    // Zero padding makes "1.2" equal to "1.2.0"; unpadded, the shorter list would compare as
    // older.
    newest.resize(n, 0);
    have.resize(n, 0);
    // Vectors compare part by part as numbers, so 1.10 is newer than 1.9, which a text comparison
    // would get wrong.
    return have >= newest;
}

bool CompareVersion(const std::string& lastClientVersion) {
    return CompareVersion(lastClientVersion, Platform::AppVersion());
}

Routine CheckVersion(Weak<UpdatePanel> updatePanel) {
    const ServiceSettings& s = ServiceSettings::Get();
    if (s.versionUrl.empty() || s.gameId.empty() || s.versionSalt.empty()) co_return;  // no service: nothing sent
    // The settings are read only before the first wait. Reload and Override destroy the object s
    // refers to, so using s after a co_await could dangle.
    HttpPost post(s.versionUrl, VersionForm(UnixTimeNow()), s.httpTimeout);
    while (!post.Poll()) co_await WaitFrame();
    const HttpResult& r = post.result();
    if (!r.ok) {
        Log::Warning("version check failed: " + r.error);
        co_return;
    }
    VersionReply reply = ParseVersionReply(r.body);
    // What was read from the reply, never the reply itself (a service may echo the request).
    const bool knownForce = reply.forceUpdate == "0" || reply.forceUpdate == "1" || reply.forceUpdate == "2";
    // Only a short run of digits and dots is logged as it came; anything else is logged as
    // "unreadable".
    const bool readable = reply.lastClientVersion.size() <= 40 &&
                          reply.lastClientVersion.find_first_not_of("0123456789.") == std::string::npos;
    Log::Debug("version reply: force_update " + (knownForce ? reply.forceUpdate : std::string("unknown")) +
               ", last_client_version " + (reply.lastClientVersion.empty() ? std::string("none")
                                           : readable                      ? reply.lastClientVersion
                                                                           : std::string("unreadable")));
    // The panel may have been destroyed while the request ran, so the weak pointer is tested after
    // the wait.
    if (!updatePanel || CompareVersion(reply.lastClientVersion)) co_return;
    // "1" opens the forced prompt and "2" the optional one; "0" or any other value opens none,
    // even for an older app.
    if (reply.forceUpdate == "1" && reply.complete()) updatePanel->SetUpdatePanel(UpdateType::强更, reply.tiptxt);
    else if (reply.forceUpdate == "2") updatePanel->SetUpdatePanel(UpdateType::弱更, reply.tiptxt);
}

void InitStatistics() {
    if (Prefs::GetInt("接受信息保护政策", 0) != 1) return;  // the consent's acceptance starts them
    // Runs once per data folder, so repeated calls add no more starts, while a switch to another
    // folder starts them again. A call before consent leaves the mark untouched, so a later one
    // still works.
    if (statisticsStartedFor == DataFolder::Path()) return;
    statisticsStartedFor = DataFolder::Path();
    UsageStatistics::Start(1, "Android");
    UsageStatistics::Start(2, "Android");
}

void ShowOrvaneAnti() {
    const ServiceSettings& s = ServiceSettings::Get();
    if (!s.youthMode) return;  // off unless the settings turn it on
    AdManager* ads = AdManager::Instance.get();
    if (!ads) return;
    YouthModeService* youth = ads->node()->GetComponent<YouthModeService>();
    // A second call reuses the component already on the node and runs Init on it again, rather
    // than adding a second one.
    if (!youth) youth = ads->node()->AddComponent<YouthModeService>();
    YouthModeConfig config;
    // Both the password and the contact must be set; the hours and night limits keep the defaults
    // of YouthModeConfig.
    config.configured = !s.guardianPassword.empty() && !s.contact.empty();
    static const YouthModeService::Listener listener = [](int code, const std::string&) {
        if (code == YouthModeService::kExitGame) Platform::Quit();
    };
    youth->Init(config, listener);
}

// ---------------------------------------------------------------- templates

eng::Node* BuildRecommandPanel(eng::Node* parent) {
    eng::Node* n = Overlay(parent, "GameRecommandPanel");
    auto* panel = n->AddComponent<GameRecommandPanel>();
    eng::Node* card = kit::Card(n, "Body", "好游推荐", {1000, 560});
    panel->Animator = kit::Animated(card);
    Text* body = ui::Label(card, "Content", "我们工作室的另一款游戏，也在游戏平台上，欢迎去看看！", 38, Ink);
    body->SetWrap(true);
    body->node()->Stretch(80, 180, 80, 140);
    // The buttons hold a weak pointer, so a press after the component is gone does nothing.
    Weak<GameRecommandPanel> w(panel);
    PlacedButton(card, "DownloadBtn", "去看看", {170, 50}, {280, 100}, [w] {
        if (w) w->GotoDowmload();
    });
    PressedByBack(PlacedButton(card, "CloseBtn", "关闭", {-170, 50}, {280, 100}, [w] {
        if (w) w->CloseThis();
    }));
    n->SetActive(false);
    return n;
}

eng::Node* BuildUpdatePanel(eng::Node* parent) {
    eng::Node* n = Overlay(parent, "UpdatePanel");
    auto* panel = n->AddComponent<UpdatePanel>();
    // Room for the longest tip the check lets through, above the buttons.
    eng::Node* card = kit::Card(n, "Body", "发现新版本", {1200, 800});
    // The animator is made for the whole overlay here, where the recommendation panel makes it for
    // the card.
    panel->Animator = kit::Animated(n);
    panel->Content = ui::Label(card, "Content", "", 32, Ink, TextAnchor::UpperLeft);
    // The tip comes from the network, so any markup in it is shown as plain characters.
    panel->Content->SetRichText(false);
    panel->Content->SetWrap(true);
    panel->Content->node()->Stretch(70, 170, 70, 180);
    Weak<UpdatePanel> w(panel);
    panel->ToUpdate = PlacedButton(card, "ToUpdate", "去更新", {170, 50}, {280, 100}, [w] {
                          if (w) w->GotoUpdate();
                      })->node();
    panel->NextTime = PlacedButton(card, "NextTime", "下次再说", {-170, 50}, {280, 100}, [w] {
                          if (w) w->CloseThis();
                      })->node();
    // Sits in the same place as NextTime, so the two must never be active together; SetUpdatePanel
    // hides one whenever it may show the other.
    panel->ContinueGame = PlacedButton(card, "ContinueGameBtn", "继续游戏", {-170, 50}, {280, 100}, [w] {
                              if (w && w->continueSavedGame) w->continueSavedGame();
                          })->node();
    panel->ContinueGame->SetActive(false);
    n->SetActive(false);
    return n;
}

}  // namespace TitleServices
}  // namespace game
