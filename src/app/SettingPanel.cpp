/*
 * Builds the in-game settings panel and carries out what its buttons ask for. Template lays two
 * pages on one card, the main page and the restart question, and gives the buttons callbacks that
 * hold the panel weakly. ShowSettingPanel has to be called after Template, since it loads the
 * stored sound preference into the switch, decides whether the gift-code button shows and slides
 * the card in. A restart passes through SetRestartGame, ComfirmFirst and ComfirmSecond on the same
 * two buttons, with OpenNormal as the way back. The grant methods act directly on the player or
 * the inventory.
 */
#include "app/SettingPanel.h"

#include <string>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/ScreenKit.h"
#include "engine/Graphic.h"
#include "engine/Prefs.h"
#include "goods/InventoryManager.h"
#include "services/AdManager.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;
const char* kSoundKey = "音效";

Player* Teacher() { return Player::Instance.get(); }
}  // namespace

void SettingPanel::ShowSettingPanel() {
    if (OpenExchangePanelBtn) OpenExchangePanelBtn->SetActive(AdManager::CurrentPlatform() == PlatType::Android);
    if (toggle) {
        // A first run has no stored value, so sound counts as on and 1 is written. A stored value
        // other than 0 or 1 leaves the switch as SoundSwitch built it, which is on.
        if (!Prefs::HasKey(kSoundKey)) {
            Prefs::SetInt(kSoundKey, 1);
            toggle->SetIsOn(true, false);
        } else if (int v = Prefs::GetInt(kSoundKey); v == 0 || v == 1) {
            toggle->SetIsOn(v == 1, false);
        }
    }
    if (animator) animator->StartRoutine(animator->MoveInFixDistance(MoveInDerection::从下, 0.3f, 200));
}

// Runs on each change of the switch. With no SoundManager it writes 1 for on and 0 for off, the
// same values ShowSettingPanel reads back.
void SettingPanel::SetSoundMute() {
    if (!toggle) return;
    if (SoundManager* s = SoundManager::Instance()) s->SoundMute(toggle->isOn());
    else Prefs::SetInt(kSoundKey, toggle->isOn() ? 1 : 0);  // the preference holds even with no sound
}

void SettingPanel::OpenExchangePanel() {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowInGameExchangePanel();
}

void SettingPanel::FadeOut() {
    // The flag is never cleared, because the panel is destroyed at the end of the fade. A second
    // tap on the close button neither repeats the sound nor starts a second fade.
    if (closing_) return;
    closing_ = true;
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    StartRoutine(DoFadeOut());
}

Routine SettingPanel::DoFadeOut() {
    // The wait below may outlast the panel, so the node is destroyed only if the panel still
    // exists. Without an animator there is no wait and it goes at once.
    Weak<SettingPanel> self(this);
    if (animator) co_await animator->FadeOut(0.3f);
    if (self) Node::Destroy(node());
}

// ---------------------------------------------------------------- restart

void SettingPanel::Rewire(Button* b, const char* caption, void (SettingPanel::*action)()) {
    if (!b) return;
    Weak<SettingPanel> w(this);
    // The same two buttons serve both restart questions, so the handler is set rather than added;
    // an old action left in place would run along with the new one.
    b->onClick.Set([w, action] {
        if (SettingPanel* p = w.get()) (p->*action)();
    });
    if (Text* t = b->node()->GetComponentInChildren<Text>(true)) t->SetText(caption);
}

// Starts the restart question from its first step each time. Text, captions and actions are all
// written again, so a player who backed out at the second question does not return to it.
void SettingPanel::SetRestartGame() {
    if (Normal) Normal->SetActive(false);
    if (RestarPanel) RestarPanel->SetActive(true);
    if (RestartContent) RestartContent->SetText("重开游戏会丢失目前的所有进度，确定嘛？");
    Rewire(RestartLeft, "算了吧", &SettingPanel::OpenNormal);
    Rewire(RestartRight, "确定", &SettingPanel::ComfirmFirst);
}

void SettingPanel::ComfirmFirst() {
    if (RestartContent) RestartContent->SetText("真的确定？");
    // The sides are swapped from the first question. Two quick taps on the right button hit 确定 and
    // then 算了吧, which leads back to the main page instead of restarting.
    Rewire(RestartLeft, "真的", &SettingPanel::ComfirmSecond);
    Rewire(RestartRight, "算了吧", &SettingPanel::OpenNormal);
}

