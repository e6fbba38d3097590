/*
 * Runs the farm screen's tools and builds its nodes. A tool press passes ToolsFree and goes
 * through StartTool, which may speak a tutorial first, to Begin, which hides the tools and lights
 * the cells; sowing and fertilising then go through a goods picker before the operation panel
 * opens. DoCloseCurrentOperation undoes this and turns the operation's counts into achievements,
 * experience and a closing line. The callbacks hold weak pointers, because a line, a picker or an
 * ad may end after the screen is gone.
 */
#include "goods/FarmPanel.h"

#include <algorithm>

#include "core/AchivementManager.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "goods/FarmManager.h"
#include "goods/InventoryManager.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "core/PanelCalls.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "goods/LeastStandIns.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;
using namespace calls;

// Without a player no feature counts as unlocked, so the extra rows stay locked and fertilising is
// refused.
bool HasFeature(const std::string& key) {
    const Player* p = Player::Instance.get();
    return p && p->buffValue.HasFeature(key);
}
// What ending a tool brings: perPlot is the farming experience for each unit of OperateCount, and
// one of the three lines is spoken.
struct ClosingLines {
    FarmOperationType type;
    int perPlot;
    const char* lines[3];
};
// Wiping out has no entry, so it ends without a line and without experience. A tool should stand
// here once only, since the closing loop does not stop at its first match.
const ClosingLines kClosing[] = {
    {FarmOperationType::浇水, 1,
     {"水浇好了，希望这些菜能顺利长成。", "呃，手一抖，好像浇太多水了。", "下次去山上打点山泉水来浇，不知道效果会不会好一些。"}},
    {FarmOperationType::施肥, 2,
     {"施过肥了，这些菜应该会长得更快吧。", "希望这些肥料能像他们广告打的那样有效。；……应该不可能吧。",
      "嗐，广告里还说一袋能顶两袋撒，分明就是虚假宣传。"}},
    {FarmOperationType::播种, 2,
     {"种是种下去了……就是不知道这些种子能不能发芽？", "老天保佑，快快发芽，快快长大。",
      "把种子埋进土里应该就好了吧，好像也想不到其它能做的了。"}},
    {FarmOperationType::收获, 3,
     {"哇，今天真是满载而归啊。", "大丰收大丰收~~是不是得好好庆祝一下？", "嗯，接下来要考虑重新种点什么菜好。"}},
};
}  // namespace

// ---------------------------------------------------------------- the screen

int FarmPanel::WateringCost() const {
    const Player* p = Player::Instance.get();
    // The player's value is added to the ordinary tap cost, so a saving has to be a negative
    // number. Without a player it enters as 0.
    return HeldInt(p ? p->buffValue.浇水消耗 : 0.0f, kSavedWateringCostCut.lo, kSavedWateringCostCut.hi) + kTapCost;
}

int FarmPanel::TapCost() const { return CurrentOperationType == FarmOperationType::浇水 ? WateringCost() : kTapCost; }

// The amount alone is not enough: SelectGood keeps an entry alive after it has left the stock, so
// the very same entry must also still be found in the list.
bool FarmPanel::ChosenGoodLeft() const {
    const InventoryManager* inv = InventoryManager::Instance.get();
    return SelectGood && SelectGood->Amout > 0 && inv &&
           std::find(inv->MyInventoryList.begin(), inv->MyInventoryList.end(), SelectGood) != inv->MyInventoryList.end();
}

// Draws the whole plot afresh and ends any operating state, so it must not run in the middle of a
// tool.
void FarmPanel::SetFarmPanel() {
    IsOperating = false;
    // The feature names count the additional rows: the first one opens row 3 and the second one
    // row 4.
    bool row3 = HasFeature("解锁第一排菜地"), row4 = HasFeature("解锁第二排菜地");
    if (Line3) Line3->SetActive(row3);
    if (Line3Lock) Line3Lock->SetActive(!row3);
    if (Line4) Line4->SetActive(row4);
    if (Line4Lock) Line4Lock->SetActive(!row4);
    // Every cell is emptied before the plants are dealt out by plot number, otherwise a plant that
    // is gone from the manager would stay in its cell.
    for (auto* cell : FarmVegetableDisplayList) cell->SetEmpty();
    if (FarmManager* farm = FarmManager::Instance.get())
        for (const auto& plant : farm->farmVegetables)
            for (auto* cell : FarmVegetableDisplayList)
                if (cell->PosNum == plant->PosNum) cell->SetVegetableDisplay(plant);
    const GameManager* gm = GameManager::Instance.get();
    if (FarmAdsBtn) FarmAdsBtn->SetActive(gm && gm->isFastGrowAdsAppear);
}

