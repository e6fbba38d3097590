/*
 * Builds, fills, shows and hides one reusable panel of lifetime statistics. Build makes it once,
 * inactive, and stores the text lines and the animated card in the component; SetGameDataPanel
 * then writes the numbers and slides the card in. FadeOut runs a routine that deactivates the node
 * only after the card has faded.
 */
#include "core/GameDataPanel.h"

#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

void GameDataPanel::SetGameDataPanel(const GameStatisticSaver& s) {
    node()->SetActive(true);
    // A line that was never built is skipped, so the panel can be filled with some of its texts
    // missing.
    auto set = [](Text* t, std::string v) {
        if (t) t->SetText(std::move(v));
    };
    auto n = [](int32_t v) { return std::to_string(v); };
    set(totalDay, "游戏进行总天数：" + n(s.TotalDay) + "天");
    set(totalMoney, "获得资金：" + n(s.TotalMoneyGain));
    set(GraduateStudent, "毕业同学：" + n(s.GraduateStudent) + "名");
    set(落榜, "落榜：" + n(s.落榜) + "名");
    set(乡镇级, "乡镇级中学：" + n(s.乡镇级中学) + "名");
    set(县级, "县级中学：" + n(s.县级中学) + "名");
    set(市级, "市级中学：" + n(s.市级中学) + "名");
    set(省级, "省级中学：" + n(s.省级中学) + "名");
    set(全国级, "全国级中学：" + n(s.全国级中学) + "名");
    set(学生最高知识, "学生最高知识：" + n(s.学生最高知识));
    set(中考最高分, "中考最高分：" + n(s.中考最高分));
    // The same card is shown again after a fade-out, so its alpha is restored before it moves in.
    if (Bg) {
        Bg->ResetAlpha();
        Bg->Cg()->SetInteractable(true);
        Bg->StartRoutine(Bg->MoveInFixDistance(MoveInDerection::从下, 0.2f, 200));
    }
}

void GameDataPanel::FadeOut() { StartRoutine(DoFadeOut()); }

Routine GameDataPanel::DoFadeOut() {
    // The panel may be destroyed while the fade is awaited; the weak handle is tested before the
    // node is touched again.
    Weak<GameDataPanel> self(this);
    if (Bg) co_await Bg->FadeOut(0.3f);
    if (self) node()->SetActive(false);
}

eng::Node* GameDataPanel::Build(eng::Node* parent, std::function<void()> onClose) {
    using namespace ui::palette;
    eng::Node* n = parent->AddChild("GameDataPanel");
    n->Stretch();
    n->AddComponent<Image>(Color{0, 0, 0, 0.5f});
    auto* p = n->AddComponent<GameDataPanel>();
    eng::Node* card = kit::Card(n, "Bg", "游戏数据", {1300, 820});
    p->Bg = kit::Animated(card);
    // Addresses of the member pointers, so the loops below can fill them. Each array runs parallel
    // to its name array, and the loop bounds 5 and 6 must match their lengths.
    Text** left[] = {&p->totalDay, &p->totalMoney, &p->GraduateStudent, &p->学生最高知识, &p->中考最高分};
    const char* leftNames[] = {"totalDay", "totalMoney", "GraduateStudent", "学生最高知识", "中考最高分"};
    Text** right[] = {&p->落榜, &p->乡镇级, &p->县级, &p->市级, &p->省级, &p->全国级};
    const char* rightNames[] = {"落榜", "乡镇级", "县级", "市级", "省级", "全国级"};
    for (int i = 0; i < 5; ++i)
        *left[i] = kit::Line(card, leftNames[i], "", 40, Ink, {0.5f, 1}, {-270, -190.0f - i * 80}, {560, 70});
    for (int i = 0; i < 6; ++i)
        *right[i] = kit::Line(card, rightNames[i], "", 40, Wood, {0.5f, 1}, {310, -190.0f - i * 80}, {480, 70});
    eng::Node* rule = ui::Box(card, "Rule", Color{0.7f, 0.6f, 0.45f, 1});
    rule->Place({0.5f, 1}, {30, -390}, {4, 460});
    // The button, and Back through it, runs just the caller's callback; hiding the panel is left
    // to that callback.
    Button* close = PressedByBack(kit::MakeButton(card, "CloseBtn", "关闭", {300, 100}, std::move(onClose)));
    close->node()->Place({0.5f, 0}, {0, 40}, {300, 100}, {0.5f, 0});
    n->SetActive(false);
    return n;
}

}  // namespace game
