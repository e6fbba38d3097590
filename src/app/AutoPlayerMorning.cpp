// The autoplay player's rows for the students' panels, the new class and the morning classroom:
// the class list and its pop-ups, the introduction's cards, the morning events (the seed chooses how the teacher reacts), the course choice and the
// day's one entry. They come after every row of the main table.
#include "app/AutoPlayer.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "lessons/SelectCoursePanel.h"

namespace game {

std::vector<AutoPlayer::Entry> AutoPlayer::MorningEntries() {
    using V = std::vector<std::string>;
    return {
        // The students' panels over the others: the class list, a student's pop-up, the picker.
        {"StudentInfoPanel", [](Context&) { return V{"CloseBtn"}; }},
        {"SingleStudentDetailDisplay", [](Context&) { return V{"CloseBtn"}; }},
        {"SelectStduentPanel", [](Context&) { return V{"Cancel"}; }},
        // The introduction's own guide page, tapped anywhere ("*") once its prompt shows.
        {"InductionBox",
         [](Context& c) {
             eng::Node* prompt = c.screen->FindInDescendants("ClickContinue", true);
             return prompt && eng::CanvasGroup::EffectiveAlpha(prompt) >= 0.99f ? V{"*"} : V{};
         }},
        // The new class, one card a student: the button goes on once the card has come in.
        {"ShowStudentAtBegginingPanel", [](Context&) { return V{"button"}; }},
        // The morning events: go on, or deal with what went wrong, letting it go or criticising
        // (scolding when both went wrong) as the seed says; the careful player hunting a gloomy
        // class criticises every fault.
        {"StudentEventPanel",
         [](Context& c) {
             if (c.player.HuntingGloom() || c.rng.Range(0, 2) == 0) return V{"MiddleBtn", "LeftBtn", "RightBtn"};
             return V{"MiddleBtn", "RightBtn", "LeftBtn"};
         }},
        // The course choice: a subject not finished yet, by the seed, then 确定.
        {"SelectCoursePanel",
         [](Context& c) {
             auto* panel = c.screen->GetComponent<SelectCoursePanel>();
             if (!panel || panel->Confirmed()) return V{};
             if (panel->CurrentSelectCourse) return V{"Comfirm"};
             V open;
             for (SingleSelectCourseDisplay* d : panel->singleSelectCourseDisplays)
                 if (d && !(d->TeachFinish && d->TeachFinish->activeSelf())) open.push_back(d->node()->name());
             if (open.empty()) return V{};
             return V{open[static_cast<size_t>(c.rng.Index(open.size()))]};
         }},
        // The day's one entry of the before-class screen.
        {"NewBeforeClass", [](Context&) { return V{"BegginClassBtn", "BegginReviewBtn", "BegginExamBtn"}; }},
    };
}

}  // namespace game