void FarmPanel::StartTool(FarmOperationType type, const char* key, const std::string& tutorial, std::function<void()> start) {
    GameManager* gm = GameManager::Instance.get();
    Weak<FarmPanel> w(this);
    // Begin comes before start, so the cells are lit and the counts are at zero before a picker or
    // the operation panel opens.
    auto run = [w, type, start] {
        if (!w) return;
        w->Begin(type);
        start();
    };
    if (gm && std::find(gm->HasTalkList.begin(), gm->HasTalkList.end(), key) == gm->HasTalkList.end()) {
        // The key is noted before the line is spoken, so each tool's tutorial comes up only once.
        // With the key already in the list, or without a game manager, the tool starts at once.
        gm->HasTalkList.push_back(key);
        Say(tutorial, run);
    } else {
        run();
    }
}

// IsOperating alone would not do: it is still false while a tutorial line or the
// harvest-or-wipe-out choice waits, so the dialogue is asked as well.
bool FarmPanel::ToolsFree() const {
    if (IsOperating) return false;
    DialogeManeger* d = DialogeManeger::Instance.get();
    return !d || (!d->isWorking && !(d->cernterOption && d->cernterOption->node()->activeInHierarchy()));
}

void FarmPanel::Begin(FarmOperationType type) {
    HideAllToolBtn();
    CurrentOperationType = type;
    for (auto* cell : FarmVegetableDisplayList) cell->ActiveThis(type);
    // The closing routine pays by these two, so work left over from the previous tool must not
    // count again.
    OperateCount = 0;
    IsOperated = false;
}

void FarmPanel::OpenPicker(const std::string& title, ConsumableType kind, bool isSeed) {
    InventoryManager* inv = InventoryManager::Instance.get();
    Weak<FarmPanel> w(this);
    // The cost is written out in these texts, unlike the watering text, which is built from
    // WateringCost. A change of kTapCost has to be carried over here and to the harvest and
    // wipe-out texts.
    std::string text = isSeed ? "点击空位种植，体力消耗3点" : "点击作物进行施肥，体力消耗3点";
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui) return;
    // Two ways out: a chosen entry opens the operation panel, which sets IsOperating; closing the
    // picker brings the tools back and puts the cells out again, with no operation to end.
    ui->ShowSelectOneTypeGoodPanel(inv ? inv->GetOneTypeInventory(kind) : InventoryList{},
        [w, text, isSeed](std::shared_ptr<Inventory> entry) {
            if (w && w->operatePanel) w->operatePanel->SetFarmOperatePanel(std::move(entry), text, isSeed);
        },
        title,
        [w] {
            if (!w) return;
            w->ShowAllToolBtn();
            w->SelectModeEnd();
        });
}

void FarmPanel::BegginToSeed() {
    Weak<FarmPanel> w(this);
    StartTool(FarmOperationType::播种, "播种", "这次要种些什么菜呢，先看看手上有哪些菜种吧。", [w] {
        if (w) w->OpenPicker("选择种子", ConsumableType::种子, true);
    });
}

void FarmPanel::BegginToWatering() {
    Weak<FarmPanel> w(this);
    StartTool(FarmOperationType::浇水, "浇水", "看看有哪些菜需要浇水的。", [w] {
        if (w && w->operatePanel)
            w->operatePanel->SetFarmOperatePanel("点击农作物浇水，体力消耗" + std::to_string(w->WateringCost()) + "点");
    });
}

void FarmPanel::BegginToFertilizer() {
    // Refused before StartTool, so a press made too early does not use up the tutorial or hide the
    // tools.
    if (!HasFeature("施肥")) return Say("现在还不太会施肥啊，需要等种植技能再提高一些。");
    Weak<FarmPanel> w(this);
    StartTool(FarmOperationType::施肥, "施肥", "施点肥才长得更快，但是只有种子阶段的植物才可以施肥哦。", [w] {
        if (w) w->OpenPicker("选择肥料", ConsumableType::肥料, false);
    });
}

