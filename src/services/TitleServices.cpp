#include "services/TitleServices.h"

#include <cstdlib>

#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "ui/UITemplates.h"

using namespace eng;

namespace game {

namespace {
PlatType& Configured() {
    static PlatType p = [] {
        const char* env = std::getenv("CHALKDUST_PLATFORM");
        return env && std::string(env) == "desktop" ? PlatType::Ios : PlatType::Android;
    }();
    return p;
}
}  // namespace

void AdManager::Awake() {
    RegisterInstance(Instance, this);
    platType = ConfiguredPlatform();
}
void AdManager::OnDestroy() { UnregisterInstance(Instance, this); }
PlatType AdManager::ConfiguredPlatform() { return Configured(); }
void AdManager::SetConfiguredPlatform(const std::string& name) {
    Configured() = name == "desktop" ? PlatType::Ios : PlatType::Android;
}
PlatType AdManager::CurrentPlatform() { return Instance ? Instance->platType : ConfiguredPlatform(); }

// ---------------------------------------------------------------- consent

void InformationProtectPanel::Show() {
    node()->SetActive(true);
    if (animator) animator->ResetAlpha();
}

void InformationProtectPanel::Accept() {
    Prefs::SetInt("接受信息保护政策", 1);
    if (animator) StartRoutine(animator->FadeOut(0.3f));
    else node()->SetActive(false);
    if (onAccepted) onAccepted();
}

void InformationProtectPanel::Reject() { Platform::Quit(); }

// ---------------------------------------------------------------- gift code

void ExchangePanel::ShowThis() {
    node()->SetActive(true);
    if (resultText) resultText->SetText("");
    if (codeField) codeField->SetText("");
    if (body) body->StartRoutine(body->MoveInFixDistance(MoveInDerection::从下, 0.3f, 200));
}

void ExchangePanel::Exchange() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    if (!resultText) return;
    if (!codeField || codeField->text().empty()) {
        resultText->SetText("请输入兑换码");
        return;
    }
    // No gift-code service is set up for this build: nothing is redeemed.
    resultText->SetText("兑换服务暂时无法连接，请稍后再试");
}

void ExchangePanel::Close() { node()->SetActive(false); }

void GameRecommandPanel::ShowThis() {
    node()->SetActive(true);
    if (body) body->StartRoutine(body->FadeIn(0.3f));
}
void GameRecommandPanel::Close() { node()->SetActive(false); }

namespace TitleServices {

Routine CheckVersion() { co_return; }
void InitStatistics() {}
void ShowOrvaneAnti() {}

namespace {
using namespace ui::palette;
eng::Node* Overlay(eng::Node* parent, const std::string& name) {
    eng::Node* n = parent->AddChild(name);
    n->Stretch();
    n->AddComponent<Image>(Color{0, 0, 0, 0.55f});  // takes the taps meant for the title below
    return n;
}
}  // namespace

eng::Node* BuildProtectPanel(eng::Node* parent) {
    eng::Node* n = Overlay(parent, "InformationProtectPanel");
    auto* panel = n->AddComponent<InformationProtectPanel>();
    panel->animator = kit::Animated(n);
    eng::Node* card = kit::Card(n, "Card", "用户协议与隐私政策", {1200, 700});
    Text* body = ui::Label(card, "Content",
                           "欢迎来到村里的小学！开始之前，请先读一读我们的用户协议与隐私政策。"
                           "游戏只在本机保存你的存档和设置，不收集你的个人信息。同意后就可以开始游戏了。",
                           38, Ink, TextAnchor::UpperLeft);
    body->SetLineSpacing(1.4f);
    body->node()->Stretch(90, 200, 90, 150);
    Weak<InformationProtectPanel> w(panel);
    Button* yes = kit::MakeButton(card, "AcceptBtn", "同意", {300, 100}, [w] {
        if (w) w->Accept();
    });
    yes->node()->Place({0.5f, 0}, {190, 60}, {300, 100}, {0.5f, 0});
    Button* no = kit::MakeButton(card, "RejectBtn", "不同意", {300, 100}, [w] {
        if (w) w->Reject();
    });
    no->node()->Place({0.5f, 0}, {-190, 60}, {300, 100}, {0.5f, 0});
    n->SetActive(false);
    return n;
}

eng::Node* BuildExchangePanel(eng::Node* parent) {
    eng::Node* n = Overlay(parent, "ExchangePanel");
    auto* panel = n->AddComponent<ExchangePanel>();
    eng::Node* card = kit::Card(n, "Body", "兑换码", {1000, 560});
    panel->body = kit::Animated(card);
    eng::Node* field = kit::SpriteBox(card, "CodeField", "ArtsResources/Common/Box", Cream);
    field->Place({0.5f, 0.5f}, {0, 40}, {700, 100});
    Text* text = ui::Label(field, "Text", "", 40, Ink, TextAnchor::MiddleLeft);
    text->node()->Stretch(30, 0, 30, 0);
    Text* hint = ui::Label(field, "Placeholder", "请输入兑换码", 40, Color{0.5f, 0.45f, 0.4f, 1}, TextAnchor::MiddleLeft);
    hint->node()->Stretch(30, 0, 30, 0);
    auto* input = field->AddComponent<InputField>();
    input->SetTextComponent(text);
    input->SetPlaceholder(hint);
    input->SetCharacterLimit(20);
    panel->codeField = input;
    panel->resultText = kit::Line(card, "ResultText", "", 34, Brick, {0.5f, 0.5f}, {0, -60}, {800, 60}, TextAnchor::MiddleCenter);
    Weak<ExchangePanel> w(panel);
    Button* ok = kit::MakeButton(card, "ExchangeBtn", "兑换", {280, 100}, [w] {
        if (w) w->Exchange();
    });
    ok->node()->Place({0.5f, 0}, {170, 50}, {280, 100}, {0.5f, 0});
    Button* close = kit::MakeButton(card, "CloseBtn", "关闭", {280, 100}, [w] {
        if (w) w->Close();
    });
    close->node()->Place({0.5f, 0}, {-170, 50}, {280, 100}, {0.5f, 0});
    n->SetActive(false);
    return n;
}

eng::Node* BuildRecommandPanel(eng::Node* parent) {
    eng::Node* n = Overlay(parent, "GameRecommandPanel");
    auto* panel = n->AddComponent<GameRecommandPanel>();
    eng::Node* card = kit::Card(n, "Body", "好游推荐", {1000, 560});
    panel->body = kit::Animated(card);
    Text* body = ui::Label(card, "Content", "我们工作室的新游戏正在制作中，敬请期待！", 40, Ink);
    body->node()->Stretch(80, 180, 80, 140);
    Weak<GameRecommandPanel> w(panel);
    Button* close = kit::MakeButton(card, "CloseBtn", "关闭", {280, 100}, [w] {
        if (w) w->Close();
    });
    close->node()->Place({0.5f, 0}, {0, 50}, {280, 100}, {0.5f, 0});
    n->SetActive(false);
    return n;
}

eng::Node* BuildUpdatePanel(eng::Node* parent) {
    eng::Node* n = Overlay(parent, "UpdatePanel");
    n->AddComponent<UpdatePanel>();
    n->SetActive(false);
    return n;
}

}  // namespace TitleServices
}  // namespace game
