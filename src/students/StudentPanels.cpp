/*
 * Fills the student screens: the quality chips, the detail card, the class list, the detail pop-up
 * and the panel for picking one student. The list panels build a row for each student from a
 * prefab function and give it a click action that leads back to the panel, which shows the details
 * or moves the selection. Those actions hold weak references, because a row's click may come when
 * its target is gone. The texts in studenttext are shared, so a value reads the same on each card
 * that uses them.
 */
#include "students/StudentPanels.h"

#include <cmath>

#include "core/EnumTable.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "core/ClassEventRecords.h"
#include "students/StudentCardFill.h"
#include "core/StudentInfo.h"
#include "students/StudentSit.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game {

namespace {
void Confirm() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}
}  // namespace

using namespace studentcard;

namespace studenttext {
std::string Knowlege(const StudentInfo& s) { return "知识：" + s.studentValue.GetKnowlegeDisplay(); }
std::string StageName(const StudentInfo& s) { return EnumString(s.studentValue.HappinessStat); }
std::string StageAndEffect(const StudentInfo& s) {
    return StageName(s) + "：" + s.GetStudentHappinessStatEffectStr();
}
std::string RankName(const StudentInfo& s) { return EnumString(s.studentRank); }
// Rounds to whole percents, with halves going to the even number in the default rounding mode:
// 0.85 gives 85%, and 1.125 gives 112.5 and then 112%. The percent has to fit into 16 bits.
std::string StudyAbility(float ability) {
    float percent = ability * 100.0f;
    auto whole = static_cast<int16_t>(std::nearbyint(static_cast<double>(percent)));
    return "学习能力：" + std::to_string(whole) + "%";
}
}  // namespace studenttext

// ---------------------------------------------------------------- quality chips

void SingleQuality::SetSingleQuality(const std::string& name, std::function<void()> action, bool good) {
    QualityName = name;
    OnlyAction(btn, std::move(action));
    SetText(QualityNameText, name);
    // The colour goes on the chip's own Image and is the only place where good and bad differ.
    if (auto* img = node()->GetComponent<Image>()) img->SetColor(good ? GoodeQuality : BadQuality);
}

void StudentQualityPanel::SetStudentQualityPanel(const StudentInfo& student) {
    // The old chips go first, so filling the panel for another student doesn't add to the last
    // one's chips.
    if (Content) Content->DestroyChildren();
    Weak<StudentQualityPanel> self(this);
    for (const auto& q : student.studentQualitise) {
        if (!q || !QualityPrefabs || !Content) continue;
        Node* chip = QualityPrefabs(Content);
        auto* single = chip ? chip->GetComponent<SingleQuality>() : nullptr;
        if (!single) continue;
        // The action keeps its own copy of the text, so a later click doesn't need the quality
        // record.
        std::string descript = q->QualityDescript;
        single->SetSingleQuality(q->QualityName, [self, descript] {
            if (self) self->ShowQualityDescript(descript);
        }, q->Level >= 0);
    }
    // Replaces the description left from the student shown before.
    ShowQualityDescript("点击品质查看详细说明……");
}

void StudentQualityPanel::ShowQualityDescript(const std::string& text) { SetText(QualityDescriptText, text); }

// ---------------------------------------------------------------- detail card

void NewStudentInfoDetail::ShowDetail(const StudentInfo& s) {
    SetText(StudentNameText, s.StudentName);
    SetPortrait(StudentPortraitImg, s);
    SetText(StudentKnowlegeText, studenttext::Knowlege(s));
    SetText(StudentStatEffect, studenttext::StageAndEffect(s));
    SetText(StudentRateText, studenttext::RankName(s));
    SetText(StudentSelfStudy, "自学能力：" + FormatGeneral(s.studentValue.自学能力));
    SetText(StudentStudyAbility, studenttext::StudyAbility(s.Get学习能力()));
    SetText(StudentMood, "心态：" + std::to_string(s.studentValue.心态));
    MoodBar(HappinessBar, s);
    if (qualityPanel) qualityPanel->SetStudentQualityPanel(s);
}

