/*
 * Turns each lesson gain into three things: a change on the StudentInfo, a running total in
 * studentSitValue and a text waiting in ShowTextAnimationStack. The gain methods only push their
 * texts; Update pops them later, one at a time, so several gains in one frame do not float over
 * each other. Seating has to come first, because it sets the studentInfo that these methods work
 * on. Whether a seat counts as taken depends on its display being active, not on that pointer.
 * NewStudentSits works apart from this and reveals a list of widgets with a staggered slide.
 */
#include "students/StudentSit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/GameManager.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "ui/UIAnimation.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game {

// ---------------------------------------------------------------- states

std::shared_ptr<const StudentStat> StudentStat::Default() {
    // Built on the first call and shared from then on. The object is const, so no seat can alter
    // the state that another seat reads.
    static const auto kDefault = std::make_shared<const StudentStat>(StudentStat{StatType::一般, StatName::听课, "", StatColor::无, {}});
    return kDefault;
}

std::string StudentStatCommander::LevelText(StatType type) {
    // Relies on the signed numbers of StatType with the middle level at 0; renumbering the enum
    // would change these words without a compile error.
    int v = static_cast<int>(type);
    if (v > 0) return "积极";
    if (v == 0) return "一般";
    return "消极";
}

std::string StudentStatCommander::GetCurrentStatLevel() const {
    return CurrentStat ? LevelText(CurrentStat->statType) : "一般";
}

// ---------------------------------------------------------------- seat

float StudentSit::RoundOneDecimal(float v) { return std::strtof(FormatOneDecimal(v).c_str(), nullptr); }

std::string StudentSit::Shortest(float v) { return FormatGeneral(v); }

void StudentSit::SitStudentImmidiatly(std::shared_ptr<StudentInfo> student) {
    SitStudent(std::move(student));
    // SitStudent leaves the totals alone, so without this reset the previous student's gains would
    // count for the new one.
    InitStudentValue();
}

void StudentSit::SitStudent(std::shared_ptr<StudentInfo> student) {
    statCommander = std::make_shared<StudentStatCommander>();
    // Nothing in the lesson gives a seated student a state, and the speech lines read one: every
    // student sits down as an ordinary listener.
    statCommander->CurrentStat = StudentStat::Default();
    // Stored before SetStudentDisplay runs, because UpdateStudentDisplay reads this member and not
    // the argument.
    studentInfo = std::move(student);
    if (StudentInfoDisplay) StudentInfoDisplay->SetActive(true);
    if (!studentInfo) return;
    SetStudentDisplay(*studentInfo);
    if (HappinessStatName) HappinessStatName->SetText(EnumString(studentInfo->studentValue.HappinessStat));
    if (HappinessDescript) HappinessDescript->SetText(studentInfo->GetStudentHappinessStatEffectStr());
}

void StudentSit::InitStudentValue() {
    studentSitValue = StudentSitValue{};
    StudentDiscipline = 0;
}

void StudentSit::ClearStudent() {
    // Only hides the display; studentInfo and the totals keep their values until the seat is used
    // again.
    if (StudentInfoDisplay) StudentInfoDisplay->SetActive(false);
}

bool StudentSit::CheckSitStudent() const { return StudentInfoDisplay && StudentInfoDisplay->activeSelf(); }

void StudentSit::SetStudentDisplay(const StudentInfo& student) {
    if (StudentPortrait) StudentPortrait->SetSprite(GameManager::GetStudentPortrait(student));
    if (StudentName) StudentName->SetText(student.StudentName);
    if (StudentSexIcon) StudentSexIcon->SetSprite(student.sex == Sex::女 ? GirlIcon : BoyIcon);
    UpdateStudentDisplay();
}

void StudentSit::UpdateStudentDisplay() {
    if (!studentInfo) return;
    // Reads the student's current values, so callers apply a change first and refresh afterwards.
    const StudentValue& v = studentInfo->studentValue;
    if (StudentFavoriteDegree) StudentFavoriteDegree->SetText(std::to_string(v.GetRelationship()));
    if (StudentKnowlege) StudentKnowlege->SetText(v.GetKnowlegeDisplay());
    if (HappinessBar) HappinessBar->MoveBar(v.心情, 100, "心情");
}

void StudentSit::GainKownlege(float value) {
    if (!studentInfo) return;
    // What counts is the amount the student's own method returns, not the amount asked for.
    // Rounding before adding keeps the total equal to the sum of the texts shown: 1.24 twice gives
    // 1.2 + 1.2 = 2.4, not 2.48.
    float g = RoundOneDecimal(studentInfo->GainKownlege(value));
    studentSitValue.StudentKnowlegeGain += g;
    ShowTextAnimationStack.push("知识+" + Shortest(g));
    UpdateStudentDisplay();
}

