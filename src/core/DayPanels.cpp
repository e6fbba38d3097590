/*
 * Fills in the exam reminder and builds the day-end confirmation, the yearly goods and the opening
 * cover as node trees. Each builder creates its nodes, adds the component to one of them and hands
 * it plain pointers to the texts, buttons and animations its methods use later. Button handlers
 * hold their panel weakly, so a press after the panel has gone does nothing. The day-end template
 * starts its own entrance; the yearly goods wait for ShowThisPanel, and the opening cover for its
 * animation.
 */
#include "core/DayPanels.h"

#include "core/DemoBeggin.h"
#include "core/GameManager.h"
#include "core/ScreenKit.h"
#include "engine/Graphic.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;
}

// ---------------------------------------------------------------- reminder

void Reminder::SetReminder() {
    // Every text is optional here: the two helpers below skip a null pointer, so a card with fewer
    // lines can still be refreshed.
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    int Y = gm->Timer.Year, d = gm->Timer.Day;
    auto set = [](Text* t, const std::string& s) {
        if (t) t->SetText(s);
    };
    auto show = [](Text* t, bool on) {
        if (t) t->node()->SetActive(on);
    };
    set(ShowNowDayText, gm->Timer.GetDisplayDayStr());  // the date in the top bar's words
    // From year 3 on the countdown names the other exam, the two threshold lines are hidden and
    // the class is not counted. Day 5 gives 7 - 5 = 2 days left, and the same sum serves the
    // earlier years below.
    if (Y >= 3) {
        set(ShowExamDayText, "距离中考还有" + std::to_string(7 - d) + "天");
        show(ShowExamPassKnowlege, false);
        show(ShowExamGoodKnowlege, false);
        set(TipsText, "本学年是最后一年了，为了同学的中考成绩，努力提高大家的知识，赚取更多名声！");
        return;
    }
    if (gm->Timer.GetCurrentDayTimeProcess() == TimeProcess::考试日)
        set(ShowExamDayText, "今天是考试日");
    else
        set(ShowExamDayText, "距离期末考试还有" + std::to_string(7 - d) + "天");
    // Switched on explicitly because an earlier call in the final year may have hidden them.
    show(ShowExamPassKnowlege, true);
    show(ShowExamGoodKnowlege, true);
    // Years from 3 on have already returned, so the second pair of thresholds is the one for year
    // 2.
    int P = Y == 1 ? 400 : 1000, G = Y == 1 ? 1300 : 4000;
    set(ShowExamPassKnowlege, "考试及格需要：" + std::to_string(P) + "知识");
    set(ShowExamGoodKnowlege, "考试优秀需要：" + std::to_string(G) + "知识");
    // The two counts overlap: in year 1 a student with 1500 adds to both n and m, one with 900
    // only to n. Empty places in the list are skipped.
    int n = 0, m = 0;
    for (auto& s : gm->StudentList) {
        if (!s) continue;
        if (s->studentValue.知识 > P) ++n;
        if (s->studentValue.知识 > G) ++m;
    }
    set(TipsText, "目前有" + std::to_string(n) + "名同学达到及格线，有" + std::to_string(m) + "名同学达到优秀线");
}

// The lines are created empty, so the card says nothing until SetReminder is called on the
// returned component.
Reminder* Reminder::Build(eng::Node* parent) {
    eng::Node* n = kit::SpriteBox(parent, "Reminder", "ArtsResources/Common/Box", Cream);
    n->Place({1, 1}, {-40, -150}, {760, 330}, {1, 1});
    auto* r = n->AddComponent<Reminder>();
    r->ShowNowDayText = kit::Line(n, "ShowNowDayText", "", 34, Wood, {0.5f, 1}, {0, -40}, {680, 50});
    r->ShowExamDayText = kit::Line(n, "ShowExamDayText", "", 44, Brick, {0.5f, 1}, {0, -100}, {680, 60});
    r->ShowExamPassKnowlege = kit::Line(n, "ShowExamPassKnowlege", "", 32, Ink, {0.5f, 1}, {0, -160}, {680, 46});
    r->ShowExamGoodKnowlege = kit::Line(n, "ShowExamGoodKnowlege", "", 32, Ink, {0.5f, 1}, {0, -206}, {680, 46});
    r->TipsText = kit::Line(n, "TipsText", "", 28, Wood, {0.5f, 1}, {0, -275}, {680, 80});
    return r;
}

// ---------------------------------------------------------------- day end

void DayEndPanel::Awake() {
    // Yes closes the panel through a delayed Invoke, which finds Cancel by this name; the two
    // strings must stay the same.
    RegisterMethod("Cancel", [this] { Cancel(); });
}

// Also called while the list is still empty or holds null entries, and then simply has less to do.
void DayEndPanel::SetButtons(bool on) {
    for (Button* b : buttons)
        if (b) b->SetInteractable(on);
}

void DayEndPanel::ShowThis() { StartRoutine(DoShowThis()); }

// The buttons stay off while the card slides in, so it can't be answered half way. If Yes has run
// in the meantime, the answer stands and the buttons are not switched on again.
Routine DayEndPanel::DoShowThis() {
    node()->SetActive(true);
    SetButtons(false);
    if (animator) co_await animator->MoveInFixDistance(MoveInDerection::从下, 0.2f, 150);
    if (!answered_) SetButtons(true);
}

// The flag is set before DayEnd runs, so a second call, even one made from within DayEnd, returns
// at once and the day ends once.
void DayEndPanel::Yes() {
    if (answered_) return;  // one day end per confirmation
    answered_ = true;
    SetButtons(false);
    if (GameManager* gm = GameManager::Instance.get()) gm->DayEnd();
    Invoke("Cancel", 0.3f);  // cancelled with the panel if a screen change removes it first
}

