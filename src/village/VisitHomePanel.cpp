/*
 * Takes a home visit from the planning table to the start of the talk. The table collects up to
 * three students, charges their total cost once and passes them to the panel manager. At the
 * doorstep WaitingBox types out a scene, lets the player choose between two options if the event
 * has them, and then offers a single button that begins the talk. The trust gathered there is
 * handed to the visit panel at that moment. The flags choosing_ and busy_ decide which clicks
 * count while the routines run.
 */
#include "village/VisitHomePanel.h"

#include "core/GameManager.h"
#include "core/GlobalString.h"
#include "core/Player.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "core/DialogeManeger.h"
#include "ui/RandomTool.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "ui/Widgets.h"
#include "village/VisitShared.h"

namespace game {

using namespace visitui;

namespace {

void Message(const std::string& line) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(line);
}

// Without a student the text is returned as it is, with the "[同学]" mark still in it.
std::string WithName(const std::string& text, const StudentInfo* s) {
    return s ? eng::utf8::ReplaceAll(text, "[同学]", s->StudentName) : text;
}

}  // namespace

// ---------------------------------------------------------------- the planning table

void VisitHomeTablePanel::SetVisitHomeTablePanel() {
    CurrentSelect.clear();
    GameManager* gm = GameManager::Instance.get();
    const size_t count = gm ? gm->StudentList.size() : 0;
    for (size_t i = 0; i < singleStudentSeleteDisplays.size(); ++i) {
        SingleStudentSeleteDisplay* entry = singleStudentSeleteDisplays[i];
        if (!entry) continue;
        // Cells without a student are hidden: with 20 cells and 18 students the last two go dark.
        // A null student in the list hides its cell as well.
        const bool there = i < count && gm->StudentList[i];
        entry->node()->SetActive(there);
        if (!there) continue;
        // The cell keeps this callback, so both handles are weak and a tap does nothing once
        // either object is gone.
        Weak<VisitHomeTablePanel> self(this);
        Weak<SingleStudentSeleteDisplay> cell(entry);
        entry->SetStudent(gm->StudentList[i], [self, cell] {
            if (self && cell) self->SelectSingleStudent(cell.get());
        });
    }
    if (Animator) StartRoutine(Animator->MoveInFixDistance(MoveInDerection::从下, 0.2f, 150));
    UpdateDisplay();
}

void VisitHomeTablePanel::UpdateDisplay() {
    // All slots are hidden and then filled again from the front, so when the first of three
    // students is removed the other two move up and no old face stays in the third slot.
    for (SingleStudentSeleteDisplay* slot : SelectStudents)
        if (slot) slot->node()->SetActive(false);
    int total = 0;
    for (size_t i = 0; i < CurrentSelect.size(); ++i) {
        // The dereference relies on SelectSingleStudent adding only non-null students. The cost is
        // counted even for a student who has no slot to be shown in.
        total += SingleStudentSeleteDisplay::VisitCost(*CurrentSelect[i]);
        if (i < SelectStudents.size() && SelectStudents[i]) SelectStudents[i]->SetArrangeStudent(CurrentSelect[i]);
    }
    Consum = total;
    if (TotalConsum) TotalConsum->SetText("总体力消耗：" + std::to_string(total));
}

void VisitHomeTablePanel::SelectSingleStudent(SingleStudentSeleteDisplay* entry) {
    if (!entry || !entry->thisStudent) return;
    // The circle's state records whether the student is chosen. This is tested before the limit,
    // so a student can still be taken off when three are chosen, while a fourth only brings up the
    // message.
    if (entry->SelectCicle && entry->SelectCicle->activeSelf()) {
        entry->SelectCicle->SetActive(false);
        std::erase(CurrentSelect, entry->thisStudent);
    } else if (CurrentSelect.size() < 3) {
        if (entry->SelectCicle) entry->SelectCicle->SetActive(true);
        CurrentSelect.push_back(entry->thisStudent);
    } else {
        Message("家访学生已满！");
    }
    UpdateDisplay();
}

void VisitHomeTablePanel::GoToVisit() {
    if (CurrentSelect.empty()) {
        Message("请选择至少一名学生！");
        return;
    }
    Player* p = Player::Instance.get();
    // Consum is the total from the last UpdateDisplay, so each change of the selection must be
    // followed by one. If the points are refused, the selection stays and no visit is recorded.
    if (!p || !p->TryConsumAction(Consum)) return;
    if (GameManager* gm = GameManager::Instance.get()) gm->AddGlobalTime(GlobalString::家访过了, 1);
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->DoHomeVisit(CurrentSelect);
    // The table stays on screen until the cover hides it: it takes no second departure.
    for (SingleStudentSeleteDisplay* entry : singleStudentSeleteDisplays)
        if (entry) entry->action = nullptr;
    // Cleared only after DoHomeVisit has been given the list. A second press then stops at the
    // empty check above and cannot charge again.
    CurrentSelect.clear();
}

void VisitHomeTablePanel::CancleThis() { Node::Destroy(node()); }

// ---------------------------------------------------------------- the doorstep

void WaitingOptions::SetThisWaitingOptions(const WaitingOption& option, std::function<void()> action) {
    node()->SetActive(true);
    if (Content) Content->SetText(option.OptionContent);
    if (showActionConsumDisplay) {
        // The cost badge shows only for an option that costs something; it is also switched off
        // here because the same button may have shown a cost before.
        showActionConsumDisplay->node()->SetActive(option.OptionConsum > 0);
        if (option.OptionConsum > 0) showActionConsumDisplay->SetThis(option.OptionConsum);
    }
    // Set and not Add, so the button runs only the action of the option it shows now.
    if (btn) btn->onClick.Set(std::move(action));
}

