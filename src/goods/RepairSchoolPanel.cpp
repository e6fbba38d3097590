/*
 * Sells level-by-level repairs of three school areas, each paid in money and bringing a lasting
 * bonus. ShowRepairPanel has the displays look up their RepairInfo records in GameManager and draw
 * stars and price from them; a press runs RepairThis, which checks level and money, grants the
 * bonus, raises the level and starts a timed cover that removes the panels. The record holds the
 * true level, while the stars and CurrentConsum are derived from it and must be refreshed when it
 * changes. The displays share the panel's repairing flag, so one paid repair blocks presses on the
 * others too.
 */
#include "goods/RepairSchoolPanel.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Button.h"
#include "goods/GoodsLook.h"
#include "core/DialogeManeger.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

using namespace ui::palette;
namespace look = goodslook;

// For 菜地, level 1 costs 1800 - 400 = 1400 and level 2 costs 3200; for the other areas it is 500
// and then 1200. L has to be at least 1, since 0 would give a negative price.
int RepairPrice(RepairType type, int L) { return type == RepairType::菜地 ? 1800 * L - 400 : 700 * L - 200; }

// L is the level before the raise, so this must run before CurrentLevel goes up. For 教室 and 操场 the
// gain is the same at each level; for 菜地 it depends on L.
void RepairBonus(RepairType type, int L, BuffValue& buff) {
    switch (type) {
        case RepairType::教室:
            buff.Gain(buff.教学知识获取, 1);
            buff.Gain(buff.教学进度获取, 1);
            break;
        case RepairType::操场: buff.GainMood(1); break;
        case RepairType::菜地:
            // Levels 1 and 2 each record one row as text; from level 3 on nothing is added.
            if (L == 1) buff.开启功能记录.push_back("解锁第一排菜地");
            else if (L == 2) buff.开启功能记录.push_back("解锁第二排菜地");
            break;
    }
}

namespace {
// Speaks a line as the player's own words; without a dialogue manager the line is dropped.
void Say(const std::string& line) {
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, line, "我");
}
struct AreaReward {
    const char* line;     // the reward shown after the closing line
    const char* closing;  // the teacher's closing line
};
// The pointers refer to string literals, which last for the whole run, so the struct can be copied
// and kept freely.
AreaReward RewardOf(RepairType type) {
    switch (type) {
        case RepairType::教室:
            return {"你升级了教室，获得奖励：\n知识获取量+1\n教学进度增量+1",
                    "请了一些老师傅来翻修学校教室，终于看起来没那么破破烂烂了。；应该以后上课的效果会更加好吧。"};
        case RepairType::菜地:
            return {"你升级了菜地，获得奖励：\n解锁一排菜地空位", "找人帮忙扩建了一下菜地，现在地方更加宽敞啦，以后能种的东西更多了。"};
        case RepairType::操场:
            return {"你升级了操场，获得奖励：\n同学每日心情+1",
                    "请了一些老师傅来翻修学校操场，感觉整个操场都焕然一新啊。；希望以后孩子们在操场玩得更开心。"};
    }
    // Reached only by a value outside the three cases. Empty strings are returned instead of null
    // because RepairThis builds a std::string from closing.
    return {"", ""};
}
}  // namespace

void RepairDisplay::SetRepairDisplay() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // The loop takes a reference so that SetThis receives the address of the game's own record and
    // not of a copy; raising the level through it changes the real data. If no record matches, the
    // display keeps what it had.
    for (RepairInfo& info : gm->repairInfoList)
        if (info.repairType == CurrentRepairType) return SetThis(&info);
}

void RepairDisplay::SetThis(RepairInfo* info) {
    currentinfol = info;
    if (!info) return;
    // A star is lit while its index is below the level: level 2 of 5 lights stars 0 and 1. This
    // relies on Stars being filled from left to right.
    for (size_t k = 0; k < Stars.size(); ++k)
        if (Stars[k]) Stars[k]->SetColor(static_cast<int>(k) < info->CurrentLevel ? ActiveStar : NagativeStar);
    SetCurrentLevelMoneyConsum(*info);
}

void RepairDisplay::SetCurrentLevelMoneyConsum(const RepairInfo& info) {
    // The price is worked out even at the top level, where the text says the work is finished;
    // RepairThis tests the level before it charges, so that figure is not spent.
    CurrentConsum = RepairPrice(info.repairType, info.CurrentLevel);
    if (!MoneyConsumText) return;
    MoneyConsumText->SetText(info.CurrentLevel >= info.MaxLevel ? "已修缮完成" : "-" + std::to_string(CurrentConsum));
}