void FarmPanel::SelectWipeOutOrHavest() {
    DialogeManeger* d = DialogeManeger::Instance.get();
    if (!d) return;
    Weak<FarmPanel> w(this);
    std::vector<CenterOptionInform> options;
    options.emplace_back("收获", 0, 0, [w] {
        if (w) w->BegginToHavest();
    });
    options.emplace_back("铲除", 0, 0, [w] {
        if (w) w->BegginToWipeOutVegetable();
    });
    // Needs no action: neither tool has begun at this point, so there is nothing to undo.
    options.emplace_back("算了", 0, 0, nullptr);
    d->ShowDialogueAndCenterOption(WordType::Myword, "这里的工具有好多种，是要收获还是要铲除呢？", "我", std::move(options));
}

void FarmPanel::BegginToHavest() {
    Weak<FarmPanel> w(this);
    StartTool(FarmOperationType::收获, "收获", "赶紧把长好的菜收走，要不长老了都。", [w] {
        if (!w) return;
        // Begin does not touch the harvest's own tallies. They are cleared here, because the
        // achievements at closing are judged on a single harvest.
        w->HavestFarmProduct.clear();
        w->CurrentHavestCount = 0;
        if (w->operatePanel) w->operatePanel->SetFarmOperatePanel("点击成熟农作物以收获，体力消耗3点");
    });
}

void FarmPanel::BegginToWipeOutVegetable() {
    Weak<FarmPanel> w(this);
    StartTool(FarmOperationType::铲除, "铲除", "虽然于心不忍，但是有些长得不好的菜还是得放弃啊。", [w] {
        if (w && w->operatePanel) w->operatePanel->SetFarmOperatePanel("点击农作物以铲除，体力消耗3点");
    });
}

// One fade of the tools at a time: a fade-out still running when the tools come back (a picker
// closed at once) would hide them for good.
void FarmPanel::HideAllToolBtn() {
    if (!FarmToolBtns) return;
    FarmToolBtns->StopAllRoutines();
    FarmToolBtns->StartRoutine(FarmToolBtns->FadeOut(0.4f));
}

void FarmPanel::ShowAllToolBtn() {
    if (!FarmToolBtns) return;
    // A fade-out still running (a picker closed at once) would hide the buttons after this fade-in.
    FarmToolBtns->StopAllRoutines();
    FarmToolBtns->node()->SetActive(true);
    FarmToolBtns->StartRoutine(FarmToolBtns->FadeIn(0.4f));
}

// Puts the cells out only; the tools and IsOperating are left to the caller.
void FarmPanel::SelectModeEnd() {
    for (auto* cell : FarmVegetableDisplayList) cell->NagtiveThis();
}

void FarmPanel::CloseCurrentOperation() { StartRoutine(DoCloseCurrentOperation()); }

// IsOperating stays true until the last line, so neither a tool nor the growth ad can start while
// the tools are still fading in and the results are being paid.
Routine FarmPanel::DoCloseCurrentOperation() {
    Weak<FarmPanel> self(this);
    SelectModeEnd();
    // This fade runs on the panel's own animator and is not waited for; only the tools' fade below
    // holds up the rest.
    if (operatePanel && operatePanel->Animator) operatePanel->Animator->StartRoutine(operatePanel->Animator->FadeOut(0.3f));
    if (FarmToolBtns) {
        FarmToolBtns->StopAllRoutines();
        FarmToolBtns->node()->SetActive(true);
        co_await FarmToolBtns->FadeIn(0.5f);
    }
    // The farm may have been closed during the half second of the fade, so no member may be
    // touched before this check.
    if (!self) co_return;
    // A tool that was opened and closed without working a plot ends silently.
    if (IsOperated) {
        if (CurrentOperationType == FarmOperationType::收获) {
            // Both limits are inclusive: a harvest count of 15 earns the first achievement, 14
            // does not. The second looks at the number of entries in HavestFarmProduct.
            if (CurrentHavestCount >= 15) Achieve("丰收喜悦");
            if (HavestFarmProduct.size() >= 4) Achieve("五谷丰登");
        }
        for (const ClosingLines& c : kClosing) {
            if (c.type != CurrentOperationType) continue;
            // The range has to match the three lines held by each entry, indexes 0 to 2.
            const char* line = c.lines[Random::Global().Range(0, 3)];
            // For example, a harvest with an OperateCount of 6 gives 3 * 6 = 18 experience, while
            // the same count of watering gives 1 * 6 = 6.
            if (Player* p = Player::Instance.get()) p->GainPlayerPropertyExperience(PlayerPropertyType::农, c.perPlot * OperateCount, true);
            SayWithReward(line);
        }
    }
    IsOperating = false;
}