void WaitingOptions::SetBegingOption(std::function<void()> action) {
    node()->SetActive(true);
    if (Content) Content->SetText("开始谈话吧！");
    if (showActionConsumDisplay) showActionConsumDisplay->node()->SetActive(false);
    if (btn) btn->onClick.Set(std::move(action));
}

WaitingEvent WaitingBox::GetWaitingEvent() const {
    ClassEventManager* m = ClassEventManager::Instance.get();
    // With no manager or no events loaded the fallback event keeps the visit going, and Pick is
    // not asked to choose from an empty list.
    if (!m || m->waitingEventList.empty()) return FallbackWaitingEvent();
    return eng::Random::Global().Pick(m->waitingEventList);
}

void WaitingBox::HideButtons() {
    for (WaitingOptions* o : {LeftOption, RightOption, CenterOption})
        if (o) o->node()->SetActive(false);
}

void WaitingBox::SetWaitingBox(std::shared_ptr<StudentInfo> student) { StartRoutine(DoWaitingBox(std::move(student))); }

Routine WaitingBox::DoWaitingBox(std::shared_ptr<StudentInfo> student) {
    TrustValue = 0;
    // Both flags stay off while the box slides in and the scene is typed, so ClickOption and
    // StartVisitChat turn down any click until there is something to choose.
    choosing_ = busy_ = false;
    HideButtons();
    if (Content) Content->ClearAllText();
    node()->SetActive(true);
    if (uiAnimator) co_await uiAnimator->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150);
    thisWaitingEvent = GetWaitingEvent();
    const std::string scene = WithName(thisWaitingEvent.Content, student.get());
    if (Content) co_await Content->DoText(scene, kTypeInterval);
    thisStudent = student;
    const auto& options = thisWaitingEvent.waitingOptions;
    // An event with no option or just one gives no choice: the talk is offered at once and
    // TrustValue stays 0.
    if (options.size() <= 1) {
        OfferHandOver();
        co_return;
    }
    Weak<WaitingBox> self(this);
    // Each callback owns a copy of its option, so it does not depend on thisWaitingEvent staying
    // unchanged.
    WaitingOption first = options[0], second = options[1];
    if (LeftOption) LeftOption->SetThisWaitingOptions(first, [self, first] {
        if (self) self->ClickOption(first);
    });
    if (RightOption) RightOption->SetThisWaitingOptions(second, [self, second] {
        if (self) self->ClickOption(second);
    });
    choosing_ = true;
}

void WaitingBox::ClickOption(const WaitingOption& option) {
    if (busy_ || !choosing_) return;
    ConfirmSound();
    Player* p = Player::Instance.get();
    if (!p || !p->TryConsumAction(option.OptionConsum)) return;  // refused: both options stay
    // The flags change before the routine starts, so a second tap on either option is turned away
    // and cannot pay twice.
    busy_ = true;
    choosing_ = false;
    StartRoutine(DoOption(option));
}

// The option is taken by value because the routine goes on after ClickOption has returned, when
// the caller's reference may no longer be valid.
Routine WaitingBox::DoOption(WaitingOption option) {
    HideButtons();
    // The effect is applied before the outcome is typed, so trust and goods are settled by the
    // time the talk can begin.
    DoEffect(option.OptionEffect);
    const std::string outcome = WithName(option.OptionEffectContent, thisStudent.get());
    if (Content) co_await Content->DoText(outcome, kTypeInterval);
    // This has to be cleared by the time the player presses the centre button, as StartVisitChat
    // refuses while it is set.
    busy_ = false;
    OfferHandOver();
    if (visitHomePanel) visitHomePanel->UpdateDisplay();
}

void WaitingBox::OfferHandOver() {
    Weak<WaitingBox> self(this);
    if (CenterOption) CenterOption->SetBegingOption([self] {
        if (self) self->StartVisitChat();
    });
    choosing_ = true;
}

void WaitingBox::StartVisitChat() {
    // The flag choosing_ is also true while the two options are up, so the centre button's
    // visibility is what tells the hand-over from the choice.
    if (!choosing_ || busy_ || !CenterOption || !CenterOption->node()->activeSelf()) return;
    choosing_ = false;
    HideButtons();
    // The trust is passed on once, before the box fades; choosing_ is already off, so a second
    // press cannot begin the talk again.
    if (visitHomePanel) visitHomePanel->VisitBoxBeggin(TrustValue);
    if (uiAnimator) StartRoutine(uiAnimator->FadeOut(0.3f));
}

void WaitingBox::DoEffect(const std::string& effect) {
    WaitingEffect e;
    // An effect that cannot be parsed is logged and leaves trust and goods alone; the visit goes
    // on.
    if (!ParseWaitingEffect(effect, e)) {
        eng::Log::Warning("doorstep effect \"" + effect + "\" does nothing");
        return;
    }
    // Trust adds up from the 0 set in DoWaitingBox, so an effect worth 5 hands 5 to the talk.
    TrustValue += e.trust;
    if (!e.goodName.empty())
        if (InventoryManager* inv = InventoryManager::Instance.get()) inv->GainGood(e.goodName, e.goodAmount);
}

}  // namespace game
