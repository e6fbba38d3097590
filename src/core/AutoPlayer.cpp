/*
 * Plays the game by itself for a number of days through taps on its screens and returns a line of
 * figures for each day. On each pass of Play, Scan walks the live node tree for the screens named
 * in Policy, the table is tried from top to bottom, and the first screen that offers a usable
 * target gets one tap before the app steps a frame. The choices draw on the random generator and
 * on two sets of tapped names, one for the run and one for the current day, which Play keeps up to
 * date.
 */
#include "core/AutoPlayer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "core/GameManager.h"
#include "core/MainHud.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "lessons/ClassOverPanel.h"
#include "core/Player.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "services/TitleServices.h"
#include "ui/BlackCover.h"
#include "ui/DialogeManeger.h"
#include "ui/UIPanelManager.h"

using namespace eng;

namespace game {

namespace {
// "*" stands for the screen itself, tapped anywhere on it (a click-to-continue surface).
const std::string kSelf = "*";

// Swaps from the end: of three names, slot 2 gets one of 0 to 2, then slot 1 one of 0 to 1. An
// empty list or a single name uses no random number.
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
    if (DialogeManeger* d = DialogeManeger::Instance.get())
        if (d->isWorking) return false;
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    return !ui || !ui->ScreenChangeRunning();
}

// Class names shown by their node's name: the stand-ins of screens not built yet.
bool NamedByNode(const std::string& cls) { return cls == "LeastPanel" || cls == "PassOnPanel"; }
}  // namespace

// Keys are mostly node names and not tied to a screen: a CloseBtn tapped on one panel counts as
// seen on all of them. seen_ is kept across days, seenToday_ until the day changes.
bool AutoPlayer::Context::First(const std::string& key) { return !player.seen_.count(key); }
bool AutoPlayer::Context::FirstToday(const std::string& key) { return !player.seenToday_.count(key); }

