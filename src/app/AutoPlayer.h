#pragma once
// The harness's own player (--autoplay): starting from the title, it plays through the UI by a
// seeded policy, always tapping a visible, active node, and writes one line per day played to its
// log and every panel it saw open and every node it tapped to its trace.
//
// The policy is a table with one entry per screen: the class name of the screen's component that
// recognises it, and what to tap there. Entries are tried top to bottom, so screens that lie over
// others (dialogues, guides, panels) come before the screens below them. A new screen adds one
// entry.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"
#include "engine/Random.h"

namespace eng {
class App;
class Node;
}  // namespace eng

namespace game {

class GameScean;

class AutoPlayer {
public:
    struct Result {
        bool ok = false;
        std::string error;
        std::vector<std::string> log;    // one line per day played
        std::vector<std::string> trace;  // "panel NAME" and "tap NAME" lines
        std::set<std::string> places;    // every place the teacher was at
        std::vector<std::string> errands;  // each errand carried out: its kind and the option taken
        // One line per graduation: the day played, the achievements unlocked so far, the favourite
        // villagers' bond levels, then each graduate's score and school as the class table shows them.
        std::vector<std::string> classes;
    };

    // What a policy entry sees when it chooses.
    struct Context {
        AutoPlayer& player;
        eng::Node* screen;  // the node that carries the screen's component
        eng::Random& rng;
        int day;            // days played so far
        // True the first time a key is asked for in this run (to visit something once).
        bool First(const std::string& key);
        // True the first time a key is asked for today.
        bool FirstToday(const std::string& key);
    };

    struct Entry {
        using Chooser = std::function<std::vector<std::string>(Context&)>;
        const char* screen;  // class name of the screen's component
        int scopeUp = 0;     // the names are looked for this many levels above the screen's node
        // Node names in the order to try; the first one that can be tapped is.
        Chooser choose;
        Entry(const char* s, Chooser c) : screen(s), choose(std::move(c)) {}
        Entry(const char* s, int up, Chooser c) : screen(s), scopeUp(up), choose(std::move(c)) {}
    };
    // The policy, one entry per screen.
    // "*" stands for the screen itself, tapped anywhere on it (a click-to-continue surface).
    static constexpr const char* kSelf = "*";
    static const std::vector<Entry>& Policy();
    // The rows of the new class and the morning classroom, kept in their own file.
    static std::vector<Entry> MorningEntries();
    // The rows of the achievements, the settings and the graduate record (AutoPlayerAchievements.cpp).
    static std::vector<Entry> AchievementEntries();
    static std::vector<Entry> CardEntries();
    // The rows of the home visit and the outdoor games (AutoPlayerVisits.cpp), and the taps that
    // start a holiday's home visits from the office.
    static std::vector<Entry> VisitsEntries();
    static std::vector<std::string> HomeVisitTaps(Context& c);
    // The rows of the lesson's own screens beyond the board (AutoPlayerLesson.cpp).
    static std::vector<Entry> LessonEntries();
    // The rows of the term exam, the send-off and the graduation.
    static std::vector<Entry> ExamsEntries();
    // The rows of after class and the chat, kept in their own file.
    static std::vector<Entry> AfterClassEntries();
    // The rows of the letter panel (AutoPlayerLetters.cpp).
    static std::vector<Entry> LettersEntries();
    // The rows of the free time's errands (shops, kitchen, popcorn, picker, villagers' options).
    static std::vector<Entry> VillageEntries();
    // The node a choice names below scope: "name", or "name#k" for the k-th active one of that name.
    static eng::Node* FindNamed(eng::Node* scope, const std::string& choice);
    // Whether an option of a villager's or thing's box costs more money or points than are held.
    static bool BeyondMeans(eng::Node* option);
    // How the player names a node among others of its name below scope: "name#k".
    static std::string RefOf(eng::Node* scope, eng::Node* target);

    AutoPlayer(eng::App& app, uint64_t seed) : app_(app), rng_(seed) {}
    // The careful policy plays as a thoughtful player would (AutoPlayerCareful.cpp); the default
    // one chooses by the seed, carelessly.
    void SetCareful(bool careful) { careful_ = careful; }
    bool Careful() const { return careful_; }
    // In the first school year of each class from the fourth on (its results secure), up to the
    // day before the year's exam and until it has once seen a lesson end with no student's mood
    // above 40, the careful player hunts the gloomy class: it lifts no mood and picks what the
    // screen says lowers them. `afterLesson` asks for the time after the day's lesson, when the
    // hunt's last day already gives the moods their care.
    bool HuntingGloom(bool afterLesson = false) const;
    // Marks a key as asked for today (see Context::FirstToday).
    void MarkToday(const std::string& key) { seenToday_.insert(key); }
    // Plays `days` days (the app must show the title, or be about to).
    Result Play(int64_t days);

