// The student cards of the other screens: the home-visit entry, the chat portrait card, the result
// row and the strip of rows before class.
#include "students/StudentPanels.h"

#include "core/EnumTable.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "core/ClassEventRecords.h"
#include "students/StudentCardFill.h"
#include "core/StudentInfo.h"
#include "students/StudentSit.h"
#include "ui/UIAnimation.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game {

using namespace studentcard;

namespace {
// A gain of knowledge to one decimal, a whole one without it: "+30" beside "+12.5".
std::string Gain(float v) { return FormatGeneral(std::strtof(FormatOneDecimal(v).c_str(), nullptr)); }
}  // namespace

// ---------------------------------------------------------------- home-visit entry

int SingleStudentSeleteDisplay::VisitCost(const StudentInfo& s) {
    // A student without a visit setting is charged as living nearby, 15.
    HomeDistance d = s.visitSetting ? s.visitSetting->homeDistance : HomeDistance::就在附近;
    switch (d) {
        case HomeDistance::路途遥远: return 20;
        case HomeDistance::山路坎坷: return 25;
        case HomeDistance::就在附近: return 15;
    }
    // Reached only by a value outside the three named distances; it costs the same as the nearest.
    return 15;
}

// Expects a non-null student, which both callers check. The GetVisitSetting call has to come
// first, since the distance is read through visitSetting without a test.
void SingleStudentSeleteDisplay::Fill(const std::shared_ptr<StudentInfo>& s) {
    s->GetVisitSetting();  // made on first use, with its distance
    SetPortrait(StudentPortrait, *s);
    SetText(StudentName, s->StudentName);
    SetText(StudentKnowlege, studenttext::Knowlege(*s));
    MoodBar(displayBar, *s);
    SetText(StudentHomeType, EnumString(s->visitSetting->homeDistance));
    SetText(ActionConsum, "-" + std::to_string(VisitCost(*s)));
}

void SingleStudentSeleteDisplay::SetStudent(std::shared_ptr<StudentInfo> s, std::function<void()> onPick) {
    if (!s) return;
    thisStudent = s;
    Fill(s);
    if (SelectCicle) SelectCicle->SetActive(false);
    // This mark is also the lock: OnPointerClick reads its active state to decide whether the
    // entry can still be picked.
    if (HadVisit) HadVisit->SetActive(s->visitSetting->HadVisitThis);
    action = std::move(onPick);
}

// Unlike SetStudent, this leaves the action, the selection circle and the visited mark as they
// were, so an entry filled only this way has no action to run on a click.
void SingleStudentSeleteDisplay::SetArrangeStudent(std::shared_ptr<StudentInfo> s) {
    if (!s) return;
    node()->SetActive(true);
    thisStudent = s;
    Fill(s);
}

// A click counts only when the entry has a visited mark and that mark is off; with no mark node at
// all the click is ignored.
void SingleStudentSeleteDisplay::OnPointerClick(const PointerEvent&) {
    if (HadVisit && !HadVisit->activeSelf() && action) action();
}

// ---------------------------------------------------------------- chat portrait card

void StudentPortrait::SetStudentPotrait(std::shared_ptr<StudentInfo> s) {
    thisStudent = std::move(s);
    Refresh();
}

// Reads the values again from the held student, so it can be called whenever they change; with no
// student the card stays as it is.
void StudentPortrait::Refresh() {
    if (!thisStudent) return;
    const StudentInfo& s = *thisStudent;
    SetPortrait(image, s);
    SetText(StudentName, s.StudentName);
    SetText(StudentKnowlege, "知识：" + s.studentValue.GetKnowlegeDisplay());
    SetText(RelationshipText, studenttext::StageName(s));
    if (displayBar) displayBar->MoveBar(s.studentValue.心情, 100);
}

// Refreshes first, so the new values appear even when no pop-up can be made. It changes nothing in
// the student: v is only displayed, always with a "+" in front.
void StudentPortrait::ShowGain(Node* under, int v, Color color) {
    Refresh();
    if (!ShowGainPrefabs || !under) return;
    Node* n = ShowGainPrefabs(under);
    if (!n) return;
    if (Text* t = n->GetComponentInChildren<Text>()) {
        t->SetText("+" + std::to_string(v));
        t->SetColor(color);
    }
    if (auto* anim = n->GetComponent<UIAnimation>()) anim->StartRoutine(anim->TextShowStillAni("+" + std::to_string(v), 1, 0.5f));
}