void RepairDisplay::RepairThis() {
    if (panel && panel->repairing) return;
    GameManager* gm = GameManager::Instance.get();
    // The new lookup also renews CurrentConsum, so the sum charged below belongs to the present
    // level.
    if (gm) SetRepairDisplay();  // the record itself, as the save holds it
    RepairInfo* info = currentinfol;
    Player* player = Player::Instance.get();
    if (!info || !player) return;
    // Tested before the payment, so pressing on a finished area costs nothing.
    if (info->CurrentLevel >= info->MaxLevel) {
        Say("这个地方已经基本修葺完成了，看看其它地方有没有需要修葺的吧。");
        return;
    }
    // The payment is the last step that can refuse. Bonus, reward and level all come after it, so
    // a failed payment changes none of them.
    if (!player->TryConsumMoney(CurrentConsum)) {
        Say("呃，好像没有那么多资金呢。");
        return;
    }
    // The bonus comes before the raise. With 菜地 at level 1, 1400 is paid, the first row is
    // recorded and the level becomes 2; the next repair costs 3200 and records the second row.
    RepairBonus(info->repairType, info->CurrentLevel, player->buffValue);
    AreaReward reward = RewardOf(info->repairType);
    // Queued before the cover starts, so the reward is already waiting when the closing line is
    // spoken.
    if (DialogeManeger* d = DialogeManeger::Instance.get())
        d->EventDisplayList.push_back({RewardAndEventBoxEventType::StringEvent, reward.line});
    info->CurrentLevel += 1;
    SetThis(info);
    // The flag is not set back here, because the cover's callback destroys the panels; a newly
    // built panel starts with it false.
    if (panel) panel->repairing = true;
    // The callbacks hold nothing of this display, since one of them destroys all panels, this one
    // included. The closing line therefore travels as its own copy.
    std::string closing = reward.closing;
    if (UIPanelManager* ui = UIPanelManager::Instantce.get())
        ui->VeryLongTimeActivity(
            nullptr,
            [] {
                if (UIPanelManager* u = UIPanelManager::Instantce.get()) u->DestroyAllPanel();
            },
            [closing] { Say(closing); }, 0.5f, BlackCoverType::文字, "一段时间后");
}

// Has to be called after the template, which leaves the stars unlit and the price blank. The
// displays are filled before the card starts to move in.
void RepairSchoolPanel::ShowRepairPanel() {
    for (RepairDisplay* d : repairDisplayList)
        if (d) d->SetRepairDisplay();
    if (animator) animator->StartRoutine(animator->MoveInFixDistance(MoveInDerection::从下, 0.3f, 200));
}

void RepairSchoolPanel::CloseThis() { Node::Destroy(node()); }