void StudentSit::GainRelationship(float value) {
    // Rounded before it is handed on, unlike knowledge, so the student, the total and the text all
    // use the same number: 2.34 counts as 2.3 in each.
    float g = RoundOneDecimal(value);
    if (studentInfo) studentInfo->GainRelationship(g);
    studentSitValue.StudentEuphoriaGain += g;
    ShowTextAnimationStack.push("好感度+" + Shortest(g));
    UpdateStudentDisplay();
}

void StudentSit::HappinessGain(int value) {
    if (!studentInfo) return;
    int a = studentInfo->GainHappinessAndNoDisplay(value);
    studentSitValue.StudentHappinessGain += static_cast<float>(a);
    // A negative number brings its own minus sign, so only a gain needs the plus: 3 gives "心情+3"
    // and -3 gives "心情-3".
    ShowTextAnimationStack.push(a > 0 ? "心情+" + std::to_string(a) : "心情" + std::to_string(a));
    UpdateStudentDisplay();
}

void StudentSit::SayWord(const std::string& content) {
    if (!studentWordPrefabs) return;
    Node* bubble = studentWordPrefabs(node());
    if (!bubble) return;
    if (Text* t = bubble->GetComponentInChildren<Text>()) t->SetText(content);
    if (auto* anim = bubble->GetComponent<UIAnimation>()) anim->StartRoutine(anim->HeightUpAndDestroy(0.3f, 2, 0.5f));
}

Routine StudentSit::DoSitStudent(std::shared_ptr<StudentInfo> student) {
    // Taken before the wait, since the seat may be destroyed during that half second; testing it
    // first keeps GreenCircle from being read on a dead object.
    Weak<StudentSit> self(this);
    if (GreenCircle) GreenCircle->SetActive(true);
    SitStudent(std::move(student));
    studentSitValue = StudentSitValue{};
    co_await WaitSeconds(0.5f);
    if (self && GreenCircle) GreenCircle->SetActive(false);
}

void StudentSit::Update() {
    if (ShowTextAnimationStack.empty() && !IsWaitting) return;
    if (!ShowTextAnimationStack.empty() && !IsWaitting) {
        // Copied before the pop destroys it. The newest text comes out first, as this is a stack.
        std::string text = ShowTextAnimationStack.top();
        ShowTextAnimationStack.pop();
        if (ShowStudentGainPrefabs)
            if (Node* n = ShowStudentGainPrefabs(node()))
                if (auto* anim = n->GetComponent<UIAnimation>()) anim->StartRoutine(anim->TextShowAni3(text, 0.5f, 1, 0.5f));
        IsWaitting = true;
    }
    // The frame that shows a text already counts towards its wait. With timer at 0.6 and frames of
    // 0.25 s, time reaches 0.75 on the third frame, which ends the wait, and the next text appears
    // on the fourth.
    time += Time::deltaTime();
    if (time > timer) {
        IsWaitting = false;
        time = 0;
    }
}

void StudentSit::OnDestroy() {
    // NoEmptySit holds plain pointers to seats, so a destroyed seat has to take itself out or the
    // list would keep a dangling one.
    if (ClassEventManager* cem = ClassEventManager::Instance.get()) std::erase(cem->NoEmptySit, this);
}

// ---------------------------------------------------------------- the row

void NewStudentSits::OnEnable() { StartRoutine(DoShowStudentSit()); }

void NewStudentSits::OnDisable() {
    // Hides the widgets again so that the next OnEnable can slide them in from the start.
    for (const auto& w : StudentSitList)
        if (UIAnimation* a = w.get()) a->node()->SetActive(false);
}

void NewStudentSits::ShowStudentSit() { StartRoutine(DoShowStudentSit()); }

Routine NewStudentSits::DoShowStudentSit() {
    Weak<NewStudentSits> self(this);
    co_await WaitSeconds(0.2f);
    // The row is tested again after each wait, before its list is touched.
    for (size_t i = 0; self && i < StudentSitList.size(); ++i) {
        UIAnimation* a = StudentSitList[i].get();
        if (!a) continue;
        a->node()->SetActive(true);
        a->StartRoutine(a->MoveInFixDistance(MoveInDerection::从下, 0.3f, 300));
        // Half the length of the slide, so neighbours overlap in motion. With no gaps in the list,
        // widget i starts at about 0.2 + 0.15 * i seconds, the sixth at 0.95.
        co_await WaitSeconds(0.15f);
    }
}

}  // namespace game
