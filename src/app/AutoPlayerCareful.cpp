// The careful policy of the seeded player: it plays as a thoughtful player would with what the
// screen shows. It repairs the school when it can pay, cooks for the class, gives extra lessons to
// the weakest and talks with the saddest student, keeps the plot sown and watered, fishes and
// sells, buys the better bicycle, chats with the villagers and carries their commissions, and goes
// on with errands while the day's action points last, planning each trip by what it costs. It
// cooks a meal of its own every day for the points it gives back. Once two classes have graduated
// and its results are secure, it also hunts achievements: a feast and a light meal, big fish with
// the better bait and a full cast, the mountain walk, and the finds on the road. On the lesson
// board it takes the most periods it can pay for and the option whose label promises the most
// knowledge and progress. Early in a late class, until it has worked once, it makes the whole
// class gloomy until the day before the exam: no talks, no class meals, no popcorn, no outdoor
// games, the options that lift no mood, many homework, extra lessons for the happiest and a
// scolding for every fault.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "core/AchivementManager.h"
#include "app/AutoPlayer.h"
#include "app/AutoPlayerCareful.h"
#include "core/GameManager.h"
#include "core/GameStatisticSaver.h"
#include "core/Player.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "core/Inventory.h"
#include "goods/InventoryManager.h"
#include "goods/MyInventoryPanel.h"
#include "goods/RepairSchoolPanel.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "students/AfterClass.h"
#include "students/GraduatePanel.h"
#include "students/StudentEventPanel.h"
#include "core/StudentInfo.h"
#include "village/Character.h"
#include "village/CharacterManager.h"

