// The seeded player's driver: what is open and tappable on screen, the tap itself, the day's log
// line, and the loop that plays the days by the policy table.
#include "app/AutoPlayer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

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
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "services/TitleServices.h"
#include "core/GameScean.h"
#include "core/GameSceanManager.h"
#include "engine/Physics2D.h"
#include "goods/FarmPanel.h"
#include "goods/FishingPanel.h"
#include "goods/InventoryManager.h"
#include "core/BlackCover.h"
#include "core/ClassEventManager.h"
#include "village/Character.h"
#include "village/CharacterManager.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "core/UIPanelManager.h"
#include "ui/TapReach.h"

using namespace eng;

namespace game {

namespace {
// Class names shown by their node's name: the stand-ins of screens not built yet.
bool NamedByNode(const std::string& cls) { return cls == "LeastPanel" || cls == "PassOnPanel" || cls == "WorldOptionsBox"; }
}  // namespace

// Strips everything up to the last "::", so game::AfterClass becomes AfterClass, the form in which
// the policy table names its screens. Results are cached per type, and if demangling fails the raw
// type name is used instead.
std::string AutoPlayer::ClassName(const void*, const std::type_info& type) {
    static std::unordered_map<std::type_index, std::string> cache;
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : type.name();
    // The demangler allocates its result with malloc, so it is released with free; after a failure
    // d is null, which free accepts.
    std::free(d);
    size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    cache.emplace(type, name);
    return name;
}

bool AutoPlayer::Tappable(eng::Node* n) { return TapReaches(n); }

// The screen a component's class is, as the policy names it; null for a class the policy does
// not name. The answer for a class never changes, so it is looked up once per class.
const std::set<std::string>& AutoPlayer::ScreenNames() {
    // Built once from the policy table and not changed afterwards. The addresses of its strings
    // therefore stay valid for the whole run, and ScreenOf, Scan and Play rely on this when they
    // pass and compare pointers instead of text.
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        for (const Entry& e : Policy()) out.insert(e.screen);
        return out;
    }();
    return names;
}

// The null answer is cached too, so a component class without a policy row costs one hash lookup
// per scan after its first.
const std::string* AutoPlayer::ScreenOf(const std::type_info& type) {
    const std::set<std::string>& names = ScreenNames();
    static std::unordered_map<const std::type_info*, const std::string*> known;
    auto it = known.find(&type);
    if (it != known.end()) return it->second;
    auto found = names.find(ClassName(nullptr, type));
    const std::string* screen = found == names.end() ? nullptr : &*found;
    known.emplace(&type, screen);
    return screen;
}

// Rebuilds the picture of the open screens from the live node tree. Play calls it before choosing
// a tap, because a tap or a frame may have opened, closed or destroyed nodes.
void AutoPlayer::Scan() {
    screens_.clear();
    found_.clear();
    std::set<std::string> open;
    std::vector<eng::Node*> stack;
    // The roots go on in forward order and come off the back, so the last root is walked first;
    // its screens win over those of the same class under earlier roots.
    for (eng::Node* r : World::Roots()) stack.push_back(r);
    // Depth first in tree order (children pushed in reverse).
    while (!stack.empty()) {
        eng::Node* n = stack.back();
        stack.pop_back();
        // Skipping the node here also skips its whole subtree. That is why activeSelf is enough: a
        // node under an inactive parent is not reached.
        if (!n->IsAlive() || !n->activeSelf()) continue;
        for (auto& c : n->components()) {
            if (!c->isBehaviour() || !c->IsAlive()) continue;
            const std::string* cls = ScreenOf(typeid(*c));
            if (!cls) continue;
            // The first node found for a class is kept and later ones are ignored, so found_ holds
            // at most one node per class.
            if (screens_.emplace(*cls, n).second) found_.emplace_back(cls, n);
            open.insert(NamedByNode(*cls) ? n->name() : *cls);
        }
        for (size_t i = n->childCount(); i-- > 0;) stack.push_back(n->child(i));
    }
    // Compared with the previous scan's set, so a panel is traced when it opens and not again on
    // each frame it stays open.
    for (const std::string& p : open)
        if (!openPanels_.count(p)) trace_.push_back("panel " + p);
    // The flag set by tapping GoThere lasts until a scan finds the map closed.
    if (!open.count("MapPanel")) mapSent_ = false;
    openPanels_ = std::move(open);
}

// Taps the middle of the node's rectangle, converted from screen to canvas coordinates. It makes
// no check of its own; the caller must already have found the node tappable.
bool AutoPlayer::TapNode(eng::Node* n) {
    Rect r = n->ScreenRect();
    trace_.push_back("tap " + n->name());
    app_.Tap(Canvas::ScreenToCanvasPoint({r.x + r.w / 2, r.y + r.h / 2}));
    return true;
}

