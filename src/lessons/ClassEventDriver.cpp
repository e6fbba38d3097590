// The manager's own stepping through today's lesson and its seat filling, and the test lesson: a
// stage's per-lesson reward given to every student behind a cover, then the teacher's closing
// line and the test results.
#include <string>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "lessons/CardSystem.h"
#include "lessons/ClassAtmosphere.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "students/StudentSit.h"
#include "core/DialogeManeger.h"
#include "core/UIPanelManager.h"

namespace game {

// Restarts the stepping at the first step and leaves the seats as they are; SetClassBegginInfo is
// the variant that also seats the class.
void ClassEventManager::ClassBeggin() {
    classEventIndex = 0;
    ClassContinue();
}

// Clearing has to come first, because SitStudentImmidiatly only appends to NoEmptySit; otherwise a
// second lesson would list its seats twice.
void ClassEventManager::SetClassBegginInfo() {
    ClearSitStudent();
    SitStudentImmidiatly();
    classEventIndex = 0;
    ClassContinue();
}

// With 3 steps, the first three calls show indices 0, 1 and 2, and the fourth finds 3 >= 3 and
// ends the lesson. An empty lesson ends on the first call.
void ClassEventManager::ClassContinue() {
    if (classEventIndex < 0 || static_cast<size_t>(classEventIndex) >= TodayClassProcess.AllProcess.size()) {
        ClassOver();
        return;
    }
    CurrentProcess = TodayClassProcess.AllProcess[static_cast<size_t>(classEventIndex)];
    // Advanced before the board is shown, so the index already names the next step if showing this
    // one leads back here.
    ++classEventIndex;
    if (ClassEventDisplayBoard* board = classEventDisplayBoard.get()) board->ShowProcess(CurrentProcess);
}

void ClassEventManager::ClassOver() {
    CardSystem* cards = CardSystem::Instantce.get();
    if (ClassEvent* panel = cards ? cards->ClassEventPanel.get() : nullptr) panel->ClassOver();
}

void ClassEventManager::ClearSitStudent() {
    for (auto& seat : SitList)
        if (StudentSit* s = seat.get()) s->ClearStudent();
    NoEmptySit.clear();
}

// Returns false only when the students outnumber the seats: 30 students on 28 seats fill all 28,
// log a warning and give false. Without a GameManager nobody is seated and the result is still
// true.
bool ClassEventManager::SitStudentImmidiatly() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return true;
    // The live seats are gathered first, so a destroyed seat leaves no gap and student k gets the
    // k-th seat that remains.
    std::vector<StudentSit*> seats;
    for (auto& seat : SitList)
        if (StudentSit* s = seat.get()) seats.push_back(s);
    for (size_t i = 0; i < gm->StudentList.size() && i < seats.size(); ++i) {
        seats[i]->SitStudentImmidiatly(gm->StudentList[i]);
        NoEmptySit.push_back(seats[i]);
    }
    if (seats.size() < gm->StudentList.size()) {
        eng::Log::Warning("the classroom has " + std::to_string(seats.size()) + " seats for " +
                          std::to_string(gm->StudentList.size()) + " students");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the test lesson

void ClassEventManager::DoCourseReward(const Course& course) {
    // Emptied before the early returns, so a course without a usable reward shows no rows left
    // from an earlier lesson.
    testStudentValues.clear();
    const std::string& reward = course.CourseSingleReward;
    const size_t colon = reward.find("：");
    if (colon == std::string::npos) return;
    const auto type = ParseEnum<KnowlegeType>(reward.substr(0, colon));
    if (!type) return;  // a reward of another kind gives nobody anything
    float value = 0;
    try {
        // The full-width colon takes several bytes in UTF-8, so its whole length is skipped;
        // skipping one byte would leave the others before the number and make stof throw.
        value = std::stof(reward.substr(colon + std::string("：").size()));
    } catch (const std::exception&) {
        eng::Log::Warning("the stage " + course.CourseName + " has a reward that is not a number: " + reward);
        return;
    }
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    for (const auto& s : gm->StudentList) {
        if (!s) continue;
        // The result row keeps what GainKownlege returned for this student, not the value the
        // course names.
        const float gain = s->GainKownlege(value);
        testStudentValues.push_back(TestStudentValue{s, *type, gain, -2, 0});
    }
}

void ClassEventManager::TestClassProcess(std::shared_ptr<Course> course) {
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!course || course->CourseLevel == 0) {
        if (ui) ui->ShowGlobalMessage("课程未解锁！");
        return;
    }
    if (!ui) {
        DoCourseReward(*course);
        return;
    }
    // The callbacks may run after this object is gone, so they hold a weak handle and test it,
    // while the captured shared pointer keeps the course alive.
    eng::Weak<ClassEventManager> self(this);
    ui->LongTimeActivity(
        nullptr,
        [self, course] {
            if (UIPanelManager* u = UIPanelManager::Instantce.get()) u->CloseClassMorningUI();
            if (ClassEventManager* e = self.get()) e->DoCourseReward(*course);
        },
        [self] {
            // Either handed to the dialogue as its callback or run at once when there is no
            // dialogue manager, so the results do not depend on one.
            auto results = [self] {
                UIPanelManager* u = UIPanelManager::Instantce.get();
                if (ClassEventManager* e = self.get(); u && e) u->ShowTestClassOverPanel(e->testStudentValues);
            };
            if (DialogeManeger* d = DialogeManeger::Instance.get())
                d->ShowDialogue(WordType::Myword, "呼，今天的课堂内容讲完了，希望今天大家能有所收获。", "我", results);
            else
                results();
        });
}

}  // namespace game