void DayEndPanel::Cancel() { eng::Node::Destroy(node()); }

eng::Node* DayEndPanel::Template(eng::Node* parent) {
    eng::Node* n = kit::DimmedScreen(parent, "DayEndPanel");
    auto* p = n->AddComponent<DayEndPanel>();
    eng::Node* card = kit::AnimatedCard(n, "Card", "结束今天", {960, 520}, &p->animator);
    Text* ask = ui::Label(card, "Content", "今天的事情都做完了吗？结束今天，明天又是新的一天。", 40, Ink);
    ask->node()->Stretch(80, 170, 80, 140);
    Weak<DayEndPanel> w(p);
    Button* yes = kit::MakeButton(card, "YesBtn", "结束今天", {300, 100}, [w] {
        if (w) w->Yes();
    });
    yes->node()->Place({0.5f, 0}, {180, 50}, {300, 100}, {0.5f, 0});
    // Back presses this button and not the confirming one, so backing out leaves the day running.
    Button* no = PressedByBack(kit::MakeButton(card, "CancelBtn", "再等等", {300, 100}, [w] {
        if (w) w->Cancel();
    }));
    no->node()->Place({0.5f, 0}, {-180, 50}, {300, 100}, {0.5f, 0});
    // The list must be filled before ShowThis, whose routine switches these buttons off and on.
    p->buttons = {yes, no};
    p->ShowThis();
    return n;
}

// ---------------------------------------------------------------- yearly goods

void EveryearRewardPanel::ShowThisPanel(bool firstTime) {
    if (MoneyGame) MoneyGame->SetActive(firstTime);
    node()->SetActive(true);
    if (animator) animator->StartRoutine(animator->MoveInFixDistance(MoveInDerection::从下, 0.2f, 150));
}

void EveryearRewardPanel::ClosePanel() {
    // A second press during the fade would otherwise start another closing routine on the same
    // panel.
    if (closing_) return;
    closing_ = true;
    StartRoutine(DoClose());
}

Routine EveryearRewardPanel::DoClose() {
    // The panel may be removed by something else during the fade, so it is looked up again before
    // its node is destroyed.
    Weak<EveryearRewardPanel> self(this);
    if (animator) co_await animator->FadeOut(0.3f);
    if (self) eng::Node::Destroy(node());
}

eng::Node* EveryearRewardPanel::Template(eng::Node* parent) {
    eng::Node* n = kit::DimmedScreen(parent, "EveryearRewardPanel");
    auto* p = n->AddComponent<EveryearRewardPanel>();
    eng::Node* card = kit::AnimatedCard(n, "Card", "新学年的物资", {1000, 600}, &p->animator);
    kit::Line(card, "Intro", "乡村支教的物资送到了：", 38, Ink, {0.5f, 1}, {0, -150}, {820, 60}, TextAnchor::MiddleCenter);
    const char* goods[][2] = {{"作业本", "×3"}, {"活动器材", "×4"}};
    // The goods stand at x = -250 + 250 × i, that is -250 and 0, and the money below takes 250 as
    // the third place. The two keep their places when the money is hidden.
    for (int i = 0; i < 2; ++i) {
        eng::Node* g = kit::SpriteBox(card, std::string("Good") + std::to_string(i + 1), std::string("ArtsResources/GoodImg/") + goods[i][0],
                                 Leaf);
        g->Place({0.5f, 0.5f}, {-250.0f + i * 250, 0}, {150, 150});
        kit::Line(g, "Name", std::string(goods[i][0]) + goods[i][1], 32, Ink, {0.5f, 0}, {0, -40}, {260, 50}, TextAnchor::MiddleCenter);
    }
    eng::Node* money = kit::SpriteBox(card, "MoneyGame", "ArtsResources/UI/MoneyIcon", Brass);
    money->Place({0.5f, 0.5f}, {250, 0}, {150, 150});
    kit::Line(money, "Name", "资金×500", 32, Ink, {0.5f, 0}, {0, -40}, {260, 50}, TextAnchor::MiddleCenter);
    // Hidden until ShowThisPanel decides by its firstTime argument.
    money->SetActive(false);
    p->MoneyGame = money;
    Weak<EveryearRewardPanel> w(p);
    Button* ok = PressedByBack(kit::MakeButton(card, "CloseBtn", "收下", {300, 100}, [w] {
        if (w) w->ClosePanel();
    }));
    ok->node()->Place({0.5f, 0}, {0, 40}, {300, 100}, {0.5f, 0});
    return n;
}

// ---------------------------------------------------------------- opening animation

eng::Node* BuildDemoBeggin(eng::Node* parent) {
    eng::Node* n = parent->AddChild("BegginCover");
    n->Stretch();
    auto* demo = n->AddComponent<DemoBeggin>();
    eng::Node* black = n->AddChild("BlackCover");
    black->Stretch();
    black->AddComponent<Image>(Color{0.02f, 0.02f, 0.03f, 1});
    demo->BlackCover = kit::Animated(black);
    // The text is a child of the black cover, so it can only be seen while the cover is active.
    Text* t = ui::Label(black, "TextAni", "大学毕业后，我来到了山里的村小，成为了一名老师……", 48, Cream);
    t->node()->Place({0.5f, 0.5f}, {0, 0}, {1600, 120});
    demo->TextAni = kit::Animated(t->node());
    t->node()->SetActive(false);
    black->SetActive(false);
    return n;
}

}  // namespace game