void StudentPortrait::ShowGainHappiness(int v) {
    // The pop-up hangs under the mood bar, or under the card itself when it has no bar.
    ShowGain(displayBar ? displayBar->node() : node(), v, Color{0.8f, 0.2f, 0.15f, 1});
}

void StudentPortrait::ShowGainKnowlege(int v) {
    ShowGain(StudentKnowlege ? StudentKnowlege->node() : node(), v, Color{0.2f, 0.35f, 0.8f, 1});
}

// ---------------------------------------------------------------- result row

namespace {
// A gain rising on a row says what it counts: "心情+2", "心情-3".
std::string MoodGainLine(bool gained, int applied) { return "心情" + (gained ? "+" + std::to_string(applied) : std::to_string(applied)); }
}  // namespace

void SingleStudentResultDisplay::Portrait(const StudentInfo& s) {
    SetPortrait(StudentPic, s);
    SetText(StudentName, s.StudentName);
}

// Fills the row from one seat's results without storing the student, so the Gain methods and
// Refresh don't act on this student afterwards.
void SingleStudentResultDisplay::SetThis(const StudentSit& sit) {
    if (!sit.studentInfo) return;
    const StudentInfo& s = *sit.studentInfo;
    Portrait(s);
    if (KnowlegeGain) {
        KnowlegeGain->node()->SetActive(true);
        KnowlegeGain->SetText("知识+" + Gain(sit.studentSitValue.StudentKnowlegeGain));
    }
    // A row can be filled by different setters, so text left by another one has to be hidden here.
    if (EuphoriaText) EuphoriaText->node()->SetActive(false);
    MoodBar(displayBar, s);
    float mood = sit.studentSitValue.StudentHappinessGain;
    // Only a positive mood change needs a sign added: a negative one brings its own minus, and
    // zero goes without.
    SetText(HappinessGainText, (mood > 0 ? "+" : "") + FormatGeneral(mood));
}

void SingleStudentResultDisplay::SetThisAfterReviewOver(std::shared_ptr<StudentInfo> s, float examSkillGain) {
    if (!s) return;
    Portrait(*s);
    if (KnowlegeGain) {
        KnowlegeGain->node()->SetActive(true);
        KnowlegeGain->SetText("考试技巧+" + FormatGeneral(examSkillGain));
    }
    if (EuphoriaText) EuphoriaText->node()->SetActive(false);
    MoodBar(displayBar, *s);
}

// The unnamed bool only selects this overload. It is the one setter here that stores student,
// which Refresh, Gainhappiness, ShowHappinessApplied and GainKnowlege need in order to do
// anything. Pop-ups left from earlier use are removed.
void SingleStudentResultDisplay::SetThis(std::shared_ptr<StudentInfo> s, bool) {
    if (!s) return;
    student = s;
    Refresh();
    ClearPosObject();
}

void SingleStudentResultDisplay::SetThis(const TestStudentValue& v) {
    if (!v.student) return;
    const StudentInfo& s = *v.student;
    Portrait(s);
    // Any type other than the first two is labelled "理解力+".
    const char* kind = v.knowlegeType == KnowlegeType::记忆力 ? "记忆力+" : v.knowlegeType == KnowlegeType::运算力 ? "运算力+" : "理解力+";
    if (KnowlegeGain) {
        KnowlegeGain->node()->SetActive(true);
        KnowlegeGain->SetText(kind + FormatGeneral(v.StudentKnowlegeGain));
    }
    if (EuphoriaText) {
        EuphoriaText->node()->SetActive(true);
        // Reads as gain = total, such as "+2=35". The total is taken from the student, so the gain
        // must already have been applied when this is called.
        EuphoriaText->SetText("好感度：+" + FormatGeneral(v.StudentFavoriteGain) + "=" + std::to_string(s.studentValue.好感度));
    }
    if (displayBar) displayBar->MoveBar(s.studentValue.心情, 100, v.StudentHappinessGain);
}

void SingleStudentResultDisplay::SetThis(std::shared_ptr<StudentInfo> s) {
    if (!s) return;
    Portrait(*s);
    if (KnowlegeGain) KnowlegeGain->node()->SetActive(false);
    if (EuphoriaText) EuphoriaText->node()->SetActive(false);
    if (displayBar) displayBar->MoveBar(s->studentValue.心情, 100);
}