namespace game {

namespace {

using V = std::vector<std::string>;

// The sum of the figures a label shows after "key+" (a lesson option's "知识+18").
int Promised(const std::string& label, const std::string& key) {
    int sum = 0;
    for (size_t at = label.find(key + "+"); at != std::string::npos; at = label.find(key + "+", at + 1))
        sum += std::atoi(label.c_str() + at + key.size() + 1);
    return sum;
}

// Whether a label tells of a mood lowered ("心情-1", "小红同学心情-1").
bool Lowers(const std::string& label) { return label.find("心情-") != std::string::npos; }

// The repairs in the order they pay back: the classroom's knowledge first, the plot, the playground.
// The money kept back after a repair buys the next days' meals.
constexpr int kKeptBack = 150;
const char* const kRepairOrder[] = {"教室", "菜地", "操场"};

}  // namespace

namespace careful {

// The lesson board: the most periods the action points pay for; of two options, the one whose
// label promises more (an option the points cannot pay is left).
V LessonBoard(AutoPlayer::Context& c) {
    auto* board = c.screen->GetComponent<ClassEventDisplayBoard>();
    const Player* p = Player::Instance.get();
    int points = p ? p->ActionPoint : 0;
    V v;
    const std::pair<const char*, int> counts[] = {{"Course8", 6}, {"Course6", 5}, {"Course4", 4}};
    for (const auto& [name, periods] : counts)
        if (ClassEventDisplayBoard::CountCost(periods) <= points) v.push_back(name);
    v.push_back("Course4");
    const bool gloom = c.player.HuntingGloom();
    for (const char* n : {gloom ? "Keep" : "Give", gloom ? "Give" : "Keep", "BegginExamBtn"}) v.push_back(n);
    if (board) {
        std::vector<std::pair<int, std::string>> ranked;
        for (OptionDisplay* d : board->OptionDisplaysList) {
            if (!d || !d->OptionDescript) continue;
            const std::string& label = d->OptionDescript->text();
            int cost = d->ActionCost;
            int worth = 3 * Promised(label, "知识") + 2 * Promised(label, "教学进度") + Promised(label, "心情");
            // Hunting the gloomy class: what lifts no mood first, then what lowers it (many homework),
            // then what leaves the points for the extra lessons after class.
            if (gloom) worth += -1000 * (Promised(label, "心情") > 0) + 500 * Lowers(label) + 500 * (label == "布置很多作业") - 20 * cost;
            if (cost > points) worth -= 1000;
            ranked.emplace_back(-worth, d->node()->name());
        }
        std::stable_sort(ranked.begin(), ranked.end());
        for (auto& r : ranked) v.push_back(r.second);
    }
    for (const char* o : {"Option1", "Option2"}) v.push_back(o);
    v.push_back("Btn");
    if (board && board->WaitingForClick()) v.push_back(AutoPlayer::kSelf);
    return v;
}

AfterClassPlan PlanAfterClass(AutoPlayer::Context& c) {
    AfterClassPlan plan;
    const Player* teacher = Player::Instance.get();
    const InventoryManager* inv = InventoryManager::Instance.get();
    int points = teacher ? teacher->ActionPoint : 0;
    std::vector<std::pair<float, std::string>> byMood, byKnowledge;
    // The board's cards follow the class list (what the class list panel shows of each student).
    GameManager* gm = GameManager::Instance.get();
    for (size_t i = 0; gm && i < gm->StudentList.size() && i < 6; ++i) {
        const auto& s = gm->StudentList[i];
        if (!s) continue;
        std::string name = "MorningStudentDisplay" + std::to_string(i + 1);
        byMood.emplace_back(s->studentValue.心情, name);
        byKnowledge.emplace_back(s->studentValue.知识, name);
    }
    std::sort(byMood.begin(), byMood.end());
    std::sort(byKnowledge.begin(), byKnowledge.end());
    // Hunting the gloomy class: no talk, and the extra lessons (which tire) for the happiest.
    const bool gloom = c.player.HuntingGloom(true);
    if (gloom) std::reverse(byMood.begin(), byMood.end());
    if (!gloom && !byMood.empty() && byMood.front().first < 70 && points >= afterclass::kTalkCost) {
        plan.kind = AfterClassPlan::Kind::Talk;
        plan.students = {byMood.front().second};
        return plan;
    }
    int n = 0;
    // Hunting the gloomy class, every student its points and exercise books allow.
    while (n < (gloom ? 6 : 3) && n < static_cast<int>(byKnowledge.size()) && inv && inv->ContainGood(afterclass::kLessonGood, n + 1) &&
           points >= (n + 1) * afterclass::kLessonCostEach)
        ++n;
    if (n >= 2) {
        plan.kind = AfterClassPlan::Kind::Lessons;
        for (int i = 0; i < n; ++i) plan.students.push_back((gloom ? byMood : byKnowledge)[static_cast<size_t>(i)].second);
    }
    return plan;
}

// The repair panel: the first area in order whose next level the money pays, else closed.
V Repairs(AutoPlayer::Context& c) {
    auto* panel = c.screen->GetComponent<RepairSchoolPanel>();
    const Player* p = Player::Instance.get();
    if (!panel || !p || panel->repairing) return {};
    for (const char* area : kRepairOrder)
        for (RepairDisplay* d : panel->repairDisplayList) {
            if (!d || EnumString(d->CurrentRepairType) != std::string(area) || !d->currentinfol) continue;
            if (d->currentinfol->CurrentLevel >= d->currentinfol->MaxLevel || d->CurrentConsum + kKeptBack > p->Money) continue;
            eng::Node* btn = d->node()->FindInDescendants("RepairBtn", true);
            if (btn) return {AutoPlayer::RefOf(c.screen, btn)};  // waits for the card to come in
        }
    return {"CloseBtn"};
}

// Whether a repair is waiting that the money pays (what the repair panel's cards show).
bool RepairAffordable() {
    GameManager* gm = GameManager::Instance.get();
    const Player* p = Player::Instance.get();
    if (!gm || !p) return false;
    for (const RepairInfo& info : gm->repairInfoList)
        if (info.CurrentLevel < info.MaxLevel && RepairPrice(info.repairType, info.CurrentLevel) + kKeptBack <= p->Money) return true;
    return false;
}

int RepairSavings() {
    GameManager* gm = GameManager::Instance.get();
    int cheapest = 0;
    if (gm)
        for (const RepairInfo& info : gm->repairInfoList)
            if (info.CurrentLevel < info.MaxLevel) {
                int price = RepairPrice(info.repairType, info.CurrentLevel);
                if (cheapest == 0 || price < cheapest) cheapest = price;
            }
    return cheapest == 0 ? 0 : cheapest + kKeptBack;
}

int SnacksHeld() {
    InventoryManager* m = InventoryManager::Instance.get();
    int n = 0;
    if (m)
        for (const auto& e : m->GetOneTypeInventory(GoodType::可使用品)) n += e ? e->Amout : 0;
    return n;
}

V Snacks(AutoPlayer::Context& c) {
    auto* panel = c.screen->GetComponent<MyInventoryPanel>();
    const Player* p = Player::Instance.get();
    InventoryManager* m = InventoryManager::Instance.get();
    if (!panel || !p || !m || p->ActionPoint >= 2 * kLowPoints || SnacksHeld() == 0 || !c.FirstToday("snack-10"))
        return {"CloseBtn"};
    auto snack = [&](const std::shared_ptr<Inventory>& e) {
        const Good* g = e ? m->GetGood(e->GetGoodName()) : nullptr;
        return g && g->goodType == GoodType::可使用品 && e->Amout > 0;
    };
    MyCurrentSelectInventory* chosen = panel->myCurrentSelectInventory;
    if (chosen && snack(chosen->thisInventory) && chosen->UseThisBtn && chosen->UseThisBtn->activeInHierarchy()) {
        // Ten bites a day at most, counted by the keys of the day.
        for (int k = 1; k <= 10; ++k)
            if (c.FirstToday("snack-" + std::to_string(k))) {
                c.player.MarkToday("snack-" + std::to_string(k));
                break;
            }
        return {"UseThisBtn"};
    }
    for (MyInventoryGoodDisplay* cell : c.screen->GetComponentsInChildren<MyInventoryGoodDisplay>(false))
        if (cell && snack(cell->ThisInventory)) return {AutoPlayer::RefOf(c.screen, cell->node())};
    if (c.FirstToday("OtherGoodButton")) return {"OtherGoodButton", "CloseBtn"};
    return {"CloseBtn"};
}

}  // namespace careful

bool AutoPlayer::HuntingGloom(bool afterLesson) const {
    GameManager* gm = GameManager::Instance.get();
    AchivementManager* a = AchivementManager::Instance.get();
    if (!careful_ || classes_.size() < static_cast<size_t>(careful::kGloomClasses) || !gm || !a || a->CheckAchivementIsAchived("痛苦面具"))
        return false;
    return gm->Timer.Year == 1 && gm->Timer.Day <= careful::kGloomLastDay - (afterLesson ? 1 : 0);
}

std::string AutoPlayer::ClassLine(eng::Node* graduation) const {
    auto* panel = graduation ? graduation->GetComponent<GraduatePanel>() : nullptr;
    std::string line = "day " + std::to_string(day_ + 1);
    int unlocked = 0;
    std::string names;
    if (AchivementManager* a = AchivementManager::Instance.get())
        for (const Achivement& each : a->AchivementList)
            if (a->CheckAchivementIsAchived(each.AchivementName)) {
                ++unlocked;
                names += (names.empty() ? "" : ",") + each.AchivementName;
            }
    line += "\tachievements " + std::to_string(unlocked) + " " + names;
    // The favourite villagers' bond levels, as their panels show them.
    std::string bonds;
    if (CharacterManager* people = CharacterManager::Instance.get())
        for (const auto& v : people->CharacterList)
            if (v && v->IsFavorite && v->CharacterFetters)
                bonds += (bonds.empty() ? "" : ",") + v->characterName + ":" + std::to_string(v->CharacterFetters->CurrentLevel);
    line += "\tbonds " + bonds;
    // The money earned so far over the game's life: the lifetime statistics' count, with today's
    // earnings, which the day's end adds to it.
    int64_t earned = 0;
    if (GameStatisticSaver::Exists())
        if (auto stats = GameStatisticSaver::Load()) earned = stats->TotalMoneyGain;
    if (const Player* p = Player::Instance.get()) earned += std::max(0, p->MoneyGainStatistic);
    line += "\tearned " + std::to_string(earned);
    if (panel)
        for (const GraduateInfo& g : panel->StudentGraduateInfoList)
            line += "\t" + std::to_string(g.Grade) + " " + EnumString(g.SchoolName);
    return line;
}

}  // namespace game
