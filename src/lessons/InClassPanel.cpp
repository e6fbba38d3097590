/*
 * Runs the entrance of the lesson screen and keeps its progress and gains displays current. Start
 * picks the sequence from the class type; SetUp hides the pieces, fills the displays and then
 * slides in Top, the seats and the blackboard one after another. Showing a course records its
 * progress in LastTeachProcess, and UpdateDisplay later compares against that value to show only
 * the increase.
 */
#include "lessons/InClassPanel.h"

#include "core/EnumTable.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "core/ClassEventManager.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game {

namespace {

ClassEventManager* Events() { return ClassEventManager::Instance.get(); }

void Sound(const char* name, float volume) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name, volume);
}

// A missing piece is skipped. The node is activated before its animation starts, since SetUp hides
// the seats and the blackboard beforehand.
void Slide(UIAnimation* a, MoveInDerection from, float time, float distance) {
    if (!a) return;
    a->node()->SetActive(true);
    a->StartRoutine(a->MoveInFixDistance(from, time, distance));
}

const char* BadgeOf(const std::string& memberName) {
    if (memberName == "语文课") return "语";
    if (memberName == "数学课") return "数";
    if (memberName == "英语课") return "英";
    if (memberName == "复习") return "复";
    if (memberName == "小测验") return "测";
    return "";
}

}  // namespace

// ---------------------------------------------------------------- the progress display

int TeachProcessDisplay::StarElement(int star, int count, int level) {
    // Levels are dealt round the stars one by one, and each further round raises a star's element
    // by one. With 4 stars, level 6 gives stars 0 and 1 element 2 and stars 2 and 3 element 1. The
    // last match in the loop wins. A count of zero returns early, before the modulo could divide
    // by it.
    if (count <= 0) return 0;
    int element = 0;
    for (int k = 0; k < level; ++k)
        if (k % count == star) element = 1 + k / count;
    return element;
}

void TeachProcessDisplay::ShowStars(int level) {
    const int n = static_cast<int>(Stars.size());
    for (int k = 0; k < n; ++k) {
        if (!Stars[k] || StarsElement.empty()) continue;
        // Element 0 is the colour of a star the level has not reached, and an element beyond the
        // table uses its last colour.
        const size_t e = std::min<size_t>(static_cast<size_t>(StarElement(k, n, level)), StarsElement.size() - 1);
        Stars[k]->SetColor(StarsElement[e]);
    }
}

void TeachProcessDisplay::ShowBadge(const std::string& memberName) {
    if (CourseICon) CourseICon->SetText(BadgeOf(memberName));
    if (CourseName) CourseName->SetText(memberName);
}

void TeachProcessDisplay::SetTeachProcessDisplay(const Course& course) {
    ShowBadge(std::string(EnumName(course.courseType)));
    if (CourseProcessText) CourseProcessText->SetText("阶段：" + course.ShownName());
    if (ClassStatRewardText) ClassStatRewardText->SetText("阶段奖励：\n" + course.GetCourseFinishRewardSTR());
    ShowStars(course.CourseLevel);
    ClassEventManager* e = Events();
    // The baseline comes from the current course when there is one, as that is the object
    // UpdateDisplay reads.
    LastTeachProcess = e && e->CurrentCourse ? e->CurrentCourse->TeachProcess : course.TeachProcess;
    if (displayBar) {
        displayBar->node()->SetActive(true);
        displayBar->MoveBar(static_cast<float>(course.TeachProcess), static_cast<float>(course.GetThisCourseProcessLimit()), "教学进度");
    }
}

void TeachProcessDisplay::SetTeachProcessDisplay(SelectCourseType kind) {
    const std::string name(EnumName(kind));
    ShowBadge(name);
    if (CourseProcessText) CourseProcessText->SetText("阶段：" + name);
    if (ClassStatRewardText) ClassStatRewardText->SetText("");
    // A review has no stage of its own: with four stars, level 4 gives each of them element 1, and
    // the bar is hidden.
    ShowStars(4);
    if (displayBar) displayBar->node()->SetActive(false);
    if (ClassEventManager* e = Events(); e && e->CurrentCourse) LastTeachProcess = e->CurrentCourse->TeachProcess;
}

