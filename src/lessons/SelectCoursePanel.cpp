/*
 * Fills one card for each of the three current courses and carries the player's choice back to the
 * class. A tap runs the action given in SetCourse, which marks the card through
 * SelectCourseDisplay; nothing is decided until Comfirm passes the marked card's course to the
 * ClassEventManager. After that confirmed_ blocks both steps.
 */
#include "lessons/SelectCoursePanel.h"

#include "engine/Node.h"
#include "core/ClassEventManager.h"
#include "lessons/NewBeforeClass.h"
#include "ui/SoundManager.h"
#include "core/UIPanelManager.h"

namespace game {

namespace {
void ConfirmSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}
}  // namespace

void SingleSelectCourseDisplay::SetCourse(std::shared_ptr<Course> course, std::function<void()> onPick) {
    action = std::move(onPick);
    ThisCourse = std::move(course);
    // With no course the texts keep their old content. The card can still be tapped, but Comfirm
    // turns it down.
    if (!ThisCourse) return;
    const Course& s = *ThisCourse;
    if (StatText) StatText->SetText("阶段：" + s.ShownName());
    if (KnowlegeGain) KnowlegeGain->SetText("单课奖励：" + s.GetCourseRewardSTR());
    if (CurrentTeachProecess) CurrentTeachProecess->SetText("教学进度：0/" + std::to_string(s.GetThisCourseProcessLimit()));
    // No brackets round the reward: in full-width ones the longest reward would run past the card
    // at a size a phone can read.
    if (CourseReward) CourseReward->SetText("完成奖励：" + s.GetCourseFinishRewardSTR());
    for (eng::Graphic* star : Stars) star->SetColor(DarkStar);
    // All stars go dark first, then the first CourseLevel light up: level 2 lights two. The size
    // test stops a level higher than the number of stars.
    for (int k = 0; k < s.CourseLevel && k < static_cast<int>(Stars.size()); ++k) Stars[k]->SetColor(LightStar);
    CancelThis();
    if (TeachFinish) {
        // Tap reads this mark's active state to refuse a finished course, so it is a lock as well
        // as a picture.
        TeachFinish->SetActive(false);
        ClassEventManager* m = ClassEventManager::Instance.get();
        if (m && m->IsCourseFinished(s.courseType)) TeachFinish->SetActive(true);
    }
}

void SingleSelectCourseDisplay::ActiveThis() {
    if (Circle) Circle->SetActive(true);
}
void SingleSelectCourseDisplay::CancelThis() {
    if (Circle) Circle->SetActive(false);
}

void SingleSelectCourseDisplay::Tap() {
    if (TeachFinish && TeachFinish->activeSelf()) return;
    if (action) action();
}

void SelectCoursePanel::SetSelectCoursePanel() {
    if (Tips) Tips->SetActive(false);
    ClassEventManager* m = ClassEventManager::Instance.get();
    if (!m) return;
    const std::shared_ptr<Course> stages[] = {m->CurrentYuwenCourse, m->CurrentShuxueCourse, m->CurrentYinyuCourse};
    // Cards are matched by position: the first gets Yuwen, the second Shuxue, the third Yinyu.
    for (size_t k = 0; k < singleSelectCourseDisplays.size() && k < 3; ++k) {
        SingleSelectCourseDisplay* card = singleSelectCourseDisplays[k];
        card->SetCourse(stages[k], [w = eng::Weak<SelectCoursePanel>(this), card] {
            if (w) w->SelectCourseDisplay(card);
        });
    }
    if (m->RestProcess > 0 && Tips) {
        Tips->SetActive(true);
        if (Text) Text->SetText("教学进度溢出：" + std::to_string(m->RestProcess));
    }
}

void SelectCoursePanel::SelectCourseDisplay(SingleSelectCourseDisplay* display) {
    if (confirmed_) return;
    ConfirmSound();
    // The old mark goes before the new one is set, so tapping the same card twice leaves it
    // marked.
    if (CurrentSelectCourse) CurrentSelectCourse->CancelThis();
    display->ActiveThis();
    CurrentSelectCourse = display;
}

void SelectCoursePanel::Comfirm() {
    if (confirmed_) return;  // the panel is on its way out; a second tap chooses nothing more
    ConfirmSound();
    if (!CurrentSelectCourse || !CurrentSelectCourse->ThisCourse) {
        if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage("请先选择一个科目！");
        return;
    }
    // Set only once a course is known, so a press without a choice leaves the panel usable.
    confirmed_ = true;
    // The course is set before the screen is told, so that FirstDaySelectCourseDone starts with
    // the choice in place.
    if (ClassEventManager* m = ClassEventManager::Instance.get()) m->SetCurrenCourse(CurrentSelectCourse->ThisCourse);
    if (NewBeforeClass* b = beforeClass.get()) b->FirstDaySelectCourseDone();
}

}  // namespace game
