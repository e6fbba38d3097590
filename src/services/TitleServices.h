#pragma once
// The platform services the title screen reaches, in their least desktop forms: the platform
// flag, the privacy-consent panel, the gift-code panel, the recommendation panel, the update
// prompt, and the version check, usage statistics and youth-mode start (which have no service
// to talk to on this build and end at once).
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace game {

class UIAnimation;

enum class PlatType : int { Ios = 0, Android = 1 };

// The advert service's scene object; on this build it only carries the platform flag. The
// platform is Android unless the setting "platform" (command line --platform, or the environment
// variable CHALKDUST_PLATFORM) says "desktop".
class AdManager : public eng::Behaviour {
public:
    static inline eng::Weak<AdManager> Instance;
    PlatType platType = PlatType::Android;
    void Awake() override;
    void OnDestroy() override;
    // The platform chosen by the settings.
    static PlatType ConfiguredPlatform();
    static void SetConfiguredPlatform(const std::string& name);  // "android" or "desktop"
    // The platform of the live manager, or the configured one without it.
    static PlatType CurrentPlatform();
};

// The privacy-consent panel. Accepting stores "接受信息保护政策" = 1, fades the panel out over
// 0.3 s and runs `onAccepted`; rejecting quits the game.
class InformationProtectPanel : public eng::Behaviour {
public:
    UIAnimation* animator = nullptr;
    std::function<void()> onAccepted;
    void Show();
    void Accept();
    void Reject();
};

// The gift-code panel. Without a gift-code service on this build a code cannot be redeemed, and
// the panel says so instead of pretending.
class ExchangePanel : public eng::Behaviour {
public:
    UIAnimation* body = nullptr;
    eng::InputField* codeField = nullptr;
    eng::Text* resultText = nullptr;
    void ShowThis();
    void Exchange();
    void Close();
};

// The recommendation panel: a card about our other games, with a close button.
class GameRecommandPanel : public eng::Behaviour {
public:
    UIAnimation* body = nullptr;
    void ShowThis();
    void Close();
};

// The update prompt that the version check opens; never opened while there is no version service.
class UpdatePanel : public eng::Behaviour {};

namespace TitleServices {
// The version check: no service on this build, so it ends at once.
eng::Routine CheckVersion();
// Usage statistics and the youth-mode service: nothing to start on this build.
void InitStatistics();
void ShowOrvaneAnti();

// Templates of the title screen's service panels (hidden until shown).
eng::Node* BuildProtectPanel(eng::Node* parent);
eng::Node* BuildExchangePanel(eng::Node* parent);
eng::Node* BuildRecommandPanel(eng::Node* parent);
eng::Node* BuildUpdatePanel(eng::Node* parent);
}  // namespace TitleServices

}  // namespace game