// With 20 remembered and 35 now, +15 is shown at Pos1 and a visible bar moves. Storing the new
// value at the end keeps a second call from showing the same gain again.
void TeachProcessDisplay::UpdateDisplay() {
    ClassEventManager* e = Events();
    const Course* course = e ? e->CurrentCourse.get() : nullptr;
    if (!course || LastTeachProcess >= course->TeachProcess) return;
    const int gain = course->TeachProcess - LastTeachProcess;
    if (ShowGainText && Pos1)
        if (Node* n = ShowGainText(Pos1))
            if (auto* a = n->GetComponent<UIAnimation>()) a->StartRoutine(a->TextShowAni("+" + std::to_string(gain), 0.5f, 0.2f));
    if (displayBar && displayBar->node()->activeSelf())
        displayBar->MoveBar(static_cast<float>(course->TeachProcess), static_cast<float>(course->GetThisCourseProcessLimit()), "教学进度");
    LastTeachProcess = course->TeachProcess;
}

// ---------------------------------------------------------------- the gains summary

void ClassRemainder::SetClassRemainder() {
    ClassEventManager* e = Events();
    if (!e) return;
    if (TeachprogressGain) TeachprogressGain->SetText("教学进度增量：" + std::to_string(e->Get单次进度获取()));
    if (StudentKnowlegeGain) StudentKnowlegeGain->SetText("知识获取量：" + std::to_string(e->Get单次知识获取()));
    // Both bonuses are added into one figure, and the line is written only if they come to more
    // than zero.
    const int extra = e->知识临时Buff + e->知识吃饭Buff;
    if (extra > 0 && Addition) Addition->SetText("（单日额外加成+" + std::to_string(extra) + "）");
}

// ---------------------------------------------------------------- the panel's entrance

void InClassPanel::Start() {
    // SetUp sets started_ as well, so an entrance begun before Start runs is not started a second
    // time.
    if (started_) return;
    started_ = true;
    ClassEventManager* e = Events();
    // Without a manager the type falls back to a normal subject, which leads to the ordinary
    // lesson entrance.
    const CourseType type = e ? e->thisClassType : CourseType::语文课;
    if (type == CourseType::小测验课) StartRoutine(ReviewBeggin(SelectCourseType::小测验));
    else if (type == CourseType::复习课) StartRoutine(ReviewBeggin(SelectCourseType::复习));
    else StartRoutine(DoShowStudentSit());
}

Routine InClassPanel::SetUp(bool review, SelectCourseType kind) {
    started_ = true;
    if (BlackBorad) BlackBorad->node()->SetActive(false);
    for (UIAnimation* s : StudentSitList)
        if (s) s->node()->SetActive(false);
    if (classRemainder) classRemainder->node()->SetActive(false);
    if (displayBoard) displayBoard->SetClassBegginInfo();
    ClassEventManager* e = Events();
    if (processDisplay) {
        if (review) processDisplay->SetTeachProcessDisplay(kind);
        else if (e && e->CurrentCourse) processDisplay->SetTeachProcessDisplay(*e->CurrentCourse);
    }
    Slide(Top, MoveInDerection::从上, 0.2f, 100);
    for (UIAnimation* s : StudentSitList) {
        if (!s) continue;
        if (!review) Sound("出现声", 0.5f);
        Slide(s, MoveInDerection::从下, 0.25f, 200);
        co_await WaitSeconds(0.15f);
    }
    co_await WaitSeconds(0.15f);
    if (!review) Sound("出现声", 0.5f);
    Slide(BlackBorad, MoveInDerection::从下, 0.2f, 200);
    if (displayBoard) {
        if (review) displayBoard->SetClassEventDisplay(kind);
        else displayBoard->SetClassEventDisplay();
    }
    if (classRemainder) {
        if (auto* a = classRemainder->node()->GetComponent<UIAnimation>()) Slide(a, MoveInDerection::从右, 0.2f, 200);
        // Activated here too, since Slide is not reached when the node has no UIAnimation.
        classRemainder->node()->SetActive(true);
        classRemainder->SetClassRemainder();
    }
}

}  // namespace game