void FarmPanel::ShowComfirmPanel(std::function<void()> action) {
    if (!ComfirmPanel) return;
    ComfirmPanel->SetActive(true);
    if (ComfirmButton) {
        Weak<FarmPanel> w(this);
        // The button is shared by all plots, so its action is replaced at each question; adding to
        // it would wipe out plots asked about earlier as well.
        ComfirmButton->onClick.Set([w, action] {
            if (action) action();
            // Looked up again only now, because the action has just run and may have taken the
            // screen with it.
            if (w) w->CloseComfirmPanel();
        });
    }
}

void FarmPanel::CloseComfirmPanel() {
    if (ComfirmPanel) ComfirmPanel->SetActive(false);
}

void FarmPanel::LeaveFarm() {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->LeaveFarm();
}

void FarmPanel::ShowFarmAds() {
    // The redraw after the ad goes through SetFarmPanel, which would empty the lit cells and clear
    // IsOperating under a running tool.
    if (IsOperating) return;
    Weak<FarmPanel> w(this);
    ShowLeastRewardAd(AdsType::获得生长值, [w] {
        // The plants grow whether or not the screen is still there; the screen only redraws.
        if (FarmManager* farm = FarmManager::Instance.get()) farm->FastGrowAll();
        if (w) w->FarmAdsShown();
    });
}

void FarmPanel::FarmAdsShown() {
    SetFarmPanel();
    // Must follow SetFarmPanel, which may have just shown the button again from the game manager's
    // flag.
    if (FarmAdsBtn) FarmAdsBtn->SetActive(false);
}

// The cell shows the same plant object that the manager keeps, so both see its growth. Neither the
// seed's amount nor the action points are touched here; that is left to the caller.
void FarmPanel::SeedPlane(const Seed& seed, FarmVegetableDisplay& cell) {
    if (FarmManager* farm = FarmManager::Instance.get()) cell.SetVegetableDisplay(farm->SeedVegetable(seed, cell.PosNum));
}

// ---------------------------------------------------------------- template

namespace {
// Four rows of five give 20 plots. The locked rows below are tied to row indexes 2 and 3, so
// another number of rows needs more than a change here.
constexpr int kRows = 4, kPerRow = 5;
constexpr float kCellW = 230, kCellH = 170;

FarmVegetableDisplay* Cell(Node* row, FarmPanel* panel, int pos, int column) {
    Node* n = kit::SpriteBox(row, "FarmVegetableDisplay" + std::to_string(pos), "ArtsResources/Farm/Soil", Wood);
    // Offsets are counted from the middle column: with a pitch of 250, columns 0, 2 and 4 stand at
    // -500, 0 and 500.
    n->Place({0.5f, 0.5f}, {(column - 2) * (kCellW + 20), 0}, {kCellW, kCellH});
    auto* cell = n->AddComponent<FarmVegetableDisplay>();
    cell->PosNum = pos;
    cell->farmPanel = panel;
    Node* circle = kit::SpriteBox(n, "SelectCircle", "ArtsResources/Farm/SelectCircle", Brass);
    circle->Stretch(-8, -8, -8, -8);
    cell->SelectCircle = kit::Animated(circle);
    Node* plant = n->AddChild("FarmProduceImg");
    plant->Place({0.5f, 0}, {0, 20}, {170, 170}, {0.5f, 0});
    cell->FarmProduceImg = plant->AddComponent<Image>();
    Node* water = kit::SpriteBox(n, "Water", "ArtsResources/Farm/WaterMark", Color{0.3f, 0.5f, 0.9f, 1});
    water->Place({0, 1}, {8, -8}, {48, 48}, {0, 1});
    cell->Water = water;
    Node* fert = kit::SpriteBox(n, "Fetilize", "ArtsResources/Farm/FertilizeMark", Brick);
    fert->Place({1, 1}, {-8, -8}, {48, 48}, {1, 1});
    cell->Fetilize = fert;
    cell->AnimationPos = n->AddChild("AnimationPos");
    cell->AnimationPos->Place({0.5f, 0.5f}, {0, 60}, {10, 10});
    Weak<FarmVegetableDisplay> w(cell);
    n->AddComponent<Button>()->onClick.Add([w] {
        if (w) w->SelectThis();
    });
    // Comes after the cell's nodes and plot number are set, so the cell starts out as a bare plot
    // until SetFarmPanel gives it a plant.
    cell->SetEmpty();
    return cell;
}
}  // namespace