// ---------------------------------------------------------------- class list

void SingleStudentDisplay::SetStudentDisplayInHomeVisit(std::shared_ptr<StudentInfo> s) {
    // A null student leaves the row exactly as it was.
    if (!s) return;
    SetPortrait(StudentPortrait, *s);
    SetText(KnowlegeText, studenttext::Knowlege(*s));
    MoodBar(happinessBar, *s);
    SetText(HappinessStat, studenttext::StageName(*s));
    SetText(StudentRankText, studenttext::RankName(*s));
    SetText(StudentNameDisplay, s->StudentName);
    // Moved last, because the lines above still read through s.
    ThisStudent = std::move(s);
}

void SingleStudentDisplay::SetStudentDisplay(std::shared_ptr<StudentInfo> s, std::function<void()> action) {
    SetStudentDisplayInHomeVisit(std::move(s));
    // The action runs before the sound, and an empty action still gives the sound.
    OnlyAction(CheckStudentBtn, [action] {
        if (action) action();
        Confirm();
    });
}

// Rebuilds the whole list from the game's students, so it can be called again after the class has
// changed. Null students and rows without the expected component are skipped.
void StudentInfoPanel::SetStudentInfoPanel() {
    if (StudentListDisplay) StudentListDisplay->ClearItem();
    GameManager* gm = GameManager::Instance.get();
    Weak<StudentInfoPanel> self(this);
    if (gm && StudentListDisplay && SingleStudentDisplayPrefabs) {
        for (const auto& s : gm->StudentList) {
            if (!s) continue;
            // Rows go under the list's content node when it has one, otherwise directly under the
            // list.
            Node* row = SingleStudentDisplayPrefabs(StudentListDisplay->contentRectTra ? StudentListDisplay->contentRectTra
                                                                                       : StudentListDisplay->node());
            auto* display = row ? row->GetComponent<SingleStudentDisplay>() : nullptr;
            if (!display) continue;
            // The click action adds no owner of the student; if the student or the panel is gone
            // by then, the click does nothing.
            std::weak_ptr<StudentInfo> who = s;
            display->SetStudentDisplay(s, [self, who] {
                if (auto st = who.lock(); st && self) self->ShowStudentDetial(*st);
            });
            StudentListDisplay->AddItem(row);
        }
    }
    // No student is chosen yet, so the hint stands where the details will be until
    // ShowStudentDetial swaps the two.
    if (Right) Right->SetActive(false);
    if (Hint) Hint->SetActive(true);
}

// The list is filled before the slide, so it comes in complete. The panel may be closed while it
// moves, hence the test before the close button is touched.
Routine StudentInfoPanel::ShowUp() {
    Weak<StudentInfoPanel> self(this);
    SetStudentInfoPanel();
    if (Content) co_await Content->MoveInFixDistance(MoveInDerection::从下, 0.2f, 150);
    if (!self) co_return;
    if (CloseBtn) co_await CloseBtn->FadeIn(0.2f);
}

void StudentInfoPanel::ShowStudentDetial(const StudentInfo& s) {
    if (Right) Right->SetActive(true);
    if (Hint) Hint->SetActive(false);  // the details take its place
    if (infoDetail) infoDetail->ShowDetail(s);
}

// Destroys the panel, unlike the detail pop-up below, which is only hidden and can be shown again.
void StudentInfoPanel::CloseThis() { Node::Destroy(node()); }

// ---------------------------------------------------------------- detail pop-up

void SingleStudentDetailDisplay::ShowSingleStudent(const StudentInfo& s) {
    node()->SetActive(true);
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound("出现声", 0.5f);
    if (infoDetail) infoDetail->ShowDetail(s);
    // Started on the animation component and not awaited, so the call returns while the pop-up is
    // still sliding in.
    if (Uianimatior) Uianimatior->StartRoutine(Uianimatior->MoveInFixDistance(MoveInDerection::从下, 0.2f, 200));
}