// A row whose list is empty, or has nothing that can be tapped, gives way to the next row, and
// each list is itself in order of preference. A row with a number looks for its names from that
// many parents above the screen's node, to reach buttons outside it. The functions run again on
// each pass that gets to their row, so a random choice that must last has to be stored.
const std::vector<AutoPlayer::Entry>& AutoPlayer::Policy() {
    using V = std::vector<std::string>;
    static const std::vector<Entry> table = {
        // The title and its panels.
        {"SimulatedAdPanel",
         [](Context& c) {
             auto* ad = c.screen->GetComponent<SimulatedAdPanel>();
             return ad && ad->completed() ? V{"AdCloseBtn"} : V{};
         }},
        {"UpdatePanel", [](Context& c) { return c.First("ToUpdate") ? V{"ToUpdate", "NextTime"} : V{"NextTime"}; }},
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
             V out;
             // Each side button is tapped once in the run at most, in random order. When all have
             // been seen only the last two names remain, and continuing is preferred to a new
             // game.
             for (auto& b : Shuffled({"GameDataBtn", "ShowRecommandBtn", "GiftBtn"}, c.rng))
                 if (c.First(b)) out.push_back(b);
             out.push_back("GameContinueBtn");
             out.push_back("NewGameBegginBtn");
             return out;
         }},
        // What lies over every screen: options, event boxes, dialogues, guides, the cover.
        {"CernterOption", [](Context& c) { return Shuffled({"Option1", "Option2", "Option3"}, c.rng); }},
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
        // The day panels and the teacher's panels.
        {"DayEndPanel",
         [](Context& c) {
             // Tapping CancelBtn puts it into seenToday_, so the end of the day is put off at most
             // once a day.
             if (c.FirstToday("CancelBtn") && c.rng.Range(0, 4) == 0) return V{"CancelBtn"};
             return V{"YesBtn"};
         }},
        {"EveryearRewardPanel", [](Context&) { return V{"CloseBtn"}; }},
        {"SkillPanel",
         [](Context& c) { return c.FirstToday("InventoryButton") ? V{"InventoryButton", "CloseBtn"} : V{"CloseBtn"}; }},
        // The travel map: a look, then closed (the day's way on is the HUD's).
        {"MapPanel", [](Context&) { return V{"CloseBtn"}; }},
        // The goods screens: a look at the teacher's other goods once a day, then away.
        {"MyInventoryPanel",
         [](Context& c) { return c.FirstToday("OtherGoodButton") ? V{"OtherGoodButton", "CloseBtn"} : V{"CloseBtn"}; }},
        {"SelectOneTypeGoodPanel", [](Context&) { return V{"CloseBtn"}; }},
        {"InventoryPanel", [](Context&) { return V{"CloseBtn"}; }},
        {"CanteenPanelDisplay", [](Context&) { return V{"CloseBtn"}; }},
        {"MakePopCornPanel", [](Context&) { return V{"CloseBtn"}; }},
        {"RepairSchoolPanel", [](Context&) { return V{"CloseBtn"}; }},
        // ---- The lesson board: the period count, the popcorn, the small exam's start, one of the
        // options, a tap on the board when it waits, and the bell's window. (lessons)
        {"ClassEventDisplayBoard", 2,
         [](Context& c) {
             auto* b = c.screen->GetComponent<ClassEventDisplayBoard>();
             V v = Shuffled({"Course4", "Course6", "Course8"}, c.rng);
             for (const char* n : {"Give", "Keep", "BegginExamBtn"}) v.push_back(n);
             for (auto& o : Shuffled({"Option1", "Option2"}, c.rng)) v.push_back(o);
             v.push_back("Btn");
             // The board itself goes last: Play accepts it whenever it is visible, without a hit
             // test, so placed earlier it would win over the buttons.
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
        // The main screen: a few of the HUD's panels (chosen by the seed, different every day), then
        // the way on: to class in the morning office, the end of the day in free time.
        {"MainHud", 1,
         [](Context& c) {
             if (!MainScreenFree()) return V{};
             switch (MainHud::CurrentState()) {
                 case MainHud::State::School: return V{};
                 case MainHud::State::OfficeMorning: {
                     V out;
                     // The plan is drawn once and kept, because this function runs again pass
                     // after pass and fresh draws would in time open more panels than intended.
                     // The key stands in seenToday_ beside the button names, so clearing that set
                     // at the day change is enough to bring a new plan.
                     if (c.FirstToday("morning-plan")) {
                         c.player.seenToday_.insert("morning-plan");
                         c.player.morningPlan_.clear();
                         for (auto& b : Shuffled({"StudentInfoBtn", "SkillBtn", "InventoryBtn"}, c.rng))
                             if (c.rng.Range(0, 3) == 0) c.player.morningPlan_.push_back(b);
                     }
                     for (auto& b : c.player.morningPlan_)
                         if (c.FirstToday(b)) out.push_back(b);
                     out.push_back("GoToClassBtn");
                     return out;
                 }
                 case MainHud::State::FreeTime:
                 case MainHud::State::Holiday: {
                     if (c.FirstToday("free-plan")) {
                         c.player.seenToday_.insert("free-plan");
                         V all = Shuffled({"MapBtn", "InventoryBtn", "StudentInfoBtn", "SkillBtn", "SettingBtn"}, c.rng);
                         // The shuffled names are cut to a few. One already tapped in the morning
                         // is still in seenToday_, so the loop below passes over it and the same
                         // panel is not opened twice in a day.
                         all.resize(static_cast<size_t>(c.rng.Range(1, 4)));
                         c.player.freePlan_ = all;
                     }
                     V out;
                     for (auto& b : c.player.freePlan_)
                         if (c.FirstToday(b)) out.push_back(b);
                     out.push_back("EndDayBtn");
                     return out;
                 }
             }
             return V{};
         }},
    };
    return table;
}

// Gives the class name without its namespace, game::MainHud as MainHud, to match the names in the
// table. The result is cached by type because Scan asks again on every pass. A name that cannot be
// demangled is used as it is.
std::string AutoPlayer::ClassName(const void*, const std::type_info& type) {
    static std::unordered_map<std::type_index, std::string> cache;
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : type.name();
    std::free(d);
    size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    cache.emplace(type, name);
    return name;
}

// Asks whether a touch on the middle of the node would land on it or on something inside it. A
// panel that takes the touch at that point makes this false, so covered buttons are left alone
// without the table having to know what lies over what.
bool AutoPlayer::Tappable(eng::Node* n) {
    if (!n || !n->IsAlive() || !n->activeInHierarchy()) return false;
    if (CanvasGroup::EffectiveAlpha(n) < 0.05f || !CanvasGroup::Interactable(n)) return false;
    if (auto* b = n->GetComponent<Button>())
        if (!b->IsInteractable()) return false;
    // The layout is brought up to date first, so that the rectangle and the hit test work on
    // current positions.
    World::Layout();
    Rect r = n->ScreenRect();
    eng::Node* hit = World::HitTestUI({r.x + r.w / 2, r.y + r.h / 2});
    return hit && (hit == n || hit->IsChildOf(n));
}

