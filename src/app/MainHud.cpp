/*
 * Builds the top bar, the save-failure notice, the free-time buttons and the action-point ad
 * button, then keeps the texts current by polling. Nothing pushes values into the HUD: Update
 * reads the game, player and place managers and writes only what differs. The phase shown is not
 * stored either, but worked out from which UI groups are switched on. Buttons look up their
 * manager at the moment of the click, so they hold no pointer that could go stale.
 */
#include "app/MainHud.h"

#include "core/GameManager.h"
#include "core/GameSceanManager.h"
#include "core/MapPanel.h"
#include "core/Player.h"
#include "core/ScreenKit.h"
#include "app/SkillPanel.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "goods/Good.h"
#include "services/AdManager.h"
#include "ui/SoundManager.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;
constexpr Color kBar{0.2f, 0.13f, 0.08f, 0.9f};
constexpr Color kChip{0.33f, 0.22f, 0.14f, 1};

// May be null, and is fetched anew on each call, so callers test the result before using it.
UIPanelManager* Panels() { return UIPanelManager::Instantce.get(); }

// A holiday phase added to TimeProcess must be listed here too, or CurrentState reports it as free
// time.
bool IsHoliday(TimeProcess p) {
    return p == TimeProcess::假期第一天 || p == TimeProcess::假期最后一天 || p == TimeProcess::假期普通日子;
}

// Update calls this every frame, so the comparison keeps SetText for real changes. A text that was
// not built is skipped.
void SetIfChanged(Text* t, const std::string& s) {
    if (t && t->text() != s) t->SetText(s);
}

// A stat chip of the top bar: an icon and a value.
Text* Chip(eng::Node* bar, const std::string& name, const std::string& icon, Color fallback, float x, float width) {
    eng::Node* chip = ui::Box(bar, name, kChip);
    chip->Place({0, 0.5f}, {x, 0}, {width, 72}, {0, 0.5f});
    chip->GetComponent<Image>()->SetRaycastTarget(false);
    eng::Node* i = kit::SpriteBox(chip, "Icon", icon, fallback);
    i->Place({0, 0.5f}, {6, 0}, {64, 64}, {0, 0.5f});
    i->GetComponent<Image>()->SetRaycastTarget(false);
    // The x given is the middle of the text, hence the added half width. For a chip 250 wide the
    // text is 160 wide and centred at 80 + 80 = 160, so it runs from 80 to 240, clear of the icon
    // that ends at 70.
    Text* t = kit::Line(chip, "Value", "", 36, Cream, {0, 0.5f}, {80 + (width - 90) / 2, 0}, {width - 90, 64});
    t->SetWrap(false);
    return t;
}

// A round HUD button: its icon and a caption under it.
Button* HudButton(eng::Node* parent, const std::string& name, const std::string& caption, const std::string& icon, Vec2 anchor,
                  Vec2 pos, std::function<void()> onClick) {
    eng::Node* n = kit::SpriteBox(parent, name, icon, Brass);
    // The anchor doubles as the pivot: with {1, 0.5} the offset is measured from the bar's right
    // edge to the button's own right edge.
    n->Place(anchor, pos, {84, 84}, anchor);
    // The caption is drawn only when the icon has no sprite, so that the button can still be told
    // from its neighbours.
    if (!n->GetComponent<Image>()->sprite()) ui::Label(n, "Text", caption, 30, Ink);
    auto* b = n->AddComponent<Button>();
    // The listener owns the callback. It must not be empty, since it is called untested, whereas a
    // missing SoundManager only drops the sound.
    b->onClick.Add([fn = std::move(onClick)] {
        if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
        fn();
    });
    return b;
}
}  // namespace

void MainHud::Awake() { RegisterInstance(Instance, this); }
void MainHud::OnDestroy() { UnregisterInstance(Instance, this); }

// The order of the tests decides: with both groups off the answer is School, because NormalUI is
// asked first. The calendar counts only when neither group is off. A group that is not set is
// taken as visible, and without either manager the answer is FreeTime.
MainHud::State MainHud::CurrentState() {
    UIPanelManager* ui = Panels();
    GameManager* gm = GameManager::Instance.get();
    if (!ui || !gm) return State::FreeTime;
    if (ui->NormalUI && !ui->NormalUI->activeSelf()) return State::School;
    if (ui->BottemLeft && !ui->BottemLeft->activeSelf()) return State::OfficeMorning;
    return IsHoliday(gm->Timer.GetCurrentDayTimeProcess()) ? State::Holiday : State::FreeTime;
}

