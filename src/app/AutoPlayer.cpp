#include "app/AutoPlayer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "app/AutoPlayerCareful.h"
#include "core/GameManager.h"
#include "core/GameSceanManager.h"
#include "core/MapPanel.h"
#include "core/PlaceIcon.h"
#include "core/TalkingIcon.h"
#include "core/VillageLink.h"
#include "app/MainHud.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "lessons/ClassOverPanel.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/CanvasLayers.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "services/TitleServices.h"
#include "core/GameScean.h"
#include "core/GameSceanManager.h"
#include "engine/Physics2D.h"
#include "goods/FarmPanel.h"
#include "goods/FishingPanel.h"
#include "village/RandomEventBtn.h"
#include "goods/InventoryManager.h"
#include "core/BlackCover.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "core/UIPanelManager.h"
#include "ui/TapReach.h"

using namespace eng;

namespace game {

namespace {

std::vector<std::string> Shuffled(std::vector<std::string> v, Random& rng) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(rng.Index(i))]);
    return v;
}

// A click-to-continue surface shows its prompt while it waits for the tap.
bool Waiting(eng::Node* screen, const char* prompt) {
    eng::Node* p = screen->FindInDescendants(prompt, true);
    return p && p->activeInHierarchy() && CanvasGroup::EffectiveAlpha(p) >= 0.99f;
}

// The main screen is the player's only while no dialogue or screen change runs.
bool MainScreenFree() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->started()) return false;  // the scene's start-up sets the screen up first
    if (DialogeManeger* d = DialogeManeger::Instance.get()) {
        if (d->isWorking) return false;
        // A villager's options are answered first (they take no tap while they fade in).
        if (d->WorldOptionBox && d->WorldOptionBox->activeInHierarchy()) return false;
        // So are the centre options (the lake's "go fishing?"), which also take no tap while they fade in.
        if (d->cernterOption && d->cernterOption->node()->activeInHierarchy()) return false;
    }
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui) return true;
    // The HUD fading in takes no tap yet: wait for all of it rather than take what is ready first.
    // (Stepped aside under a panel, it is not fading.)
    eng::Node* hud = CanvasLayers::Get(CanvasLayer::Hud);
    auto* aside = hud ? hud->GetComponent<CanvasGroup>() : nullptr;
    bool shown = !aside || aside->blocksRaycasts();
    if (shown && ui->NormalUI && ui->NormalUI->activeSelf() &&
        (CanvasGroup::EffectiveAlpha(ui->NormalUI) < 0.99f || !CanvasGroup::Interactable(ui->NormalUI)))
        return false;
    return !ui->ScreenChangeRunning();
}

// The morning's opening (the start-up, the day banner, the new class's introduction): the office
// waits for it to end, as 去教室 does.
bool OpeningRuns() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && !gm->IsStartUpDone()) return true;
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    return ui && ui->UIRoot && (ui->UIRoot->Find("ShowDayInformPanel") || ui->UIRoot->Find("ShowStudentAtBegginingPanel"));
}

// The places an outing can lead to (the chat corner of the office is reached only by a chat, the
// morning rooms only in the morning).
const std::vector<std::string> kOutings = {"操场", "办公室", "教室", "厨房", "田野", "印刷厂", "湖边", "山脚", "集市", "村口", "农家"};

// The school's rooms open off the playground; the map leads everywhere else.
bool OffThePlayground(const std::string& place) { return place == "办公室" || place == "教室" || place == "厨房"; }

}  // namespace

std::string AutoPlayer::MapGoal(const std::string& goal) { return OffThePlayground(goal) ? "操场" : goal; }

bool AutoPlayer::WorldTappable(eng::Node* n) {
    if (!n || !n->IsAlive() || !n->activeInHierarchy()) return false;
    auto* find = n->GetComponent<RandomEventBtn>();
    if (!n->GetComponent<TalkingIcon>() && !(find && find->IsShown())) return false;
    World::Layout();
    Rect r = n->ScreenRect();
    Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    if (centre.x < 0 || centre.y < 0 || centre.x >= Screen::width() || centre.y >= Screen::height()) return false;
    return !TapCovered(n);  // nothing of the HUD or a panel lies over it
}

