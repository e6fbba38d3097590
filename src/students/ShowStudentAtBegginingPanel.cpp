/*
 * Runs the introduction as one coroutine. ShowInduction hands the guide text to the box, whose
 * callback starts Introduce; that loop fills the card for a student, fades its parts in and then
 * suspends until Continue sets IsContinue. After the last student the card fades out and a closing
 * step is passed to the dialogue, or run directly when there is none.
 */
#include "students/ShowStudentAtBegginingPanel.h"

#include "core/GameManager.h"
#include "core/SaverPoint.h"
#include "engine/Button.h"
#include "engine/Resources.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "core/DialogeManeger.h"
#include "ui/Induction.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"

using namespace eng;

namespace game {

std::string ShowStudentAtBegginingPanel::CounterText(int i) { return "第" + std::to_string(i) + "/6名"; }

void ShowStudentAtBegginingPanel::ShowAllInduction() { ShowInduction(kNewGameGuide); }

void ShowStudentAtBegginingPanel::ShowInduction(const std::string& text) {
    Weak<ShowStudentAtBegginingPanel> self(this);
    // The class's faces and their bars come one after another once the guide is read: decoded
    // meanwhile.
    if (GameManager* gm = GameManager::Instance.get()) {
        std::vector<std::string> faces{"ArtsResources/Common/BarFrame", "ArtsResources/Common/BarFill"};
        for (const auto& s : gm->StudentList)
            if (s) faces.push_back(GameManager::StudentPortraitPath(*s));
        Resources::DecodeAhead(faces);
    }
    // Without a guide box no callback would ever come, so the introduction starts at once.
    if (!inductionBox) {
        ShowStudentAtBeggining();
        return;
    }
    inductionBox->ShowInduction(text, [self] {
        if (self) self->ShowStudentAtBeggining();
    });
}

void ShowStudentAtBegginingPanel::ShowStudentAtBeggining() { StartRoutine(Introduce()); }

void ShowStudentAtBegginingPanel::Continue() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    IsContinue = true;
}

Routine ShowStudentAtBegginingPanel::Introduce() {
    Weak<ShowStudentAtBegginingPanel> self(this);
    GameManager* gm = GameManager::Instance.get();
    // A copy of the list: the loop is suspended many times, and the copy keeps the iteration valid
    // and the students alive even if the manager's list changes.
    std::vector<std::shared_ptr<StudentInfo>> students = gm ? gm->StudentList : std::vector<std::shared_ptr<StudentInfo>>{};
    int i = 1;
    for (const auto& s : students) {
        // An empty slot is skipped without advancing i, so the counter has no gaps.
        if (!s) continue;
        if (newStudentInfoDetail) newStudentInfoDetail->ShowDetail(*s);
        if (ShowCurrentNoText) ShowCurrentNoText->SetText(CounterText(i));
        if (i == 6 && buttonCaption) buttonCaption->SetText("关闭");
        // Hidden before the card moves in, so that the parts can fade in one by one. The move
        // itself runs only while the card is inactive, which from the second student on is
        // normally no longer so.
        for (UIAnimation* a : ContentAnimator)
            if (a) a->node()->SetActive(false);
        if (ShowStudentAnimator && !ShowStudentAnimator->node()->activeSelf())
            co_await ShowStudentAnimator->MoveInFixDistance(MoveInDerection::从下, 0.3f, 200);
        if (!self) co_return;
        for (UIAnimation* a : ContentAnimator) {
            if (!a) continue;
            co_await a->FadeIn(0.4f);
            if (!self) co_return;
        }
        // Cleared after the fades, so a press made while the parts were still appearing doesn't
        // skip the student.
        IsContinue = false;
        co_await WaitUntil([this] { return IsContinue; });
        if (!self) co_return;
        ++i;
    }
    if (ShowStudentAnimator && ShowStudentAnimator->node()->activeSelf()) co_await ShowStudentAnimator->FadeOut(0.3f);
    if (!self) co_return;
    closing_ = true;
    // Captures nothing of the panel, because it may run after the panel is gone and itself
    // destroys all panels.
    auto end = [] {
        if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->DestroyAllPanel();
        if (GameManager* g = GameManager::Instance.get()) g->CheckEverYearGift(SaverPoint::Morning);
    };
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, kClosingLine, "我", end);
    else end();
}

}  // namespace game