const char* MainHud::StateName(State s) {
    switch (s) {
        case State::OfficeMorning: return "早晨·办公室";
        case State::School: return "上课时间";
        case State::FreeTime: return "自由活动";
        case State::Holiday: return "假期";
    }
    return "";
}

void MainHud::Update() {
    // Out in the village the leave button opens the map too: one 地图 on the screen while the
    // free-time group shows its own.
    if (GameSceanManager* m = GameSceanManager::Instance.get())
        if (eng::Button* leave = m->LeavePlaceBtn.get()) {
            UIPanelManager* ui = UIPanelManager::Instantce.get();
            eng::Node* map = ui && ui->BottemLeft ? ui->BottemLeft->Find("MapBtn") : nullptr;
            eng::Text* caption = leave->node()->GetComponentInChildren<eng::Text>(true);
            // activeInHierarchy matters here: the map button may be on itself while its group is
            // hidden, and then it is no duplicate. A leave button with another caption is never
            // hidden.
            bool twice = map && map->activeInHierarchy() && caption && caption->text() == "地图";
            // Acts only when the button is in the wrong state: on while doubled, or off while not.
            // This also means the line governs the button's own switch, so code that turns it off
            // elsewhere sees it back on at the next Update unless the map is doubled.
            if (leave->node()->activeSelf() == twice) leave->node()->SetActive(!twice);
        }
    GameManager* gm = GameManager::Instance.get();
    Player* p = Player::Instance.get();
    if (gm) SetIfChanged(DateText, gm->Timer.GetDisplayDayStr());
    State s = CurrentState();
    SetIfChanged(PhaseText, StateName(s));
    if (p) {
        SetIfChanged(ActionPointText, std::to_string(p->ActionPoint) + "/" + std::to_string(p->MaxActionPoint()));
        SetIfChanged(MoneyText, std::to_string(p->Money));
    }
    if (SaveFailedText) {
        const std::string notice = gm ? gm->SaveFailureNotice() : std::string();
        SetIfChanged(SaveFailedText, notice);
        // The switch is on the parent, so the coloured ground goes with the text. This relies on
        // Build making the text a direct child of the notice box.
        eng::Node* box = SaveFailedText->node()->parent();
        if (box && box->activeSelf() != !notice.empty()) box->SetActive(!notice.empty());
    }
}

