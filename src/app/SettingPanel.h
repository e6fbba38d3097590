#pragma once
// The in-game settings panel: the sound switch (the preference "音效"), the gift-code button
// (Android only), the restart behind two confirmations whose buttons swap sides, and a row of
// grant buttons (skill experience, money, fame, action points, foodstuffs).
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace game {

class UIAnimation;

class SettingPanel : public eng::Behaviour {
public:
    eng::Node* Normal = nullptr;
    eng::Node* RestarPanel = nullptr;
    eng::Text* RestartContent = nullptr;
    eng::Button* RestartLeft = nullptr;
    eng::Button* RestartRight = nullptr;
    eng::Node* OpenExchangePanelBtn = nullptr;
    UIAnimation* animator = nullptr;
    eng::Toggle* toggle = nullptr;

    void ShowSettingPanel();
    void SetSoundMute();
    void OpenExchangePanel();
    void FadeOut();
    void SetRestartGame();
    void OpenNormal();
    void ComfirmFirst();
    void ComfirmSecond();
    void Add教学();
    void Add种田();
    void Add钓鱼();
    void Add厨艺();
    void Add钱();
    void Add名();
    void Add体力();
    void Add食材();

    // True once the second confirmation has started the restart.
    bool Restarting() const { return restarting_; }
    static eng::Node* Template(eng::Node* parent);

private:
    void Rewire(eng::Button* b, const char* caption, void (SettingPanel::*action)());
    eng::Routine DoFadeOut();
    bool closing_ = false;
    bool restarting_ = false;
};

}  // namespace game