void SettingPanel::ComfirmSecond() {
    // Buttons stay tappable until the loop below disables them, and the flag also stops a call
    // that comes from elsewhere. Restarting() reports it to other code.
    if (restarting_) return;  // one restart
    restarting_ = true;
    for (Button* b : {RestartLeft, RestartRight})
        if (b) b->SetInteractable(false);
    if (GameManager* gm = GameManager::Instance.get()) gm->RestartGame();
}

// The way out of both restart questions. It only swaps the pages, since SetRestartGame resets the
// rest on the next visit.
void SettingPanel::OpenNormal() {
    if (RestarPanel) RestarPanel->SetActive(false);
    if (Normal) Normal->SetActive(true);
}

// ---------------------------------------------------------------- grants

void SettingPanel::Add教学() {
    // Like the other grants, this does nothing when its target, here the player, does not exist.
    if (Player* p = Teacher()) p->GainPlayerPropertyExperience(PlayerPropertyType::教, 50, false);
}
void SettingPanel::Add种田() {
    if (Player* p = Teacher()) p->GainPlayerPropertyExperience(PlayerPropertyType::农, 50, false);
}
void SettingPanel::Add钓鱼() {
    if (Player* p = Teacher()) p->GainPlayerPropertyExperience(PlayerPropertyType::渔, 50, false);
}
void SettingPanel::Add厨艺() {
    if (Player* p = Teacher()) p->GainPlayerPropertyExperience(PlayerPropertyType::厨, 50, false);
}
void SettingPanel::Add钱() {
    if (Player* p = Teacher()) p->GainMoneyAndSound(500);
}
void SettingPanel::Add名() {
    if (Player* p = Teacher()) p->GainFame(30);
}
void SettingPanel::Add体力() {
    if (Player* p = Teacher()) p->ActionPointRecover(50);
}
void SettingPanel::Add食材() {
    InventoryManager* inv = InventoryManager::Instance.get();
    if (!inv) return;
    inv->GainGood("南瓜", 10);
    inv->GainGood("松茸", 10);
    // The weight is part of the good's name, so the loop gives three different fish: 桂花鱼：0.80,
    // 桂花鱼：0.81 and 桂花鱼：0.82.
    for (int i = 0; i < 3; ++i) inv->GainFish("桂花鱼：0.8" + std::to_string(i));
}

// ---------------------------------------------------------------- template

namespace {
Button* PanelButton(Node* parent, const std::string& name, const std::string& caption, Vec2 pos, Vec2 size,
                    std::function<void()> onClick, int font = 36) {
    Button* b = kit::MakeButton(parent, name, caption, size, std::move(onClick), "ArtsResources/Common/Button", font);
    // Anchor and pivot are both the top centre of the parent, so pos.y is the distance down to the
    // button's upper edge, as a negative number.
    b->node()->Place({0.5f, 1}, pos, size, {0.5f, 1});
    return b;
}

// The sound switch: a track that reads 关, covered by its green half that reads 开 when on.
Toggle* SoundSwitch(Node* parent) {
    Node* track = ui::Box(parent, "SoundToggle", Color{0.62f, 0.57f, 0.52f, 1});
    track->Place({0.5f, 1}, {150, -40}, {200, 80}, {0.5f, 1});
    Text* off = kit::Line(track, "Off", "关", 34, Ink, {0, 0.5f}, {130, 0}, {70, 56}, TextAnchor::MiddleCenter);
    (void)off;
    Node* knobOff = ui::Box(track, "KnobOff", Cream);
    knobOff->Place({0, 0.5f}, {8, 0}, {64, 64}, {0, 0.5f});
    // The knobs and the green half ignore taps so that they reach the track, which carries the
    // Toggle.
    knobOff->GetComponent<Image>()->SetRaycastTarget(false);
    Node* on = ui::Box(track, "Checkmark", Leaf);
    on->Stretch();
    on->GetComponent<Image>()->SetRaycastTarget(false);
    kit::Line(on, "On", "开", 34, Ink, {0, 0.5f}, {70, 0}, {70, 56}, TextAnchor::MiddleCenter);
    Node* knobOn = ui::Box(on, "KnobOn", Cream);
    knobOn->Place({1, 0.5f}, {-8, 0}, {64, 64}, {1, 0.5f});
    knobOn->GetComponent<Image>()->SetRaycastTarget(false);
    auto* t = track->AddComponent<Toggle>();
    t->SetIsOn(true, false);
    t->SetCheckmark(on);
    return t;
}
}  // namespace