void SingleStudentResultDisplay::Refresh() {
    if (!student) return;
    const StudentInfo& s = *student;
    Portrait(s);
    if (KnowlegeGain) {
        KnowlegeGain->node()->SetActive(true);
        KnowlegeGain->SetText(studenttext::Knowlege(s));
    }
    if (EuphoriaText) {
        EuphoriaText->node()->SetActive(true);
        EuphoriaText->SetText(studenttext::StageAndEffect(s));
    }
    MoodBar(displayBar, s);
}

// Destroys the pop-ups but keeps the anchors, which later gains hang new ones on.
void SingleStudentResultDisplay::ClearPosObject() {
    for (Node* anchor : {posKnowlege, posHappiness, posFavorite})
        if (anchor) anchor->DestroyChildren();
}

// Does nothing when the row has no such anchor or no pop-up factory, so callers needn't check. The
// animation runs as a routine on the pop-up's own component, not on the row.
void SingleStudentResultDisplay::PopUp(Node* anchor, const std::string& text) {
    if (!anchor || !ShowStudentGainPrefabs) return;
    Node* n = ShowStudentGainPrefabs(anchor);
    if (!n) return;
    if (auto* anim = n->GetComponent<UIAnimation>()) anim->StartRoutine(anim->TextShowStillAni(text, 1, 0.5f));
}

// Changes the student's mood and then shows it. The text carries the amount that was really
// applied, while the sign follows the amount asked for: a request of 5 with 0 applied reads
// "心情+0". The previous mood pop-up is removed first so that two don't overlap.
void SingleStudentResultDisplay::Gainhappiness(int value) {
    if (!student) return;
    int applied = student->GainHappinessAndNoDisplay(value);
    if (posHappiness) posHappiness->DestroyChildren();
    PopUp(posHappiness, MoodGainLine(value > 0, applied));
    Refresh();
}

// For a change already made elsewhere: it only displays, so using it together with Gainhappiness
// for one change would show that change twice. Here the sign follows the applied amount, and 0
// reads "心情0".
void SingleStudentResultDisplay::ShowHappinessApplied(int applied) {
    if (!student) return;
    if (posHappiness) posHappiness->DestroyChildren();
    PopUp(posHappiness, MoodGainLine(applied > 0, applied));
    Refresh();
}

// Also changes the student. The pop-up shows what GainKownlege returns, not the value passed in,
// with a decimal only where there is one: 12.5 gives "知识+12.5", 30 gives "知识+30".
void SingleStudentResultDisplay::GainKnowlege(int value) {
    if (!student) return;
    float g = student->GainKownlege(static_cast<float>(value));
    PopUp(posKnowlege, "知识+" + Gain(g));
    Refresh();
}

// Display only: the relationship value itself isn't changed here, so the caller has to have done
// that for Refresh to show it.
void SingleStudentResultDisplay::GainRelationship(int value) {
    PopUp(posFavorite, "好感+" + std::to_string(value));
    Refresh();
}

void SingleStudentResultDisplay::SetRelationshipGain(int value) { SetText(RelationshipGain, "师生关系+" + std::to_string(value)); }

// ---------------------------------------------------------------- strip

void StudentInfobeforeClass::ShowStudent() {
    std::vector<SingleStudentResultDisplay*> rows = node()->GetComponentsInChildren<SingleStudentResultDisplay>(true);
    // All rows are hidden before the class is read, so rows beyond the class size, or the whole
    // strip when there is no manager, stay hidden.
    for (auto* r : rows) r->node()->SetActive(false);
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->StudentList.size() > rows.size())
        Log::Warning("the strip has " + std::to_string(rows.size()) + " rows for " + std::to_string(gm->StudentList.size()) + " students");
    // Stops at the shorter of the two lists: with 6 students and 4 rows, the last 2 students get
    // no row and the warning above is logged.
    for (size_t i = 0; i < gm->StudentList.size() && i < rows.size(); ++i) {
        rows[i]->node()->SetActive(true);
        // Picks the overload with a single student, which shows portrait, name and mood and hides
        // the knowledge and relationship texts.
        rows[i]->SetThis(gm->StudentList[i]);
    }
}

}  // namespace game
