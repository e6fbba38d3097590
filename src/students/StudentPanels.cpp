#include "students/StudentPanels.h"

#include <cmath>

#include "core/EnumTable.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "lessons/ClassEventRecords.h"
#include "students/StudentInfo.h"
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
void SetText(Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
void SetPortrait(Image* img, const StudentInfo& s) {
    if (img) img->SetSprite(GameManager::GetStudentPortrait(s));
}
void MoodBar(DisplayBar* bar, const StudentInfo& s) {
    if (bar) bar->MoveBar(s.studentValue.心情, 100, "心情");
}
void OnlyAction(Button* b, std::function<void()> action) {
    if (b) b->onClick.Set(std::move(action));
}
}  // namespace

namespace studenttext {
std::string Knowlege(const StudentInfo& s) { return "知识：" + s.studentValue.GetKnowlegeDisplay(); }
std::string StageName(const StudentInfo& s) { return EnumString(s.studentValue.HappinessStat); }
std::string StageAndEffect(const StudentInfo& s, const std::string& colon) {
    return StageName(s) + colon + s.GetStudentHappinessStatEffectStr();
}
std::string RankName(const StudentInfo& s) { return EnumString(s.studentRank); }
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
    if (auto* img = node()->GetComponent<Image>()) img->SetColor(good ? GoodeQuality : BadQuality);
}

void StudentQualityPanel::SetStudentQualityPanel(const StudentInfo& student) {
    if (Content) Content->DestroyChildren();
    Weak<StudentQualityPanel> self(this);
    for (const auto& q : student.studentQualitise) {
        if (!q || !QualityPrefabs || !Content) continue;
        Node* chip = QualityPrefabs(Content);
        auto* single = chip ? chip->GetComponent<SingleQuality>() : nullptr;
        if (!single) continue;
        std::string descript = q->QualityDescript;
        single->SetSingleQuality(q->QualityName, [self, descript] {
            if (self) self->ShowQualityDescript(descript);
        }, q->Level >= 0);
    }
    ShowQualityDescript("点击品质查看详细说明。。。");
}

void StudentQualityPanel::ShowQualityDescript(const std::string& text) { SetText(QualityDescriptText, text); }

// ---------------------------------------------------------------- detail card

void NewStudentInfoDetail::ShowDetail(const StudentInfo& s) {
    SetText(StudentNameText, s.StudentName);
    SetPortrait(StudentPortraitImg, s);
    SetText(StudentKnowlegeText, studenttext::Knowlege(s));
    SetText(StudentStatEffect, studenttext::StageAndEffect(s, "："));
    SetText(StudentRateText, studenttext::RankName(s));
    SetText(StudentSelfStudy, "自学能力：" + FormatGeneral(s.studentValue.自学能力));
    SetText(StudentStudyAbility, studenttext::StudyAbility(s.Get学习能力()));
    SetText(StudentMood, "心态：" + std::to_string(s.studentValue.心态));
    MoodBar(HappinessBar, s);
    if (qualityPanel) qualityPanel->SetStudentQualityPanel(s);
}

// ---------------------------------------------------------------- class list

void SingleStudentDisplay::SetStudentDisplayInHomeVisit(std::shared_ptr<StudentInfo> s) {
    if (!s) return;
    SetPortrait(StudentPortrait, *s);
    SetText(KnowlegeText, studenttext::Knowlege(*s));
    MoodBar(happinessBar, *s);
    SetText(HappinessStat, studenttext::StageName(*s));
    SetText(StudentRankText, studenttext::RankName(*s));
    SetText(StudentNameDisplay, s->StudentName);
    ThisStudent = std::move(s);
}

void SingleStudentDisplay::SetStudentDisplay(std::shared_ptr<StudentInfo> s, std::function<void()> action) {
    SetStudentDisplayInHomeVisit(std::move(s));
    OnlyAction(CheckStudentBtn, [action] {
        if (action) action();
        Confirm();
    });
}

void StudentInfoPanel::SetStudentInfoPanel() {
    if (StudentListDisplay) StudentListDisplay->ClearItem();
    GameManager* gm = GameManager::Instance.get();
    Weak<StudentInfoPanel> self(this);
    if (gm && StudentListDisplay && SingleStudentDisplayPrefabs) {
        for (const auto& s : gm->StudentList) {
            if (!s) continue;
            Node* row = SingleStudentDisplayPrefabs(StudentListDisplay->contentRectTra ? StudentListDisplay->contentRectTra
                                                                                       : StudentListDisplay->node());
            auto* display = row ? row->GetComponent<SingleStudentDisplay>() : nullptr;
            if (!display) continue;
            std::weak_ptr<StudentInfo> who = s;
            display->SetStudentDisplay(s, [self, who] {
                if (auto st = who.lock(); st && self) self->ShowStudentDetial(*st);
            });
            StudentListDisplay->AddItem(row);
        }
    }
    if (Right) Right->SetActive(false);
}

