// The autoplay player's rows for after class: the screen's choice (by the seed, a talk, extra
// lessons or free time, now and then a look at the outdoor activities first), the students it picks
// on the confirm board, and the chat panel played to its end.
#include <algorithm>

#include "app/AutoPlayer.h"
#include "app/AutoPlayerCareful.h"
#include "core/Player.h"
#include "engine/Node.h"
#include "goods/InventoryManager.h"
#include "students/AfterClass.h"
#include "students/ChattingWithStudentPanel.h"
#include "students/StudentEventPanel.h"
#include "core/DialogeManeger.h"
#include "ui/UIAnimation.h"

namespace game {

namespace {
enum class Plan { Talk, Lessons, Free };

// The plan for one after-class screen, chosen by the seed when the screen first asks.
struct DayPlan {
    eng::Weak<AfterClass> screen;
    Plan plan = Plan::Free;
    std::vector<std::string> students;  // the cards to pick
};
DayPlan& PlanFor(AutoPlayer::Context& c, AfterClass* screen) {
    static DayPlan p;
    if (p.screen == screen) return p;
    p.screen = screen;
    p.students.clear();
    if (c.player.Careful()) {
        careful::AfterClassPlan plan = careful::PlanAfterClass(c);
        using K = careful::AfterClassPlan::Kind;
        p.plan = plan.kind == K::Talk ? Plan::Talk : plan.kind == K::Lessons ? Plan::Lessons : Plan::Free;
        p.students = std::move(plan.students);
        return p;
    }
    const Player* teacher = Player::Instance.get();
    const InventoryManager* inv = InventoryManager::Instance.get();
    int points = teacher ? teacher->ActionPoint : 0;
    int roll = c.rng.Range(0, 3);
    std::vector<std::string> cards;
    for (int i = 1; i <= 6; ++i) cards.push_back("MorningStudentDisplay" + std::to_string(i));
    for (size_t i = cards.size(); i > 1; --i) std::swap(cards[i - 1], cards[static_cast<size_t>(c.rng.Index(i))]);
    if (roll == 1 && inv && inv->ContainGood(afterclass::kLessonGood, 2) && points >= 2 * afterclass::kLessonCostEach) {
        int n = c.rng.Range(2, 4);
        while (n > 2 && (!inv->ContainGood(afterclass::kLessonGood, n) || points < n * afterclass::kLessonCostEach)) --n;
        p.plan = Plan::Lessons;
        p.students.assign(cards.begin(), cards.begin() + n);
    } else if (roll == 0 && points >= afterclass::kTalkCost) {
        p.plan = Plan::Talk;
        p.students = {cards.front()};
    } else {
        p.plan = Plan::Free;
    }
    return p;
}

bool DialogueRuns() {
    DialogeManeger* d = DialogeManeger::Instance.get();
    return d && d->isWorking;
}
}  // namespace

std::vector<AutoPlayer::Entry> AutoPlayer::AfterClassEntries() {
    using V = std::vector<std::string>;
    return {
        // The chat: the announcement of a topic found out is closed, the continue button taken
        // when it waits, one of the topics offered chosen by the seed.
        {"ChattingWithStudentPanel",
         [](Context& c) {
             auto* chat = c.screen->GetComponent<ChattingWithStudentPanel>();
             if (!chat || chat->Ended()) return V{};
             V out{"CloseBtn", "ContinueChattingBtn"};
             std::vector<std::string> slots;
             for (int i = 1; i <= ChattingWithStudentPanel::kMaxSlots; ++i) slots.push_back("ChattingOption" + std::to_string(i));
             for (size_t i = slots.size(); i > 1; --i) std::swap(slots[i - 1], slots[static_cast<size_t>(c.rng.Index(i))]);
             out.insert(out.end(), slots.begin(), slots.end());
             return out;
         }},
        // After class: today's plan; the outdoor activities are looked at now and then first.
        {"AfterClass",
         [](Context& c) {
             auto* screen = c.screen->GetComponent<AfterClass>();
             if (!screen || screen->Confirmed() || DialogueRuns()) return V{};
             DayPlan& plan = PlanFor(c, screen);
             bool board = screen->SelectStudentComfirm && screen->SelectStudentComfirm->node()->activeInHierarchy();
             if (board) {
                 // A refused confirm is not pressed again: the board is cancelled and the day goes free.
                 if (!c.FirstToday("ComfirmStudentActiviy")) {
                     plan.plan = Plan::Free;
                     return V{"CancleSeletStudent"};
                 }
                 for (const std::string& name : plan.students) {
                     bool chosen = false;
                     for (MorningStudentDisplay* m : screen->CurrentSelectStudent)
                         chosen = chosen || (m && m->node()->name() == name);
                     if (!chosen) return V{name};
                 }
                 return V{"ComfirmStudentActiviy"};
             }
             // The outdoor games cheer the whole class: not for a class the careful player makes gloomy.
             if (!c.player.HuntingGloom(true) && c.FirstToday("SelectOutsideActivity") && c.rng.Range(0, 5) == 0)
                 return V{"SelectOutsideActivity"};
             switch (plan.plan) {
                 case Plan::Talk:
                     if (c.FirstToday("SelectChattingTarget")) return V{"SelectChattingTarget", "FreeActivity"};
                     break;
                 case Plan::Lessons:
                     if (c.FirstToday("SelectLessonsTarget")) return V{"SelectLessonsTarget", "FreeActivity"};
                     break;
                 case Plan::Free: break;
             }
             return V{"FreeActivity"};
         }},
    };
}

}  // namespace game
