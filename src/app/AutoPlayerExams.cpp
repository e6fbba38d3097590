// The autoplay player's rows for the term exam (the result pages and the summary), the send-off
// for the entrance exam and the graduation (its opening, each student's reveal and the new-year
// button). A screen that waits for a tap is tapped ("*") once it is ready.
#include "app/AutoPlayer.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "students/ExamPanel.h"
#include "students/GraduatePanel.h"

namespace game {

std::vector<AutoPlayer::Entry> AutoPlayer::ExamsEntries() {
    using V = std::vector<std::string>;
    return {
        {"ShowExamOverPanel",
         [](Context& c) {
             auto* p = c.screen->GetComponent<ShowExamOverPanel>();
             return p && p->ClickerContinueIsReady ? V{"*"} : V{};
         }},
        {"StudentExamResultPanel", [](Context&) { return V{"MiddleBtn"}; }},
        {"GoForExam",
         [](Context& c) {
             auto* p = c.screen->GetComponent<GoForExam>();
             return p && p->ClickerContinueIsReady ? V{"*"} : V{};
         }},
        {"GraduateSingleStduentDisplay",
         [](Context& c) {
             auto* p = c.screen->GetComponent<GraduateSingleStduentDisplay>();
             return p && p->ClickerContinueIsReady ? V{"*"} : V{};
         }},
        {"GraduatePanel",
         [](Context& c) {
             auto* p = c.screen->GetComponent<GraduatePanel>();
             if (p && p->ClickerContinueIsReady) return V{"*"};
             eng::Node* btn = c.screen->FindInDescendants("Btn", true);
             return btn && eng::CanvasGroup::EffectiveAlpha(btn) >= 0.99f ? V{"Btn"} : V{};
         }},
        // The class writing: nothing to tap until the papers are in.
        {"ExamPanel", [](Context&) { return V{}; }},
    };
}

}  // namespace game