std::vector<std::string> AutoPlayer::ThingsHere(Context& c) {
    GameScean* place = CurrentPlace();
    if (!place) return {};
    if (visit_.get() != place) {
        // A new visit: the outing that led here is done, and the seed picks what to look at.
        visit_ = place;
        visitTapped_.clear();
        visitPlan_.clear();
        places_.insert(place->PlaceName);
        if (!goals_.empty() && goals_.front() == place->PlaceName) goals_.erase(goals_.begin());
        std::vector<std::string> things;
        for (TalkingIcon* icon : place->node()->GetComponentsInChildren<TalkingIcon>(true))
            if (icon->talkingIconType != TalkingIconType::GoPlace && icon->node()->activeInHierarchy())
                things.push_back(icon->node()->name());
        for (auto& t : Shuffled(things, c.rng)) {
            bool never = !seen_.count(place->PlaceName + "/" + t);
            if (never || c.rng.Range(0, 3) == 0) visitPlan_.push_back(t);
        }
    }
    std::vector<std::string> out;
    // A letter waiting on the windowsill is read before anything else.
    if (VillageLink::UnreadLetters() > 0 && !visitTapped_.count("窗台的信")) out.push_back("@窗台的信");
    for (auto& t : ErrandThingsHere(place->PlaceName)) out.push_back(t);
    // Once its classes are secure the careful player picks up what lies about while its points
    // allow.
    const Player* p = Player::Instance.get();
    if (Hunting() && p && p->ActionPoint >= 25)
        for (RandomEventBtn* find : place->node()->GetComponentsInChildren<RandomEventBtn>(false))
            if (find->IsShown() && !visitTapped_.count(find->node()->name())) {
                findsHere_.insert(find->node()->name());
                out.push_back("@" + find->node()->name());
            }
    for (auto& t : visitPlan_)
        if (!visitTapped_.count(t)) out.push_back("@" + t);
    return out;
}

void AutoPlayer::PlanOutings(Context& c) {
    GameScean* here = CurrentPlace();
    std::string cur = here ? here->PlaceName : "";
    std::vector<std::string> fresh, again;
    for (auto& p : kOutings)
        if (p != cur) (places_.count(p) ? again : fresh).push_back(p);
    std::vector<std::string> roam = Shuffled(fresh, c.rng);
    for (auto& p : Shuffled(again, c.rng)) roam.push_back(p);
    roam.resize(static_cast<size_t>(c.rng.Range(1, 3)));
    // The day's errands lead (AutoPlayerVillage.cpp), then a place or two to look around.
    PlanErrands(c);
    goals_.clear();
    for (auto& p : ErrandPlaces())
        if (p != cur && (goals_.empty() || goals_.back() != p)) goals_.push_back(p);
    for (auto& p : roam)
        if (std::find(goals_.begin(), goals_.end(), p) == goals_.end()) goals_.push_back(p);
    mapByHud_ = c.rng.Range(0, 2) == 0;
}

std::string AutoPlayer::StepTowards(const std::string& goal, Random&) {
    GameScean* here = CurrentPlace();
    if (!here) return "";
    if (here->sceanType == GameSceanType::SchoolRoom) return "LeavePlaceBtn";  // out to the playground
    if (here->PlaceName == "操场" && OffThePlayground(goal)) return "@去" + goal;
    // Both open the map out here; the leave button steps aside while the free-time group shows.
    GameSceanManager* m = GameSceanManager::Instance.get();
    bool leaveShown = m && m->LeavePlaceBtn && Tappable(m->LeavePlaceBtn->node());
    return mapByHud_ || !leaveShown ? "MapBtn" : "LeavePlaceBtn";
}

bool AutoPlayer::Context::First(const std::string& key) { return !player.seen_.count(key); }
bool AutoPlayer::Context::FirstToday(const std::string& key) { return !player.seenToday_.count(key); }