Routine StudentInfoPanel::ShowUp() {
    Weak<StudentInfoPanel> self(this);
    SetStudentInfoPanel();
    if (Content) co_await Content->MoveInFixDistance(MoveInDerection::从下, 0.2f, 150);
    if (!self) co_return;
    if (CloseBtn) co_await CloseBtn->FadeIn(0.2f);
}

void StudentInfoPanel::ShowStudentDetial(const StudentInfo& s) {
    if (Right) Right->SetActive(true);
    if (infoDetail) infoDetail->ShowDetail(s);
}

void StudentInfoPanel::CloseThis() { Node::Destroy(node()); }

// ---------------------------------------------------------------- detail pop-up

void SingleStudentDetailDisplay::ShowSingleStudent(const StudentInfo& s) {
    node()->SetActive(true);
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound("出现声", 0.5f);
    if (infoDetail) infoDetail->ShowDetail(s);
    if (Uianimatior) Uianimatior->StartRoutine(Uianimatior->MoveInFixDistance(MoveInDerection::从下, 0.2f, 200));
}

void SingleStudentDetailDisplay::CloseThis() {
    Confirm();
    node()->SetActive(false);
}

// ---------------------------------------------------------------- pick one student

void SingleSelectStudent::SetSingleSelectStudent(std::shared_ptr<StudentInfo> s, std::function<void()> action) {
    if (!s) return;
    SetPortrait(Portrait, *s);
    SetText(StudentNameText, s->StudentName);
    SetText(KnowlegeText, studenttext::Knowlege(*s));
    SetText(HappinessText, "心情：" + FormatGeneral(s->studentValue.心情));
    SetText(RelationshipText, "好感度:" + std::to_string(s->studentValue.GetRelationship()));
    if (grid) {
        grid->DestroyChildren();
        for (const auto& q : s->studentQualitise) {
            if (!q || !SingleQualityPrefabs) continue;
            Node* chip = SingleQualityPrefabs(grid);
            if (!chip) continue;
            if (Text* t = chip->GetComponentInChildren<Text>()) t->SetText(q->QualityName);
            if (auto* img = chip->GetComponent<Image>()) img->SetColor(q->Level < 0 ? BadQualitySprite : GoodQualitySprite);
        }
    }
    if (SelectCircle) SelectCircle->SetActive(false);
    OnlyAction(btn, std::move(action));
    student = std::move(s);
}

void SelectStduentPanel::SetSelectStudentPanel(const std::string& title, StudentMethodFeedBack callback) {
    if (layoutDisplay) layoutDisplay->DestroyChildren();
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
        entry->SetSingleSelectStudent(s, [self, e] {
            if (self && e) self->SelectStudent(e.get());
        });
        if (!first) first = entry;
    }
    if (first) SelectStudent(first);
}

void SelectStduentPanel::SelectStudent(SingleSelectStudent* entry) {
    if (!entry || entry == CurrentSelect) return;
    if (entry->SelectCircle) entry->SelectCircle->SetActive(true);
    if (CurrentSelect && CurrentSelect->SelectCircle) CurrentSelect->SelectCircle->SetActive(false);
    CurrentSelect = entry;
}

void SelectStduentPanel::Comfirm() {
    // Taken before the panel goes, so a callback that opens a screen finds it closed.
    StudentMethodFeedBack callback = feedBack;
    std::shared_ptr<StudentInfo> chosen = CurrentSelect ? CurrentSelect->student : nullptr;
    Node::Destroy(node());
    if (callback && chosen) callback(chosen);
}

void SelectStduentPanel::Cancel() { Node::Destroy(node()); }

// ---------------------------------------------------------------- home-visit entry

int SingleStudentSeleteDisplay::VisitCost(const StudentInfo& s) {
    HomeDistance d = s.visitSetting ? s.visitSetting->homeDistance : HomeDistance::就在附近;
    switch (d) {
        case HomeDistance::路途遥远: return 20;
        case HomeDistance::山路坎坷: return 25;
        case HomeDistance::就在附近: return 15;
    }
    return 15;
}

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
    if (HadVisit) HadVisit->SetActive(s->visitSetting->HadVisitThis);
    action = std::move(onPick);
}

void SingleStudentSeleteDisplay::SetArrangeStudent(std::shared_ptr<StudentInfo> s) {
    if (!s) return;
    node()->SetActive(true);
    thisStudent = s;
    Fill(s);
}

void SingleStudentSeleteDisplay::OnPointerClick(const PointerEvent&) {
    if (HadVisit && !HadVisit->activeSelf() && action) action();
}

// ---------------------------------------------------------------- chat portrait card