// Both nodes must exist, as neither is tested. The component sits on normalUI, while bottomLeft is
// the caller's node, repositioned and filled here.
MainHud* MainHud::Build(eng::Node* normalUI, eng::Node* bottomLeft) {
    auto* hud = normalUI->AddComponent<MainHud>();
    eng::Node* bar = ui::Box(normalUI, "TopBar", kBar);
    // The anchors span the parent's whole top edge, so the zero width in the size delta means full
    // width, and the pivot at the top lets the bar hang 104 units down.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 104});
    bar->SetAnchoredPosition({0, 0});
    eng::Node* edge = ui::Box(bar, "Edge", Brass);
    edge->SetAnchors({0, 0}, {1, 0});
    edge->SetPivot({0.5f, 1});
    edge->SetSizeDelta({0, 5});
    edge->GetComponent<Image>()->SetRaycastTarget(false);

    hud->DateText = kit::Line(bar, "DateText", "", 38, Cream, {0, 0.5f}, {200, 16}, {360, 50});
    hud->PhaseText = kit::Line(bar, "PhaseText", "", 28, Brass, {0, 0.5f}, {200, -26}, {360, 40});
    // The chips leave 20 units between them: this one covers 410 to 660, the money 680 to 930, and
    // fame starts at 950.
    hud->ActionPointText = Chip(bar, "ActionPoint", "ArtsResources/UI/ActionPointIcon", Leaf, 410, 250);
    hud->MoneyText = Chip(bar, "Money", "ArtsResources/UI/MoneyIcon", Brass, 680, 250);
    eng::Node* fame = ui::Box(bar, "Fame", kChip);
    fame->Place({0, 0.5f}, {950, 0}, {420, 72}, {0, 0.5f});
    fame->GetComponent<Image>()->SetRaycastTarget(false);
    eng::Node* fameIcon = kit::SpriteBox(fame, "Icon", "ArtsResources/UI/FameIcon", Brick);
    fameIcon->Place({0, 0.5f}, {6, 0}, {64, 64}, {0, 0.5f});
    eng::Node* notice = ui::Box(normalUI, "SaveFailedNotice", Color{0.55f, 0.13f, 0.08f, 0.9f});
    notice->Place({0.5f, 1}, {0, -200}, {760, 64}, {0.5f, 1});
    notice->GetComponent<Image>()->SetRaycastTarget(false);
    hud->SaveFailedText = kit::Line(notice, "SaveFailedText", "", 34, Cream, {0.5f, 0.5f}, {0, 0}, {740, 60},
                                    TextAnchor::MiddleCenter);
    hud->SaveFailedText->SetRaycastTarget(false);
    notice->SetActive(false);
    // Update does not write the two fame texts; they are handed to this component instead.
    auto* fameText = fame->AddComponent<ShowFameText>();
    fameText->text = kit::Line(fame, "text", "", 34, Cream, {0, 0.5f}, {160, 0}, {160, 64});
    fameText->FameLevel = kit::Line(fame, "FameLevel", "", 28, Brass, {0, 0.5f}, {320, 0}, {180, 64});

    // The five buttons run leftwards in steps of 104, which is the 84 of a button plus a gap of
    // 20: -30, -134, -238 and so on.
    HudButton(bar, "SettingBtn", "设置", "ArtsResources/UI/SettingIcon", {1, 0.5f}, {-30, 0}, [] {
        if (UIPanelManager* u = Panels()) u->ShowSettingPanel();
    });
    HudButton(bar, "SkillBtn", "技能", "ArtsResources/UI/SkillIcon", {1, 0.5f}, {-134, 0}, [] {
        if (UIPanelManager* u = Panels()) u->ShowSkillPanel();
    });
    HudButton(bar, "StudentInfoBtn", "班级", "ArtsResources/UI/ClassIcon", {1, 0.5f}, {-238, 0}, [] {
        if (UIPanelManager* u = Panels()) u->OpenStudentInfoPanel();
    });
    HudButton(bar, "InventoryBtn", "物品", "ArtsResources/UI/BagIcon", {1, 0.5f}, {-342, 0}, [] {
        if (UIPanelManager* u = Panels()) u->ShowMyInventoryPanel();
    });
    HudButton(bar, "AchivementBtn", "成就", "ArtsResources/UI/AchivementIcon", {1, 0.5f}, {-446, 0}, [] {
        if (UIPanelManager* u = Panels()) u->ShowAchivePanel();
    });

    // The free-time group.
    bottomLeft->Place({0, 0}, {40, 40}, {560, 150}, {0, 0});
    // Update finds this button by the name "MapBtn" and compares the leave button's caption with
    // "地图", so a change to either text has to be made there as well.
    Button* map = kit::MakeButton(bottomLeft, "MapBtn", "地图", {250, 110}, [] {
        if (GameSceanManager* places = GameSceanManager::Instance.get()) places->OpenMap();
    }, "ArtsResources/UI/OptionButton", 44);
    map->node()->Place({0, 0.5f}, {0, 0}, {250, 110}, {0, 0.5f});
    map->node()->AddComponent<eng::PicturesAhead>(MapPanelPictures());
    Button* end = kit::MakeButton(bottomLeft, "EndDayBtn", "结束今天", {280, 110}, [] {
        if (GameManager* gm = GameManager::Instance.get()) gm->ShowDayEndPanel();
    }, "ArtsResources/UI/OptionButton", 44);
    // Starts 20 units after the map button's 250 and ends at 550, inside the group's width of 560.
    end->node()->Place({0, 0.5f}, {270, 0}, {280, 110}, {0, 0.5f});
    return hud;
}

// Returns the button switched off, so the caller has to show it; a null parent gives null. Its top
// lies 114 units down, just below the 104 of the bar and its 5-unit edge.
eng::Node* MainHud::ActionPointAdsButton(eng::Node* normalUI) {
    if (!normalUI) return nullptr;
    eng::Node* n = kit::SpriteBox(normalUI, "ActionPointAdsBtn", "ArtsResources/UI/ActionPointAds", Leaf);
    n->Place({1, 1}, {-20, -114}, {130, 130}, {1, 1});
    eng::Node* ground = ui::Box(n, "CaptionGround", kBar);
    ground->Place({0.5f, 0}, {0, -16}, {124, 38});
    ground->GetComponent<Image>()->SetRaycastTarget(false);
    Text* caption = kit::Line(n, "Text", "体力+50", 24, Cream, {0.5f, 0}, {0, -16}, {120, 38}, TextAnchor::MiddleCenter);
    caption->SetWrap(false);
    auto* ads = n->AddComponent<AdsButton>();
    ads->isAutoMoving = true;
    auto* b = n->AddComponent<Button>();
    // Held weakly, so a click after the AdsButton is gone plays the sound and does nothing more.
    Weak<AdsButton> w(ads);
    b->onClick.Add([w] {
        if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
        if (w) w->ClickAdsBtn();
    });
    n->SetActive(false);
    return n;
}

}  // namespace game
