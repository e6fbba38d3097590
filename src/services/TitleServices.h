#pragma once
// The platform services the title screen reaches: the privacy-consent panel, the gift-code panel,
// the recommendation panel, the update prompt with the version check, and the start of the usage
// statistics and of the youth-mode service. The platform flag and the ads are in AdManager.h.
#include <functional>
#include <optional>
#include <string>

#include "core/GiftPacks.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Http.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "services/AdManager.h"

namespace game {

class UIAnimation;

// The privacy-consent panel: a main page with the summary and four buttons, and the two
// documents. Accepting stores "接受信息保护政策" = 1, asks for the permissions, fades the panel
// out over 0.3 s and runs `onAccepted`; rejecting quits the game.
class InformationProtectPanel : public eng::Behaviour {
public:
    UIAnimation* animator = nullptr;
    eng::Node* main = nullptr;
    eng::Node* yinsixieyi = nullptr;
    eng::Node* fuwuxieyi = nullptr;
    eng::Node* ReturnBtn = nullptr;
    eng::Text* Reason = nullptr;  // why the consent is asked again, under the summary
    std::function<void()> onAccepted;
    void Show();
    // Shows the panel with the reason it asks again (a consent once given was lost with the
    // preferences).
    void ShowAgainBecause(const std::string& why);
    void Openyinsixieyi();
    void Openfuwuxieyi();
    void ReturnToMain();
    void Reject();
    void Accept();

private:
    eng::Routine DoAccept();
    bool accepting_ = false;
};

// The gift-code panel, on the title and in the game (they differ only in the success texts).
class ExchangePanel : public eng::Behaviour {
public:
    std::string timeURL;  // a public time service's address; nothing uses it
    std::string url;      // the gift-code service (a setting)
    bool IsChecking = false;
    int Counting = 0;
    float time = 0;
    UIAnimation* animator = nullptr;
    eng::Text* Message = nullptr;
    eng::Button* ComfirmButton = nullptr;
    eng::InputField* inputField = nullptr;
    bool inGame = false;  // which confirm the button runs

    void Awake() override;
    void Update() override;
    void ShowThis();
    void GetOrvaneExchange();
    void GetOrvaneExchangeInGame();
    void CloseThis();
    void OpenExchangejiaocheng();

    void ExchangeSucced(const std::string& piece);
    void ExchangeSuccedInGame(const std::string& piece);
    void ExchangeFailure(const std::string& Code);

    // True when the pack of that preference ("三好学生" or "乡村支教") is not yet redeemed.
    static bool CheckExchange(const std::string& GiftName);
    static std::string UserMd5(const std::string& s);
    // Takes the digest's place where set: a test's way to see a request that cannot be signed.
    static inline std::function<std::string(const std::string&)> DigestInPlace;
    // Replaces every "\uXXXX" (any case) by its character; a surrogate pair becomes one
    // character, a lone surrogate is left as it was written.
    static std::string Unicode2String(const std::string& s);
    // The text shown for a failure code.
    static std::string FailureText(const std::string& code);
    // The form of a request, fields in their order (the token over the prefix, ts, the code).
    // Throws when no digest can be made for the token.
    static eng::FormFields RequestForm(const std::string& key, const std::string& ts);
    // A reply as the service writes it, a JSON object: its result code (its first "code", digits;
    // "" when the reply has none) and the pack's name: the value after the code, or where that names no pack of
    // this game the member "data" ("" when there is none).
    struct GiftReply {
        std::string code, pack;
    };
    static GiftReply ParseReply(const std::string& body);

    // The in-game panel's template (the panel manager makes one per opening).
    static eng::Node* InGameTemplate(eng::Node* parent);

private:
    // What a request's answer left as it arrived (on the transfer's thread): the file it is kept
    // in, which packs were free when it was sent, and whether it kept one.
    struct Arrival {
        std::string path;
        bool goodStudentFree = false, villageFree = false;
        std::optional<GiftPacks::Kept> kept;
    };
    static void KeepOnArrival(Arrival& arrival, const eng::HttpResult& r);
    eng::Routine DoGetOrvaneExchange(std::string key, bool isInGame);
    void Answered(const eng::HttpResult& r, bool isInGame, std::optional<GiftPacks::Kept> kept);
    void Succeed(const std::string& piece, bool isInGame, std::optional<GiftPacks::Kept> kept);
    void SetConfirmUsable(bool on);
    eng::Color confirmColor_ = eng::Color::White();
    bool greyed_ = false;
};

// The recommendation panel: a card about another game of the store, with its download button.
class GameRecommandPanel : public eng::Behaviour {
public:
    UIAnimation* Animator = nullptr;
    void ShowThis();
    void GotoDowmload();
    void CloseThis();
};

enum class UpdateType : int { 强更 = 0, 弱更 = 1, 不更 = 2 };

// The update prompt of the version check, forced (update only) or optional (also "next time").
class UpdatePanel : public eng::Behaviour {
public:
    static constexpr size_t kMaxTipChars = 200;
    eng::Text* Content = nullptr;
    eng::Node* NextTime = nullptr;
    eng::Node* ToUpdate = nullptr;
    UIAnimation* Animator = nullptr;
    // A forced prompt's way on to the saved game, where there is one (shown in the next-time
    // button's place); the prompt stays.
    eng::Node* ContinueGame = nullptr;
    std::function<bool()> hasSavedGame;
    std::function<void()> continueSavedGame;
    void SetUpdatePanel(UpdateType updateType, const std::string& Tips);
    void GotoUpdate();
    void CloseThis();
};

// A version reply as the check reads it.
struct VersionReply {
    std::string forceUpdate, lastClientVersion, tiptxt, downloadUrl;
    bool complete() const { return !forceUpdate.empty() && !lastClientVersion.empty(); }
};

namespace TitleServices {
// The version check: posts to the game-activity service and opens the prompt when the app is older.
eng::Routine CheckVersion(eng::Weak<UpdatePanel> updatePanel);
VersionReply ParseVersionReply(const std::string& reply);
// True when the installed app is at least as new as `lastClientVersion` (numeric parts in order;
// an empty or unreadable version counts as up to date).
bool CompareVersion(const std::string& lastClientVersion, const std::string& installed);
bool CompareVersion(const std::string& lastClientVersion);
// The form of a version request, fields in their order.
eng::FormFields VersionForm(const std::string& ts);
std::string UnixTimeNow();

// Usage statistics (started only once the player has consented) and the youth-mode service.
void InitStatistics();
void ShowOrvaneAnti();

// Templates of the title screen's service panels (hidden until shown).
eng::Node* BuildProtectPanel(eng::Node* parent);
eng::Node* BuildExchangePanel(eng::Node* parent);
eng::Node* BuildRecommandPanel(eng::Node* parent);
eng::Node* BuildUpdatePanel(eng::Node* parent);
}  // namespace TitleServices

}  // namespace game