Node* RepairSchoolPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("RepairSchoolPanel");
    n->Stretch();
    n->AddComponent<Image>(look::Shade);
    auto* panel = n->AddComponent<RepairSchoolPanel>();
    Node* card = look::Card(n, "Card", {0.5f, 0.5f}, {0, -10}, {1560, 900});
    // The animation belongs to the card and not to the root node, which carries the full-screen
    // shade.
    card->AddComponent<CanvasGroup>();
    panel->animator = card->AddComponent<UIAnimation>();
    look::Signboard(card, "修缮学校");
    look::Text(card, "Hint", "请村里的老师傅来修一修，学校会一天比一天好。", 32, Wood, TextAnchor::MiddleCenter, {0.5f, 1}, {0, -110}, {1300, 50});

    // The star count should agree with MaxLevel in the area's record: the finished text goes by
    // MaxLevel, while SetThis can light only the stars built here.
    const struct {
        RepairType type;
        const char* title;
        const char* effect;
        int stars;
    } areas[] = {{RepairType::教室, "教室", "每级：知识获取量+1\n教学进度增量+1", 5},
                 {RepairType::操场, "操场", "每级：同学每日心情+1", 5},
                 {RepairType::菜地, "菜地", "每级：解锁一排菜地空位", 3}};
    // The three areas stand at -490, 0 and 490; with a width of 450 that leaves gaps of 40.
    float x = -490;
    for (const auto& a : areas) {
        Node* area = card->AddChild(a.title);
        area->Place({0.5f, 0.5f}, {x, -60}, {450, 650});
        area->AddComponent<Image>(look::RowPaper);
        look::Outline(area, "Edge", look::RowLine, 3);
        auto* d = area->AddComponent<RepairDisplay>();
        // SetRepairDisplay finds the record by this type. Left at its default, the display would
        // show and repair 教室.
        d->CurrentRepairType = a.type;
        d->panel = panel;
        Node* plate = area->AddChild("Plate");
        plate->Place({0.5f, 1}, {0, -20}, {410, 80}, {0.5f, 1});
        plate->AddComponent<Image>(look::Header)->SetRaycastTarget(false);
        ui::Label(plate, "Title", a.title, 44, look::HeaderText);
        // A little picture of the area.
        Node* pic = area->AddChild("Picture");
        pic->Place({0.5f, 1}, {0, -120}, {380, 150}, {0.5f, 1});
        Color ground = a.type == RepairType::教室 ? Color{0.72f, 0.6f, 0.45f, 1}
                       : a.type == RepairType::操场 ? Color{0.55f, 0.7f, 0.4f, 1}
                                                    : Color{0.5f, 0.36f, 0.22f, 1};
        pic->AddComponent<Image>(ground)->SetRaycastTarget(false);
        // Four marks, 88 apart, stand for beds, desks or lines on the ground. The beds start at
        // 30, 118, 206 and 294, so the last ends at 354 inside the picture's 380.
        for (int k = 0; k < 4; ++k) {
            Node* mark = pic->AddChild("Mark" + std::to_string(k));
            if (a.type == RepairType::菜地) {
                mark->Place({0, 0.5f}, {30.0f + 88.0f * k, 0}, {60, 120}, {0, 0.5f});
                mark->AddComponent<Image>(Color{0.36f, 0.56f, 0.28f, 1})->SetRaycastTarget(false);
            } else if (a.type == RepairType::教室) {
                mark->Place({0, 0}, {28.0f + 88.0f * k, 20}, {64, 40}, {0, 0});
                mark->AddComponent<Image>(Wood)->SetRaycastTarget(false);
            } else {
                mark->Place({0, 0.5f}, {30.0f + 88.0f * k, -10}, {60, 6}, {0, 0.5f});
                mark->AddComponent<Image>(Cream)->SetRaycastTarget(false);
            }
        }
        if (a.type == RepairType::教室) {
            Node* board = pic->AddChild("Blackboard");
            board->Place({0.5f, 1}, {0, -14}, {240, 60}, {0.5f, 1});
            board->AddComponent<Image>(Color{0.15f, 0.3f, 0.22f, 1})->SetRaycastTarget(false);
        }
        Node* stars = area->AddChild("Stars");
        // The strip is as wide as its stars, 360 for five and 216 for three, so either row stays
        // centred.
        stars->Place({0.5f, 1}, {0, -292}, {a.stars * 72.0f, 70}, {0.5f, 1});
        for (int k = 0; k < a.stars; ++k) {
            Node* s = stars->AddChild("Star" + std::to_string(k));
            s->Place({0, 0.5f}, {72.0f * k + 6, 0}, {64, 70}, {0, 0.5f});
            Text* t = ui::Label(s, "Text", "★", 44, d->NagativeStar);
            t->SetWrap(false);
            d->Stars.push_back(t);
        }
        // The effect's two lines clear of the price below them.
        look::Text(area, "Effect", a.effect, 30, Wood, TextAnchor::UpperCenter, {0.5f, 1}, {0, -372}, {410, 90}, {0.5f, 1});
        Node* cost = area->AddChild("MoneyConsum");
        cost->Place({0.5f, 0}, {0, 154}, {300, 60});
        Node* coin = cost->AddChild("MoneyIcon");
        coin->Place({0, 0.5f}, {20, 0}, {54, 54}, {0, 0.5f});
        auto* coinImg = coin->AddComponent<Image>("ArtsResources/UI/MoneyIcon", Color::White());
        // If the picture didn't load there is no sprite, and a plain brass square stands in for
        // the coin.
        if (!coinImg->sprite()) coinImg->SetColor(Brass);
        coinImg->SetRaycastTarget(false);
        d->MoneyConsumText = look::Text(cost, "MoneyConsumText", "", 36, Brick, TextAnchor::MiddleLeft, {0, 0.5f}, {86, 0}, {214, 56}, {0, 0.5f});
        d->MoneyConsumText->SetWrap(false);
        Weak<RepairDisplay> wd(d);
        look::Button(area, "RepairBtn", "修缮", true, {0.5f, 0}, {0, 70}, {240, 96}, [wd] {
            if (wd) wd->RepairThis();
        });
        panel->repairDisplayList.push_back(d);
        x += 490;
    }
    Weak<RepairSchoolPanel> w(panel);
    PressedByBack(look::Button(card, "CloseBtn", "关闭", false, {1, 1}, {-130, -60}, {200, 84}, [w] {
        if (w) w->CloseThis();
    }));
    return n;
}

}  // namespace game