// The farm's picture: drawn by the template, asked for ahead of its opening.
constexpr const char* kFarmPicture = "ArtsResources/Farm/FarmBg";

std::vector<std::string> FarmPanel::OpeningPictures() { return {kFarmPicture}; }

Node* FarmPanel::Template(Node* parent) {
    Node* n = parent->AddChild("FarmPanel");
    n->Stretch();
    n->AddComponent<Image>(std::string(kFarmPicture), Color::White());
    auto* panel = n->AddComponent<FarmPanel>();
    Weak<FarmPanel> w(panel);

    Node* plot = n->AddChild("Plot");
    plot->Place({0.5f, 0.5f}, {-120, 40}, {kPerRow * (kCellW + 20), kRows * (kCellH + 24)});
    for (int r = 0; r < kRows; ++r) {
        Node* row = plot->AddChild("Line" + std::to_string(r + 1));
        // Half a cell plus half a gap puts the first row at -97; each further row is 194 lower, so
        // the fourth stands at -679 within the plot's height of 776.
        row->Place({0.5f, 1}, {0, -(kCellH / 2 + 12) - r * (kCellH + 24)}, {kPerRow * (kCellW + 20), kCellH});
        // Plots are numbered from 1, row by row: row index 2 and column index 3 give 2 * 5 + 3 + 1
        // = 14. Saved plants carry these numbers, so another kPerRow would move them to other
        // places.
        for (int c = 0; c < kPerRow; ++c) panel->FarmVegetableDisplayList.push_back(Cell(row, panel, r * kPerRow + c + 1, c));
        if (r >= 2) {
            // The lock hangs on the plot beside its row and not inside it, because SetFarmPanel
            // hides the row exactly when the lock has to be seen.
            Node* lock = kit::SpriteBox(plot, "Line" + std::to_string(r + 1) + "Lock", "ArtsResources/Farm/LockedRow", Dim);
            lock->Place({0.5f, 1}, {0, -(kCellH / 2 + 12) - r * (kCellH + 24)}, {kPerRow * (kCellW + 20), kCellH});
            kit::Line(lock, "Text", "修缮菜地后才能使用", 40, Cream, {0.5f, 0.5f}, {60, 0}, {800, 60}, TextAnchor::MiddleCenter);
            (r == 2 ? panel->Line3 : panel->Line4) = row;
            (r == 2 ? panel->Line3Lock : panel->Line4Lock) = lock;
        }
    }

    Node* tools = n->AddChild("FarmToolBtns");
    tools->Place({1, 0.5f}, {-40, 0}, {280, 760}, {1, 0.5f});
    panel->FarmToolBtns = kit::Animated(tools);
    struct Tool {
        const char* name;
        const char* caption;
        void (FarmPanel::*run)();
    };
    const Tool toolList[] = {{"SeedBtn", "播种", &FarmPanel::BegginToSeed},
                             {"WaterBtn", "浇水", &FarmPanel::BegginToWatering},
                             {"FertilizeBtn", "施肥", &FarmPanel::BegginToFertilizer},
                             {"HavestBtn", "收获铲除", &FarmPanel::SelectWipeOutOrHavest},
                             {"LeaveBtn", "离开", &FarmPanel::LeaveFarm}};
    int i = 0;
    for (const Tool& t : toolList) {
        // Copied out of the table, which is gone by the time the button is pressed.
        auto run = t.run;
        // The check stands in front of every button in this column, so leaving the farm is also
        // refused while a tool runs or a line is on the screen.
        Button* b = kit::MakeButton(tools, t.name, t.caption, {260, 110}, [w, run] {
            if (w && w->ToolsFree()) (w.get()->*run)();
        });
        // The buttons stand 150 apart, the first at -70 and the fifth at -670; with half a height
        // of 55 the last still ends inside the column's 760.
        b->node()->Place({0.5f, 1}, {0, -70.0f - 150 * i++}, {260, 110});
        if (t.run == &FarmPanel::LeaveFarm) PressedByBack(b);
    }

    // Does not pass through ToolsFree; ShowFarmAds makes its own, narrower check of IsOperating.
    Button* ads = kit::MakeButton(n, "FarmAdsBtn", "看视频催熟", {300, 100}, [w] {
        if (w) w->ShowFarmAds();
    });
    // Above the tools, clear of the watering can the picture draws in the bottom right corner.
    ads->node()->Place({1, 1}, {-30, -40}, {300, 100}, {1, 1});
    panel->FarmAdsBtn = ads->node();

    // The top bar stands aside over the farm: the points every tool is paid from show on a plate
    // in the corner.
    Node* points = ui::Box(n, "ActionPointsPlate", Color{Ink.r, Ink.g, Ink.b, 0.92f});
    points->Place({0, 1}, {30, -30}, {300, 76}, {0, 1});
    // The plate only shows a number, so it lets presses through to whatever lies under it.
    points->GetComponent<Image>()->SetRaycastTarget(false);
    DisplayLabel::ActionPointsLeft(points, 40, Cream)->node()->Stretch();

    Node* op = kit::SpriteBox(n, "FarmOperatePanel", "ArtsResources/Common/Panel", Paper);
    op->Place({0.5f, 0}, {-120, 10}, {1300, 170}, {0.5f, 0});  // below the last row of plots
    auto* operate = op->AddComponent<FarmOperatePanel>();
    operate->farmPanel = panel;
    operate->Animator = kit::Animated(op);
    // The good and its name on the left, the instruction and the hint from x 400, the button last:
    // the longest instruction keeps to one line.
    operate->Content = kit::Line(op, "Content", "", 36, Ink, {0, 0.5f}, {400, 20}, {640, 70});
    // With the pivot on the left edge, x 400 is where the text begins, not its middle.
    operate->Content->node()->SetPivot({0, 0.5f});
    Node* good = op->AddChild("ShowGood");
    good->Place({0, 0.5f}, {40, 0}, {320, 130}, {0, 0.5f});  // clear of the panel's top and bottom edges
    // Gets no handler here: SetFarmOperatePanel gives it one for sowing and clears it for the
    // other tools.
    good->AddComponent<Button>();
    Node* pic = good->AddChild("GoodImg");
    pic->Place({0, 0.5f}, {0, 0}, {130, 130}, {0, 0.5f});
    pic->AddComponent<Image>();
    // The name begins 140 into the cell, right of the 130 wide picture, and ends at 40 + 140 + 200
    // = 380 in the panel, short of the instruction at 400.
    kit::Line(good, "GoodName", "", 28, Ink, {0, 0.5f}, {140, 0}, {200, 60})->node()->SetPivot({0, 0.5f});
    operate->showGood = good;
    operate->ChangeSeedText = kit::Line(op, "ChangeSeedText", "点击左边的种子可以换一种", 30, Wood, {0, 0.5f}, {400, -45}, {640, 50})->node();
    operate->ChangeSeedText->SetPivot({0, 0.5f});
    Weak<FarmOperatePanel> wo(operate);
    operate->CloseBtn = PressedByBack(kit::MakeButton(op, "CloseBtn", "完成", {220, 100}, [wo] {
        if (wo) wo->CloseThis();
    }));
    // The button's left edge falls at 1300 - 40 - 220 = 1040, exactly where the instruction ends
    // (400 + 640). Widening either one makes them overlap.
    operate->CloseBtn->node()->Place({1, 0.5f}, {-40, 0}, {220, 100}, {1, 0.5f});
    panel->operatePanel = operate;
    // Stays hidden until SetFarmOperatePanel switches it on for a tool.
    op->SetActive(false);

    Node* confirm = n->AddChild("ComfirmPanel");
    confirm->Stretch();
    confirm->AddComponent<Image>(Dim);
    Node* card = kit::Card(confirm, "Card", "铲除作物", {900, 460});
    kit::Line(card, "Text", "真的要把这株作物铲掉吗？", 42, Ink, {0.5f, 0.5f}, {0, 20}, {760, 80}, TextAnchor::MiddleCenter);
    // Built without an action, since the plot in question is known only when ShowComfirmPanel is
    // called.
    panel->ComfirmButton = kit::MakeButton(card, "ComfirmButton", "铲除", {240, 100}, nullptr);
    panel->ComfirmButton->node()->Place({0.5f, 0}, {-160, 70}, {240, 100});
    Button* cancel = PressedByBack(kit::MakeButton(card, "CancelBtn", "算了", {240, 100}, [w] {
        if (w) w->CloseComfirmPanel();
    }));
    cancel->node()->Place({0.5f, 0}, {160, 70}, {240, 100});
    panel->ComfirmPanel = confirm;
    confirm->SetActive(false);
    return n;
}

}  // namespace game