void SingleStudentDetailDisplay::CloseThis() {
    Confirm();
    node()->SetActive(false);
}

// ---------------------------------------------------------------- pick one student

void SingleSelectStudent::SetSingleSelectStudent(std::shared_ptr<StudentInfo> s, std::function<void()> action) {
    // Leaves the entry untouched for a null student, its button included.
    if (!s) return;
    SetPortrait(Portrait, *s);
    SetText(StudentNameText, s->StudentName);
    SetText(KnowlegeText, studenttext::Knowlege(*s));
    SetText(HappinessText, "心情：" + FormatGeneral(s->studentValue.心情));
    SetText(RelationshipText, "好感度：" + std::to_string(s->studentValue.GetRelationship()));
    if (grid) {
        grid->DestroyChildren();
        for (const auto& q : s->studentQualitise) {
            if (!q || !SingleQualityPrefabs) continue;
            Node* chip = SingleQualityPrefabs(grid);
            if (!chip) continue;
            if (Text* t = chip->GetComponentInChildren<Text>()) t->SetText(q->QualityName);
            // The same split as in StudentQualityPanel, with level 0 on the good side. These chips
            // get no click action.
            if (auto* img = chip->GetComponent<Image>()) img->SetColor(q->Level < 0 ? BadQualitySprite : GoodQualitySprite);
        }
    }
    // Each entry starts without its ring; SelectStudent alone turns it on.
    if (SelectCircle) SelectCircle->SetActive(false);
    OnlyAction(btn, std::move(action));
    student = std::move(s);
}

void SelectStduentPanel::SetSelectStudentPanel(const std::string& title, StudentMethodFeedBack callback) {
    if (layoutDisplay) layoutDisplay->DestroyChildren();
    // The entries were just destroyed, and a pointer kept to one of them would later be used by
    // SelectStudent or Comfirm.
    CurrentSelect = nullptr;
    SetText(Title, title);
    feedBack = std::move(callback);
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !layoutDisplay || !SingleSelectStudentPrefabs) return;
    Weak<SelectStduentPanel> self(this);
    SingleSelectStudent* first = nullptr;
    for (const auto& s : gm->StudentList) {
        if (!s) continue;
        Node* n = SingleSelectStudentPrefabs(layoutDisplay);
        auto* entry = n ? n->GetComponent<SingleSelectStudent>() : nullptr;
        if (!entry) continue;
        Weak<SingleSelectStudent> e(entry);
        // Both the panel and the entry are held weakly, because either may be gone when the click
        // arrives.
        entry->SetSingleSelectStudent(s, [self, e] {
            if (self && e) self->SelectStudent(e.get());
        });
        if (!first) first = entry;
    }
    // The first usable entry is chosen in advance, so Comfirm has a student unless no entry could
    // be built.
    if (first) SelectStudent(first);
}

void SelectStduentPanel::SelectStudent(SingleSelectStudent* entry) {
    // Choosing the current entry again must stop here: the lines below would turn its ring on and
    // then off.
    if (!entry || entry == CurrentSelect) return;
    if (entry->SelectCircle) entry->SelectCircle->SetActive(true);
    if (CurrentSelect && CurrentSelect->SelectCircle) CurrentSelect->SelectCircle->SetActive(false);
    CurrentSelect = entry;
}

void SelectStduentPanel::Comfirm() {
    // Taken before the panel goes, so a callback that opens a screen finds it closed.
    StudentMethodFeedBack callback = feedBack;
    // The shared pointer keeps the student alive once the entry holding it is destroyed with the
    // panel.
    std::shared_ptr<StudentInfo> chosen = CurrentSelect ? CurrentSelect->student : nullptr;
    Node::Destroy(node());
    // Without a chosen student the panel closes and the callback isn't called.
    if (callback && chosen) callback(chosen);
}

// Closes without calling the callback, so the opener gets no word of a cancelled choice.
void SelectStduentPanel::Cancel() { Node::Destroy(node()); }

}  // namespace game