void StudentPortrait::SetStudentPotrait(std::shared_ptr<StudentInfo> s) {
    thisStudent = std::move(s);
    Refresh();
}

void StudentPortrait::Refresh() {
    if (!thisStudent) return;
    const StudentInfo& s = *thisStudent;
    SetPortrait(image, s);
    SetText(StudentName, s.StudentName);
    SetText(StudentKnowlege, "知识:" + s.studentValue.GetKnowlegeDisplay());
    SetText(RelationshipText, studenttext::StageName(s));
    if (displayBar) displayBar->MoveBar(s.studentValue.心情, 100);
}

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
    ShowGain(displayBar ? displayBar->node() : node(), v, Color{0.8f, 0.2f, 0.15f, 1});
}

void StudentPortrait::ShowGainKnowlege(int v) {
    ShowGain(StudentKnowlege ? StudentKnowlege->node() : node(), v, Color{0.2f, 0.35f, 0.8f, 1});
}

// ---------------------------------------------------------------- result row

void SingleStudentResultDisplay::Portrait(const StudentInfo& s) {
    SetPortrait(StudentPic, s);
    SetText(StudentName, s.StudentName);
}

void SingleStudentResultDisplay::SetThis(const StudentSit& sit) {
    if (!sit.studentInfo) return;
    const StudentInfo& s = *sit.studentInfo;
    Portrait(s);
    if (KnowlegeGain) {
        KnowlegeGain->node()->SetActive(true);
        KnowlegeGain->SetText("知识+" + FormatOneDecimal(sit.studentSitValue.StudentKnowlegeGain));
    }
    if (EuphoriaText) EuphoriaText->node()->SetActive(false);
    MoodBar(displayBar, s);
    float mood = sit.studentSitValue.StudentHappinessGain;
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
    const char* kind = v.knowlegeType == KnowlegeType::记忆力 ? "记忆力+" : v.knowlegeType == KnowlegeType::运算力 ? "运算力+" : "理解力+";
    if (KnowlegeGain) {
        KnowlegeGain->node()->SetActive(true);
        KnowlegeGain->SetText(kind + FormatGeneral(v.StudentKnowlegeGain));
    }
    if (EuphoriaText) {
        EuphoriaText->node()->SetActive(true);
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
        EuphoriaText->SetText(studenttext::StageAndEffect(s, ":"));
    }
    MoodBar(displayBar, s);
}

void SingleStudentResultDisplay::ClearPosObject() {
    for (Node* anchor : {posKnowlege, posHappiness, posFavorite})
        if (anchor) anchor->DestroyChildren();
}

void SingleStudentResultDisplay::PopUp(Node* anchor, const std::string& text) {
    if (!anchor || !ShowStudentGainPrefabs) return;
    Node* n = ShowStudentGainPrefabs(anchor);
    if (!n) return;
    if (auto* anim = n->GetComponent<UIAnimation>()) anim->StartRoutine(anim->TextShowStillAni(text, 1, 0.5f));
}

void SingleStudentResultDisplay::Gainhappiness(int value) {
    if (!student) return;
    int applied = student->GainHappinessAndNoDisplay(value);
    if (posHappiness) posHappiness->DestroyChildren();
    PopUp(posHappiness, value > 0 ? "+" + std::to_string(applied) : std::to_string(applied));
    Refresh();
}

void SingleStudentResultDisplay::ShowHappinessApplied(int applied) {
    if (!student) return;
    if (posHappiness) posHappiness->DestroyChildren();
    PopUp(posHappiness, applied > 0 ? "+" + std::to_string(applied) : std::to_string(applied));
    Refresh();
}

void SingleStudentResultDisplay::GainKnowlege(int value) {
    if (!student) return;
    float g = student->GainKownlege(static_cast<float>(value));
    PopUp(posKnowlege, "+" + FormatOneDecimal(g));
    Refresh();
}

void SingleStudentResultDisplay::GainRelationship(int value) {
    PopUp(posFavorite, "+" + std::to_string(value));
    Refresh();
}

void SingleStudentResultDisplay::SetRelationshipGain(int value) { SetText(RelationshipGain, "师生关系+" + std::to_string(value)); }

// ---------------------------------------------------------------- strip

void StudentInfobeforeClass::ShowStudent() {
    std::vector<SingleStudentResultDisplay*> rows = node()->GetComponentsInChildren<SingleStudentResultDisplay>(true);
    for (auto* r : rows) r->node()->SetActive(false);
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->StudentList.size() > rows.size())
        Log::Warning("the strip has " + std::to_string(rows.size()) + " rows for " + std::to_string(gm->StudentList.size()) + " students");
    for (size_t i = 0; i < gm->StudentList.size() && i < rows.size(); ++i) {
        rows[i]->node()->SetActive(true);
        rows[i]->SetThis(gm->StudentList[i]);
    }
}

}  // namespace game