void AutoPlayer::Scan() {
    screens_.clear();
    std::set<std::string> names;
    for (const Entry& e : Policy()) names.insert(e.screen);
    std::set<std::string> open;
    std::vector<eng::Node*> stack;
    for (eng::Node* r : World::Roots()) stack.push_back(r);
    // Depth first in tree order (children pushed in reverse).
    while (!stack.empty()) {
        eng::Node* n = stack.back();
        stack.pop_back();
        if (!n->IsAlive() || !n->activeSelf()) continue;
        for (auto& c : n->components()) {
            if (!c->isBehaviour() || !c->IsAlive()) continue;
            std::string cls = ClassName(c.get(), typeid(*c));
            if (!names.count(cls)) continue;
            screens_.emplace(cls, n);
            open.insert(NamedByNode(cls) ? n->name() : cls);
        }
        for (size_t i = n->childCount(); i-- > 0;) stack.push_back(n->child(i));
    }
    // Only what was not open at the previous scan is written, so a panel that stays open gives a
    // single trace line.
    for (const std::string& p : open)
        if (!openPanels_.count(p)) trace_.push_back("panel " + p);
    openPanels_ = std::move(open);
}

bool AutoPlayer::TapNode(eng::Node* n) {
    Rect r = n->ScreenRect();
    trace_.push_back("tap " + n->name());
    // The rectangle is in screen coordinates and Tap takes a canvas point, hence the conversion.
    app_.Tap(Canvas::ScreenToCanvasPoint({r.x + r.w / 2, r.y + r.h / 2}));
    return true;
}

// Fields are separated by tabs: the day, its part, three figures of the player, then one field for
// each student. Null entries in the student list are skipped.
std::string AutoPlayer::DayLine() const {
    GameManager* gm = GameManager::Instance.get();
    Player* p = Player::Instance.get();
    if (!gm || !p) return "no game";
    std::string line = gm->Timer.GetDisplayDayStr() + "\t" + std::string(EnumName(gm->Timer.GetCurrentDayTimeProcess())) +
                       "\t资金 " + std::to_string(p->Money) + "\t体力 " + std::to_string(p->ActionPoint) + "\t名声 " +
                       std::to_string(p->Fame);
    for (auto& s : gm->StudentList)
        if (s)
            line += "\t" + s->StudentName + " 知识 " + FormatGeneral(s->studentValue.知识) + " 心情 " +
                    FormatGeneral(s->studentValue.心情);
    return line;
}

AutoPlayer::Result AutoPlayer::Play(int64_t days) {
    Result result;
    // The budget covers the whole run: 3 days allow 20000 + 90000 = 110000 frames. A screen the
    // table cannot get past thus ends in an error that names the open panels instead of an endless
    // loop, and the lines logged so far are still returned.
    const int64_t budget = 20000 + days * 30000;
    int lastDay = -1;
    std::string pending;  // the line of the day whose end was confirmed, written once the night came
    int64_t frames = 0;
    while (static_cast<int64_t>(result.log.size()) < days) {
        if (frames > budget || app_.quitRequested()) {
            std::string open;
            for (auto& p : openPanels_) open += " " + p;
            result.error = frames > budget ? "no way on after " + std::to_string(frames) + " frames; open:" + open : "the game quit";
            break;
        }
        Scan();
        if (GameManager* gm = GameManager::Instance.get()) {
            int today = gm->Timer.AbsoluteDay;
            // lastDay starts at -1 so that the first day seen is not taken for a change. A change
            // without a confirmed day end logs nothing but still clears the day's set.
            if (lastDay >= 0 && today != lastDay) {
                if (!pending.empty()) result.log.push_back(pending);
                pending.clear();
                seenToday_.clear();
                day_ = static_cast<int>(result.log.size());
            }
            lastDay = today;
        }
        bool tapped = false;
        for (const Entry& e : Policy()) {
            auto it = screens_.find(e.screen);
            if (it == screens_.end()) continue;
            Context c{*this, it->second, rng_, day_};
            eng::Node* scope = it->second;
            for (int up = 0; up < e.scopeUp && scope->parent(); ++up) scope = scope->parent();
            for (const std::string& name : e.choose(c)) {
                eng::Node* target = name == kSelf ? it->second : scope->FindInDescendants(name, true);
                if (!target) continue;
                bool ok = name == kSelf ? target->activeInHierarchy() && CanvasGroup::EffectiveAlpha(target) > 0.05f
                                        : Tappable(target);
                if (!ok) continue;
                // The figures are taken before the tap, while the day still stands as it was
                // played. They reach the log only once the day number has moved, and a later
                // confirmation replaces the waiting line.
                if (std::string(e.screen) == "DayEndPanel" && name == "YesBtn") pending = DayLine();
                std::string key = name == kSelf ? std::string(e.screen) : name;
                seen_.insert(key);
                seenToday_.insert(key);
                TapNode(target);
                frames += 2;
                tapped = true;
                break;
            }
            // One tap a pass: it may open or close screens, and then the nodes in screens_ are out
            // of date until the next Scan.
            if (tapped) break;
        }
        app_.Step(1);
        ++frames;
    }
    result.ok = result.error.empty();
    result.trace = std::move(trace_);
    return result;
}

}  // namespace game