Node* SettingPanel::Template(Node* parent) {
    Node* n = kit::DimmedScreen(parent, "SettingPanel");
    auto* p = n->AddComponent<SettingPanel>();
    Node* card = kit::AnimatedCard(n, "Bg", "设置", {1200, 860}, &p->animator);
    Weak<SettingPanel> w(p);
    // Turns a member function into a button callback. The weak handle is checked at each tap, so a
    // callback that outlives the panel does nothing.
    auto call = [w](void (SettingPanel::*f)()) {
        return [w, f] {
            if (SettingPanel* s = w.get()) (s->*f)();
        };
    };

    // The main page.
    Node* normal = card->AddChild("Normal");
    normal->Stretch(0, 0, 0, 110);
    p->Normal = normal;
    // The pivot is moved to the top centre so that the label's y is measured like the buttons' and
    // lines up with the switch, also at -40.
    kit::Line(normal, "SoundLabel", "音效", 40, Ink, {0.5f, 1}, {-110, -40}, {200, 80})->node()->SetPivot({0.5f, 1});
    p->toggle = SoundSwitch(normal);
    p->toggle->onValueChanged.Add([w](bool) {
        if (SettingPanel* s = w.get()) s->SetSoundMute();
    });
    Button* gift = PanelButton(normal, "OpenExchangePanelBtn", "兑换码", {-170, -160}, {300, 96}, call(&SettingPanel::OpenExchangePanel));
    p->OpenExchangePanelBtn = gift->node();
    PanelButton(normal, "RestartBtn", "重新开始", {170, -160}, {300, 96}, call(&SettingPanel::SetRestartGame));

    Node* rule = ui::Box(normal, "Rule", Color{0.42f, 0.27f, 0.16f, 0.35f});
    rule->Place({0.5f, 1}, {0, -300}, {1000, 4}, {0.5f, 1});
    kit::Line(normal, "GrantTitle", "补给", 36, Wood, {0.5f, 1}, {0, -320}, {400, 60}, TextAnchor::MiddleCenter)->node()->SetPivot({0.5f, 1});
    struct Grant {
        const char* name;
        const char* caption;
        void (SettingPanel::*action)();
    };
    const Grant grants[] = {
        {"Add教学", "教学经验+50", &SettingPanel::Add教学}, {"Add种田", "种田经验+50", &SettingPanel::Add种田},
        {"Add钓鱼", "钓鱼经验+50", &SettingPanel::Add钓鱼}, {"Add厨艺", "厨艺经验+50", &SettingPanel::Add厨艺},
        {"Add钱", "资金+500", &SettingPanel::Add钱},         {"Add名", "名声+30", &SettingPanel::Add名},
        {"Add体力", "体力+50", &SettingPanel::Add体力},      {"Add食材", "一些食材", &SettingPanel::Add食材},
    };
    // Four columns and two rows: i = 5 gives column 1 and row 1, so x = -402 + 268 = -134 and y =
    // -400 - 104 = -504. The bound is written out, so a new entry in the table needs it raised
    // too.
    for (int i = 0; i < 8; ++i) {
        float x = -402.0f + static_cast<float>(i % 4) * 268, y = -400.0f - static_cast<float>(i / 4) * 104;
        PanelButton(normal, grants[i].name, grants[i].caption, {x, y}, {250, 86}, call(grants[i].action), 30);
    }

    // The restart's confirmation page.
    Node* restart = card->AddChild("RestarPanel");
    restart->Stretch(0, 0, 0, 110);
    p->RestarPanel = restart;
    p->RestartContent = kit::Line(restart, "RestartContent", "", 42, Ink, {0.5f, 1}, {0, -120}, {1000, 140}, TextAnchor::MiddleCenter);
    p->RestartContent->node()->SetPivot({0.5f, 1});
    // Both buttons start without caption or action; SetRestartGame fills them in when the page is
    // opened.
    p->RestartLeft = PanelButton(restart, "RestartLeft", "", {-200, -340}, {320, 100}, nullptr);
    p->RestartRight = PanelButton(restart, "RestartRight", "", {200, -340}, {320, 100}, nullptr);
    restart->SetActive(false);

    Button* close = PressedByBack(kit::MakeButton(card, "CloseBtn", "关闭", {200, 84}, call(&SettingPanel::FadeOut)));
    close->node()->Place({0.5f, 0}, {0, 36}, {260, 90}, {0.5f, 0});
    return n;
}

}  // namespace game