// One tab-separated line of the state at the moment of the call, so Play has to take it before the
// tap that ends the day.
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
    // Each subject's stage and its progress in it, the goods in stock, and each favourite villager's favour.
    if (const ClassEventManager* e = ClassEventManager::Instance.get())
        for (const std::shared_ptr<Course>& c : {e->CurrentYuwenCourse, e->CurrentShuxueCourse, e->CurrentYinyuCourse})
            if (c)
                line += "\t" + std::string(EnumName(c->courseType)) + " 阶段 " + std::to_string(c->CourseLevel) + " 进度 " +
                        std::to_string(c->TeachProcess);
    if (const InventoryManager* inv = InventoryManager::Instance.get()) {
        int64_t count = 0;
        for (const auto& entry : inv->MyInventoryList)
            if (entry) count += entry->Amout;
        line += "\t库存 " + std::to_string(count);
    }
    if (const CharacterManager* villagers = CharacterManager::Instance.get())
        for (const auto& c : villagers->CharacterList)
            if (c && c->IsFavorite) line += "\t" + c->GetCharacterName() + " 好感 " + std::to_string(c->GetRelationship());
    return line;
}

// Each pass scans, notices a change of day, makes at most one tap and steps one frame. It ends
// when the log holds the requested number of day lines, or with an error when the frames run out
// or the game quits.
AutoPlayer::Result AutoPlayer::Play(int64_t days) {
    Result result;
    // The budget covers the whole run, not each day: for 2 days it is 20000 + 2 * 45000 = 110000
    // frames, and a slow day may use what quick ones left.
    const int64_t budget = 20000 + days * 45000;  // an exam day or the graduation takes longer than a school day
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
            // lastDay is -1 until a game has been seen, so the first day found does not count as a
            // change. A change without a pending line still clears the day's memory but adds
            // nothing to the log.
            if (lastDay >= 0 && today != lastDay) {
                if (!pending.empty()) result.log.push_back(pending);
                pending.clear();
                seenToday_.clear();
                goals_.clear();
                replans_ = 0;
                day_ = static_cast<int>(result.log.size());
            }
            lastDay = today;
        }
        bool tapped = false;
        // Each entry's screen by the policy's own name for it: the open screens are compared by
        // those names' addresses.
        static const std::vector<const std::string*> entryScreens = [] {
            std::vector<const std::string*> out;
            // The find cannot miss, since ScreenNames is filled from the same table. Index k here
            // matches index k in Policy().
            for (const Entry& e : Policy()) out.push_back(&*ScreenNames().find(e.screen));
            return out;
        }();
        // The table's order is the priority: the first entry that yields a tappable choice gets
        // this pass's only tap. An open screen whose choices all fail lets the later entries try.
        for (size_t k = 0; k < Policy().size(); ++k) {
            const Entry& e = Policy()[k];
            eng::Node* at = nullptr;
            for (const auto& [screen, node] : found_)
                if (screen == entryScreens[k]) {
                    at = node;
                    break;
                }
            if (!at) continue;
            Context c{*this, at, rng_, day_};
            eng::Node* scope = at;
            // Widens the search to an ancestor, stopping at the root; with scopeUp 1, the names
            // are also looked for among the screen's siblings.
            for (int up = 0; up < e.scopeUp && scope->parent(); ++up) scope = scope->parent();
            for (const std::string& choice : e.choose(c)) {
                // "@name" is a thing on the current place, tapped in the world below the HUD.
                bool onPlace = !choice.empty() && choice[0] == '@';
                std::string name = onPlace ? choice.substr(1) : choice;
                eng::Node* target = nullptr;
                if (onPlace) {
                    if (GameScean* place = CurrentPlace()) target = place->node()->FindInDescendants(name, true);
                } else {
                    target = name == kSelf ? at : FindNamed(scope, name);
                }
                if (!target) continue;
                // A screen tapped as itself only has to be active and not faded out, while things
                // on the place and ordinary buttons each have their own reach test.
                bool ok = name == kSelf ? target->activeInHierarchy() && CanvasGroup::EffectiveAlpha(target) > 0.05f
                          : onPlace     ? WorldTappable(target)
                                        : Tappable(target);
                // A chooser's list is therefore a list of fallbacks: for {"RightButton",
                // "CloseBtn"}, CloseBtn is tapped when RightButton is absent or out of reach.
                if (!ok) continue;
                // This and the records below are made before the tap, while the current place and
                // the screen are still those the choice was made on.
                if (onPlace) {
                    visitTapped_.insert(name);
                    if (GameScean* place = CurrentPlace()) {
                        seen_.insert(place->PlaceName + "/" + name);
                        ErrandTapped(place->PlaceName, name);
                    }
                }
                if (std::string(e.screen) == "MapPanel" && name == "GoThere") mapSent_ = true;
                if (std::string(e.screen) == "DayEndPanel" && name == "YesBtn") pending = DayLine();
                if (std::string(e.screen) == "GraduatePanel" && name == "Btn") {
                    pending = DayLine();  // the graduation day
                    classes_.push_back(ClassLine(at));
                }
                // kSelf is the same for every screen, so the screen's name is recorded in its
                // place to keep such taps apart.
                std::string key = name == kSelf ? std::string(e.screen) : name;
                seen_.insert(key);
                seenToday_.insert(key);
                TapNode(target);
                // A tap is charged as two frames on top of the step below, so a pass with a tap
                // uses three of the budget.
                frames += 2;
                tapped = true;
                break;
            }
            if (tapped) break;
        }
        app_.Step(1);
        ++frames;
        ++frame_;
    }
    // A day confirmed but not yet turned when the loop stops stays out of the log. The trace and
    // the class lines are moved into the result, while the places and errands are copied.
    result.ok = result.error.empty();
    result.trace = std::move(trace_);
    result.places = places_;
    result.errands = errandLog_;
    result.classes = std::move(classes_);
    return result;
}

}  // namespace game