    // The class name of a component (without the namespace).
    static std::string ClassName(const void* component, const std::type_info& type);
    // The policy's name for a component's class; null when no screen of the policy is of it.
    static const std::string* ScreenOf(const std::type_info& type);
    static const std::set<std::string>& ScreenNames();  // the screens the policy names
    // Whether a tap at the node's centre would reach it: the toolkit's TapReaches.
    static bool Tappable(eng::Node* n);
    // Whether a tap would reach a thing on a place: active, on the screen, and no UI over it.
    static bool WorldTappable(eng::Node* n);
    // The map's destination on the way to a place (the school's rooms lie off the playground).
    static std::string MapGoal(const std::string& goal);
    // The place on screen now, or null.
    static GameScean* CurrentPlace();

private:
    void Scan();
    std::string DayLine() const;
    void TracePanels();
    bool TapNode(eng::Node* n);
    // The things to tap on the current place ("@name"), planned by the seed at each arrival.
    std::vector<std::string> ThingsHere(Context& c);
    // Today's outings: the places to go to, those never visited first.
    void PlanOutings(Context& c);
    // The next tap on the way to a place.
    std::string StepTowards(const std::string& goal, eng::Random& rng);

    // ---- the free time's errands (AutoPlayerVillage.cpp)
    struct Errand {
        std::string place, thing, operation;  // where, what to tap there, the option to take
        // shop, sell, cook (for the class), feast or light (a meal of its own), popcorn, farm, fish,
        // chat, notice, deliver, repair, bicycle, climb (the mountain walk)
        std::string purpose;
        std::vector<std::pair<std::string, int>> buy;  // a shop's goods and the amount to hold
        bool tapped = false;  // its thing was tapped (an errand is tried once)
        bool done = false;
        int presses = 0;
        Errand(std::string p = {}, std::string t = {}, std::string o = {}, std::string u = {})
            : place(std::move(p)), thing(std::move(t)), operation(std::move(o)), purpose(std::move(u)) {}
    };
    void PlanErrands(Context& c);
    std::vector<std::string> ErrandPlaces() const;
    std::vector<std::string> ErrandThingsHere(const std::string& place) const;
    void ErrandTapped(const std::string& place, const std::string& thing);
    // The action points the next errand at a place asks for once there (a chat, the mountain walk).
    int ErrandCostAt(const std::string& place) const;
    // Whether a thing was tapped for one of today's errands (the next errand there taps it again).
    bool TappedForErrand(const std::string& thing) const;
    // The class results are secure (two classes have graduated): the careful player also hunts
    // achievements.
    bool Hunting() const { return careful_ && classes_.size() >= 2; }
    std::vector<Errand> errands_;
    Errand purpose_;  // the errand whose screen is open
    std::set<std::string> findsHere_;  // the finds on the road the careful player went to
    bool findOffered_ = false;         // one of them was tapped: its prompt is answered yes
    int64_t frame_ = 0;        // frames played
    int64_t answeredAt_ = -1;  // the frame an errand's option was chosen on its box
    std::vector<std::string> errandLog_;
    // ----

    // The graduation's line of the report (AutoPlayerCareful.cpp).
    std::string ClassLine(eng::Node* graduation) const;

    eng::App& app_;
    eng::Random rng_;
    bool careful_ = false;
    std::vector<std::string> classes_;
    std::map<std::string, eng::Node*> screens_;  // class name -> first active node carrying it
    std::vector<std::pair<const std::string*, eng::Node*>> found_;  // the same, by the policy's names
    std::set<std::string> openPanels_;
    std::set<std::string> seen_;
    std::set<std::string> seenToday_;
    std::vector<std::string> trace_;
    int day_ = 0;
    int replans_ = 0;  // the careful policy's further rounds of errands today
    std::vector<std::string> morningPlan_, freePlan_;
    std::vector<std::string> goals_;  // today's outings still to make
    bool mapByHud_ = false;           // the map is opened by the HUD's button, else by the leave button
    bool mapSent_ = false;            // 出发 was tapped on the open map
    eng::Weak<GameScean> visit_;      // the place of the current visit
    std::vector<std::string> visitPlan_;
    std::set<std::string> visitTapped_;
    std::set<std::string> places_;
};

}  // namespace game