const std::vector<AutoPlayer::Entry>& AutoPlayer::Policy() {
    using V = std::vector<std::string>;
    static const std::vector<Entry> table = {
        // The title and its panels.
        {"SimulatedAdPanel",
         [](Context& c) {
             auto* ad = c.screen->GetComponent<SimulatedAdPanel>();
             return ad && ad->completed() ? V{"AdCloseBtn"} : V{};
         }},
        {"UpdatePanel",
         [](Context& c) { return c.First("ToUpdate") ? V{"ToUpdate", "NextTime", "ContinueGameBtn"} : V{"NextTime", "ContinueGameBtn"}; }},
        {"InformationProtectPanel",
         [](Context& c) { return c.First("YinsiBtn") ? V{"ReturnBtn", "YinsiBtn"} : V{"ReturnBtn", "AcceptBtn"}; }},
        {"GameDataPanel", [](Context&) { return V{"CloseBtn"}; }},
        {"ExchangePanel",
         [](Context& c) {
             auto* panel = c.screen->GetComponent<ExchangePanel>();
             if (panel && panel->IsChecking) return V{};  // the answer first
             return c.FirstToday("ExchangeBtn") ? V{"ExchangeBtn", "CloseBtn"} : V{"CloseBtn"};
         }},
        {"GameRecommandPanel",
         [](Context& c) { return c.First("DownloadBtn") ? V{"DownloadBtn", "CloseBtn"} : V{"CloseBtn"}; }},
        {"LoadGamePanel",
         [](Context& c) {
             // Wait until the buttons have all come in (the last one differs by platform).
             auto shown = [&](const char* n) { return Tappable(c.screen->FindInDescendants(n, true)); };
             if (!shown("GameDataBtn") || (AdManager::CurrentPlatform() == PlatType::Android && !shown("GiftBtn")))
                 return V{};
             // A new game over a save asks first: the player means it.
             if (shown("NewGameConfirmBtn")) return V{"NewGameConfirmBtn"};
             V out;
             for (auto& b : Shuffled({"GameDataBtn", "ShowRecommandBtn", "GiftBtn"}, c.rng))
                 if (c.First(b)) out.push_back(b);
             out.push_back("PreviousSaveBtn");
             out.push_back("GameContinueBtn");
             out.push_back("NewGameBegginBtn");
             return out;
         }},
        // What lies over every screen: options, event boxes, dialogues, guides, the cover.
        {"CernterOption",
         [](Context& c) {
             // A find the careful player went to is taken.
             V out;
             if (c.player.findOffered_) {
                 c.player.findOffered_ = false;
                 out = {"Option1", "Option2"};
             } else {
                 out = Shuffled({"Option1", "Option2", "Option3"}, c.rng);
             }
             if (!c.player.Careful()) return out;
             // The careful player leaves a choice whose price it cannot pay.
             const Player* teacher = Player::Instance.get();
             std::erase_if(out, [&](const std::string& name) {
                 eng::Node* n = c.screen->FindInDescendants(name, true);
                 auto* o = n ? n->GetComponent<SingleCernterOption>() : nullptr;
                 return o && teacher && (o->ActionConsum > teacher->ActionPoint || o->MoneyConsum > teacher->Money);
             });
             return out;
         }},
        // ---- the villagers' option box: any of its options (one it cannot pay is refused and
        // another is tried; every list has one that costs nothing).
        {"WorldOptionsBox",
         [](Context& c) {
             // The careful player taps nothing more on a box it has answered while it fades out.
             if (c.player.careful_ && c.player.answeredAt_ >= 0 && c.player.frame_ - c.player.answeredAt_ < 40) return V{};
             V shuffled = Shuffled({"Option1", "Option2", "Option3"}, c.rng);
             if (!c.player.careful_) return shuffled;
             // The careful player leaves an option whose price tags ask for more than it has.
             V out;
             for (const std::string& name : shuffled)
                 if (!AutoPlayer::BeyondMeans(c.screen->FindInDescendants(name, true))) out.push_back(name);
             return out;
         }},
        // ----
        {"RewardAndEventBox", [](Context&) { return V{"ContinueBtn"}; }},
        {"DialougeBox", [](Context& c) { return Waiting(c.screen, "ClickerContinue") ? V{kSelf} : V{}; }},
        {"InductionPanel", [](Context& c) { return Waiting(c.screen, "ClickContinue") ? V{kSelf} : V{}; }},
        {"BlackCover",
         [](Context& c) {
             auto* cover = c.screen->GetComponent<BlackCover>();
             UIPanelManager* ui = UIPanelManager::Instantce.get();
             bool waiting = cover && cover->ClickContinue && cover->ClickContinue->activeInHierarchy() && ui &&
                            ui->ClickerContinueIsReady;
             return waiting ? V{kSelf} : V{};
         }},
        // The farm and the lake (their goods picker is the errands' row).
        {"FarmPanel",
         [](Context& c) {
             auto* farm = c.screen->GetComponent<FarmPanel>();
             if (!farm || !MainScreenFree()) return V{};
             if (farm->ComfirmPanel && farm->ComfirmPanel->activeInHierarchy()) return Shuffled({"ComfirmButton", "CancelBtn"}, c.rng);
             if (farm->IsOperating) {
                 // Every tap of a plot costs points: with too few left, the operation ends.
                 const Player* teacher = Player::Instance.get();
                 if (!teacher || teacher->ActionPoint < farm->TapCost()) return V{"CloseBtn"};
                 // The careful player stops sowing or feeding once the chosen seed or fertiliser is used up.
                 const bool spends = farm->CurrentOperationType == FarmOperationType::播种 || farm->CurrentOperationType == FarmOperationType::施肥;
                 if (c.player.Careful() && spends && !farm->ChosenGoodLeft()) return V{"CloseBtn"};
                 V out;
                 for (auto* cell : farm->FarmVegetableDisplayList)
                     if (cell->IsActive && cell->node()->activeInHierarchy()) out.push_back(cell->node()->name());
                 out = Shuffled(out, c.rng);
                 // Now and then the operation ends early; a wipe-out is one plot at most.
                 bool early = c.rng.Range(0, 6) == 0 || (farm->CurrentOperationType == FarmOperationType::铲除 && farm->OperateCount > 0);
                 out.insert(early ? out.begin() : out.end(), "CloseBtn");
                 return out;
             }
             bool ripe = false, dry = false, empty = false;
             for (auto* cell : farm->FarmVegetableDisplayList) {
                 if (!cell->node()->activeInHierarchy()) continue;
                 const FarmVegetable* p = cell->CurrentVegetable.get();
                 ripe = ripe || (p && p->growStat == GrowStat::成熟期);
                 dry = dry || (p && !p->isWatering);
                 empty = empty || !p;
             }
             InventoryManager* inv = InventoryManager::Instance.get();
             bool seeds = inv && !inv->GetOneTypeInventory(ConsumableType::种子).empty();
             V out;
             if (ripe && c.FirstToday("HavestBtn")) out.push_back("HavestBtn");
             if (dry && c.FirstToday("WaterBtn")) out.push_back("WaterBtn");
             if (empty && seeds && c.FirstToday("SeedBtn")) out.push_back("SeedBtn");
             // The careful player feeds the young plants once the teacher knows how.
             Player* farmer = Player::Instance.get();
             bool young = false;
             for (auto* cell : farm->FarmVegetableDisplayList)
                 if (const FarmVegetable* p = cell->node()->activeInHierarchy() ? cell->CurrentVegetable.get() : nullptr)
                     young = young || p->growStat == GrowStat::种子期;
             if (c.player.Careful() && young && farmer && farmer->buffValue.HasFeature("施肥") && inv &&
                 !inv->GetOneTypeInventory(ConsumableType::肥料).empty() && c.FirstToday("FertilizeBtn"))
                 out.push_back("FertilizeBtn");
             if (c.FirstToday("FarmAdsBtn")) out.push_back("FarmAdsBtn");
             out.push_back("LeaveBtn");
             return out;
         }},
        {"BeforeFishing",
         [](Context& c) {
             // The careful player casts when the bar stands full; the other whenever. Once the
             // line is in the water there is nothing to cast.
             auto* cast = c.screen->GetComponent<BeforeFishing>();
             if (cast && cast->WaitingForTheBite) return V{};
             if (c.player.Careful()) return cast && cast->StrengthBar && cast->StrengthBar->N == 20 ? V{"StrengthBar"} : V{};
             return c.rng.Range(0, 4) == 0 ? V{"StrengthBar"} : V{};
         }},
        {"GetFishPanel",
         [](Context& c) {
             auto* view = c.screen->GetComponent<GetFishPanel>();
             if (!view || !view->IsReady || view->Stop || !view->fishHook || !view->fishSwim) return V{};
             float gap = view->fishHook->pos.x - view->fishSwim->pos.x;
             bool near = gap > -30 && gap < 30;  // drop the hook when the fish comes by, or when time runs out
             return near || view->TimeLeft <= 0 ? V{kSelf} : V{};
         }},
        {"ShowFishPanel", [](Context&) { return V{"ShowAdsBtn", "ContinueBtn"}; }},
        // The day panels and the teacher's panels.
        {"DayEndPanel",
         [](Context& c) {
             if (c.FirstToday("CancelBtn") && c.rng.Range(0, 4) == 0) return V{"CancelBtn"};
             return V{"YesBtn"};
         }},
        {"EveryearRewardPanel", [](Context&) { return V{"CloseBtn"}; }},
        {"SkillPanel",
         [](Context& c) { return c.FirstToday("InventoryButton") ? V{"InventoryButton", "CloseBtn"} : V{"CloseBtn"}; }},
        // ---- the village: the notice board is read to its last notice, then closed (a find's
        // prompt is the centre option box above) ----
        {"NotePanel", [](Context&) { return V{"NextOneBtn", "CloseBtn"}; }},
        // ---- end of the village ----
        // The goods screens: a look at the teacher's other goods once a day, then away.
        {"MyInventoryPanel",
         [](Context& c) {
             if (c.player.Careful()) return careful::Snacks(c);
             return c.FirstToday("OtherGoodButton") ? V{"OtherGoodButton", "CloseBtn"} : V{"CloseBtn"};
         }},
        // The goods picker: the paper of a small exam is chosen (lessons); the others are the
        // errands' row's (seeds, fertiliser, bait).
        {"SelectOneTypeGoodPanel",
         [](Context& c) {
             auto* picker = c.screen->GetComponent<SelectOneTypeGoodPanel>();
             if (!picker || !picker->PanelTitle || picker->PanelTitle->text() != "选择试卷") return V{};
             return picker->CurrentSelect ? V{"ComfirmBtn", "CloseBtn"} : V{"ShowGood", "CloseBtn"};
         }},
        {"InventoryPanel", [](Context&) { return V{"CloseBtn"}; }},
        {"CanteenPanelDisplay", [](Context&) { return V{"CloseBtn"}; }},
        {"MakePopCornPanel", [](Context&) { return V{"CloseBtn"}; }},
        {"RepairSchoolPanel", [](Context& c) { return c.player.Careful() ? careful::Repairs(c) : V{"CloseBtn"}; }},
        // ---- The lesson board: the period count, the popcorn, the small exam's start, one of the
        // options, a tap on the board when it waits, and the bell's window. (lessons)
        {"ClassEventDisplayBoard", 3,
         [](Context& c) {
             if (c.player.Careful()) return careful::LessonBoard(c);
             auto* b = c.screen->GetComponent<ClassEventDisplayBoard>();
             V v = Shuffled({"Course4", "Course6", "Course8"}, c.rng);
             for (const char* n : {"Give", "Keep", "BegginExamBtn"}) v.push_back(n);
             for (auto& o : Shuffled({"Option1", "Option2"}, c.rng)) v.push_back(o);
             v.push_back("Btn");
             if (b && b->WaitingForClick()) v.push_back(kSelf);
             return v;
         }},
        {"ClassOverPanel",
         [](Context& c) {
             auto* p = c.screen->GetComponent<ClassOverPanel>();
             return p && p->ClickerContinueIsReady ? V{kSelf} : V{};
         }},
        {"CourseUpgrade", [](Context&) { return V{"CloseBtn"}; }},
        // ---- end of the lesson board's rows
        // The school day's screens, and every panel that is still its least form.
        {"PassOnPanel", [](Context&) { return V{"NextBtn"}; }},
        {"LeastPanel", [](Context&) { return V{"CloseBtn"}; }},
        // The places in free time: the plot's icon on the playground, the lake's icon at the lake,
        // once a day each.
        {"GameSceanManager",
         [](Context& c) {
             MainHud::State st = MainHud::CurrentState();
             if (!MainScreenFree() || (st != MainHud::State::FreeTime && st != MainHud::State::Holiday)) return V{};
             auto* places = c.screen->GetComponent<GameSceanManager>();
             GameScean* here = places ? places->CurrentGameScean.get() : nullptr;
             if (!here) return V{};
             if (here->PlaceName == "操场" && c.FirstToday("菜地")) return V{"菜地"};
             if (here->PlaceName == "湖边" && c.FirstToday("钓鱼")) {
                 // The careful player goes out on the lake only with the points for the trip.
                 const Player* teacher = Player::Instance.get();
                 if (c.player.Careful() && (!teacher || teacher->ActionPoint < UIPanelManager::kFishingTripCost)) return V{};
                 return V{"钓鱼"};
             }
             return V{};
         }},
        // The village map: the destination of the day's next outing, then 出发; without a
        // destination, or without the action points for the trip, the map is closed and the outing
        // given up.
        {"MapPanel",
         [](Context& c) {
             auto* map = c.screen->GetComponent<MapPanel>();
             AutoPlayer& pl = c.player;
             if (!map || pl.mapSent_) return V{};
             std::string goal = pl.goals_.empty() ? "" : MapGoal(pl.goals_.front());
             if (goal.empty()) return V{"CloseBtn"};
             GameScean* here = CurrentPlace();
             if (pl.careful_ && here && here->PlaceName == goal) {
                 // An outing left for its cost can bring the next one to where the teacher stands.
                 pl.goals_.erase(pl.goals_.begin());
                 return V{};
             }
             PlaceIcon* chosen = map->CurrentSelectPlaceIcon.get();
             if (!chosen || chosen->TargetPlaceName != goal) {
                 // The icons take no tap while they fade in: wait for the goal's rather than close the map.
                 for (auto& w : map->PlaceIconList)
                     if (PlaceIcon* i = w.get(); i && i->TargetPlaceName == goal && i->node()->activeInHierarchy() &&
                                                 (CanvasGroup::EffectiveAlpha(i->node()) < 0.99f || !CanvasGroup::Interactable(i->node())))
                         return V{};
                 return V{goal, "CloseBtn"};
             }
             Player* p = Player::Instance.get();
             if (p && pl.careful_ && p->ActionPoint < map->ActionPointConsum + pl.ErrandCostAt(pl.goals_.front())) {
                 // The careful player plans its trips by their cost: a trip it cannot pay for
                 // together with what it goes for is left, and the next outing is looked at.
                 pl.goals_.erase(pl.goals_.begin());
                 return pl.goals_.empty() ? V{"CloseBtn"} : V{};
             }
             if (!p || p->ActionPoint < map->ActionPointConsum) {
                 pl.goals_.clear();
                 return V{"CloseBtn"};
             }
             return V{"GoThere"};
         }},
        // The main screen: a few of the HUD's panels and of the place's things (chosen by the seed,
        // different every day), outings to other places, then the way on: to class from the
        // morning office, the end of the day in free time.
        {"MainHud", 1,
         [](Context& c) {
             if (!MainScreenFree()) return V{};
             AutoPlayer& pl = c.player;
             switch (MainHud::CurrentState()) {
                 case MainHud::State::School: return V{};
                 case MainHud::State::OfficeMorning: {
                     if (OpeningRuns()) return V{};
                     if (c.FirstToday("morning-plan")) {
                         pl.seenToday_.insert("morning-plan");
                         pl.morningPlan_.clear();
                         for (auto& b : Shuffled({"StudentInfoBtn", "SkillBtn", "InventoryBtn"}, c.rng))
                             if (c.rng.Range(0, 3) == 0) pl.morningPlan_.push_back(b);
                     }
                     V out = pl.ThingsHere(c);
                     for (auto& b : pl.morningPlan_)
                         if (c.FirstToday(b)) out.push_back(b);
                     out.push_back("LeavePlaceBtn");
                     return out;
                 }
                 case MainHud::State::FreeTime:
                 case MainHud::State::Holiday: {
                     if (c.FirstToday("free-plan")) {
                         pl.seenToday_.insert("free-plan");
                         V all = Shuffled({"InventoryBtn", "StudentInfoBtn", "SkillBtn", "SettingBtn", "AchivementBtn"}, c.rng);
                         all.resize(static_cast<size_t>(c.rng.Range(0, 3)));
                         pl.freePlan_ = all;
                         pl.PlanOutings(c);
                     }
                     V out = HomeVisitTaps(c);  // a holiday's home visits come first
                     // The careful player eats a snack when the points run low.
                     Player* low = Player::Instance.get();
                     if (pl.careful_ && low && low->ActionPoint < careful::kLowPoints && careful::SnacksHeld() > 0 &&
                         c.FirstToday("snack-break")) {
                         pl.seenToday_.insert("snack-break");
                         out.insert(out.begin(), "InventoryBtn");
                     }
                     for (auto& t : pl.ThingsHere(c)) out.push_back(t);
                     for (auto& b : pl.freePlan_)
                         if (c.FirstToday(b)) out.push_back(b);
                     if (c.FirstToday("ActionPointAdsBtn")) out.push_back("ActionPointAdsBtn");
                     // The careful player goes on with errands while the day's points last.
                     Player* teacher = Player::Instance.get();
                     if (pl.careful_ && pl.goals_.empty() && pl.replans_ < 2 && teacher && teacher->ActionPoint > 20) {
                         ++pl.replans_;
                         pl.PlanOutings(c);
                     }
                     if (!pl.goals_.empty()) {
                         std::string step = pl.StepTowards(pl.goals_.front(), c.rng);
                         if (!step.empty()) out.push_back(step);
                     }
                     out.push_back("EndDayBtn");
                     return out;
                 }
             }
             return V{};
         }},
    };
    // The new class and the morning classroom come after every row above (AutoPlayerMorning.cpp).
    static const std::vector<Entry> withMorning = [] {
        std::vector<Entry> all = table;
        // The errands' rows go in front of the villagers' option box and the screens below it.
        std::vector<Entry> errands = VillageEntries();
        auto at = std::find_if(all.begin(), all.end(), [](const Entry& e) { return std::string(e.screen) == "WorldOptionsBox"; });
        all.insert(at, errands.begin(), errands.end());
        for (Entry& e : MorningEntries()) all.push_back(std::move(e));
        for (Entry& e : AchievementEntries()) all.push_back(std::move(e));
        for (Entry& e : CardEntries()) all.push_back(std::move(e));
        for (Entry& e : VisitsEntries()) all.push_back(std::move(e));
        for (Entry& e : LessonEntries()) all.push_back(std::move(e));
        for (Entry& e : ExamsEntries()) all.push_back(std::move(e));
        for (Entry& e : AfterClassEntries()) all.push_back(std::move(e));
        for (Entry& e : LettersEntries()) all.push_back(std::move(e));
        return all;
    }();
    return withMorning;
}

GameScean* AutoPlayer::CurrentPlace() {
    GameSceanManager* m = GameSceanManager::Instance.get();
    return m ? m->CurrentGameScean.get() : nullptr;
}

}  // namespace game
