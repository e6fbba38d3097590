/*
 * Scores a class's graduation exam and plays the screens around it: the send-off, the opening
 * lines, a reveal for each student and the class table. GraduatePanel turns the students'
 * knowledge into one result list; the single-student display walks that list and pays the rewards,
 * then the table lists and sums the same entries. Each sequence is a coroutine that holds a Weak
 * to its screen and checks it after each wait, because the screen can go away in between. A press
 * counts only while ClickerContinueIsReady is set, which is how Update and the waiting routine
 * meet.
 */
#include "students/GraduatePanel.h"

#include <algorithm>
#include <cmath>

#include "core/AchivementManager.h"
#include "core/EnumTable.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "core/ClassEventManager.h"
#include "students/ExamScreenKit.h"
#include "core/StudentInfo.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"

using namespace eng;

namespace game {

namespace {

using examkit::Confirm;
using examkit::Sound;
using examkit::Tap;

// Each row must fill all kGraduateVerdictVariants pairs: a pair left out still compiles but holds
// null pointers, which GraduateVerdict would hand on.
struct SchoolRow {
    const char* rank;
    // The verdict in its wordings: the part before the school's name and the part after it.
    std::pair<const char*, const char*> verdicts[kGraduateVerdictVariants];
};

const SchoolRow& Row(School s) {
    static const SchoolRow rows[] = {
        {"N",
         {{"同学完成了考试，可是成绩实在太差，家里觉得再读下去也没有用，只好辍学回家了。", ""},
          {"同学这次考得很不理想，没有一所学校愿意录取，只能先回家帮着干农活了。", ""}}},
        {"E", {{"同学成绩挺差的，幸运的是被", "录取了！还能接着念书。"}, {"同学考得不太好，好在还是被", "录取了，总算没有断了学业。"}}},
        {"D", {{"同学成绩一般，勉强考进了", "！可以继续读书了。"}, {"同学考得中规中矩，被", "录取了，以后还得加把劲。"}}},
        {"C",
         {{"同学成绩还可以，被", "录取！正式地走出了大山，应该会有个更好的前程吧！"},
          {"同学考得不错，被", "录取了！要去县城念书了，家里人都很高兴。"}}},
        {"B",
         {{"同学成绩挺不错的！被", "录取！已经超过了绝大部分乡下的孩子，大家都为他骄傲！"},
          {"同学考出了好成绩，被", "录取了！村里人见了他爸妈都要夸上几句。"}}},
        {"A",
         {{"同学成绩很不错！被", "录取！大家都难以想象村子里出了这样一个孩子！"},
          {"同学考得很好，被", "录取了！这可是村里好多年都没有过的喜事。"}}},
        {"S",
         {{"同学成绩名列前茅！被", "录取！父母知道这个消息后高兴得差点晕过去！"},
          {"同学的成绩在全县数一数二，被", "录取了！家里放了好长一挂鞭炮。"}}},
        {"Sr",
         {{"同学的成绩让人惊叹！被", "录取！家里摆了十几桌酒席为他庆祝！"},
          {"同学考出了让全乡都吃惊的分数，被", "录取了！乡里的广播都播了这个好消息。"}}},
        {"Ssr",
         {{"同学的成绩在全省名列前茅！被", "录取！真是大山里飞出了金凤凰！"},
          {"同学考进了全省前列，被", "录取了！县里的报纸都登了这个消息。"}}},
        {"Ur",
         {{"同学在全国都排名前列！被", "录取！这真是百年难遇的奇才！"},
          {"同学的成绩在全国都数得上，被", "录取了！校长专门写信来祝贺。"}}},
        {"Sur",
         {{"同学的成绩惊天动地！被", "录取！从此，全国的学校里都流传着这段佳话！"},
          {"同学的分数高得吓人，被", "录取了！好多记者专门跑到村里来采访。"}}},
        {"Uur",
         {{"同学的成绩举世瞩目！被", "录取！登上了世界的舞台！"},
          {"同学的成绩连国外的学校都听说了，被", "录取了！要去见更大的世界了。"}}},
        {"离谱",
         {{"同学的成绩高得不可思议！被", "录取！这可能吗？这也太离谱了吧！"},
          {"同学考出了谁也想不到的分数，被", "录取了！全村人都说这孩子是文曲星下凡。"}}},
    };
    // The thirteen rows stand in the order of School's numeric values 4 to 16, so 7 gives index 3,
    // rank C. A value outside that range takes the first or the last row, which keeps the index
    // inside the table.
    return rows[std::clamp(static_cast<int>(s), 4, 16) - 4];
}


}  // namespace

// ---------------------------------------------------------------- the score

int GraduateScore(float K) {
    // A logistic curve centred on zero: K = 0 gives a = 1 and a score of 0, and as K grows, a
    // nears 0 and the score nears 0.5 * 1700 = 850. For K = 10000, a is about 0.153, g about 624.7
    // and the score 624. A negative K gives a score of zero or less.
    const float a = std::pow(1.056f, K / -290.0f);
    const float g = (1.0f / (a + 1.0f) - 0.5f) * 1700.0f;
    return static_cast<int>(g);  // toward zero
}

// Integer division makes each fifty points a step: 624 / 50 = 12. The clamp puts scores under 250,
// negative ones too, at 4 and those from 800 up at 16, so the result stays within the range that
// Row covers.
School SchoolOfScore(int grade) { return static_cast<School>(std::clamp(grade / 50, 4, 16)); }
int SchoolMoney(School s) { return static_cast<int>(s) * 2 + 35; }
// The half is cut off: school 5 gives 7 + 2 = 9. From school 4 to 16 fame runs from 8 to 26, and
// the money above from 43 to 67.
int SchoolFame(School s) { return static_cast<int>(static_cast<float>(static_cast<int>(s)) * 1.5f) + 2; }
const char* SchoolRankName(School s) { return Row(s).rank; }
std::pair<const char*, const char*> GraduateVerdict(School s, size_t variant) {
    return Row(s).verdicts[variant % kGraduateVerdictVariants];
}

GraduateInfo MakeGraduateInfo(std::shared_ptr<StudentInfo> student) {
    GraduateInfo g;
    // Read before the move below empties the parameter. A null student counts as knowledge 0 and
    // still gets a full entry: score 0, school 4, 43 money and 8 fame.
    const float k = student ? student->studentValue.知识 : 0.0f;
    g.student = std::move(student);
    g.Grade = GraduateScore(k);
    g.SchoolName = SchoolOfScore(g.Grade);
    g.Money = SchoolMoney(g.SchoolName);
    g.Fame = SchoolFame(g.SchoolName);
    return g;
}

StudentMiddleExamResult MakeMiddleExamResult(const StudentInfo& s, int grade, School school) {
    StudentMiddleExamResult r;
    r.studentName = s.StudentName;
    r.StudentPortraitNo = (s.sex == Sex::女 ? "Girl" : "Boy") + std::to_string(s.PortraitNo);
    r.Knowlege = s.studentValue.知识;
    r.Grade = grade;
    r.school = school;
    return r;
}

// ---------------------------------------------------------------- the send-off

void GoForExam::Update() {
    if (ClickerContinueIsReady && Input::PointerDown()) waitForClick = true;
}

void GoForExam::ShowGoForExamPanel() {
    if (started_) return;
    started_ = true;
    StartRoutine(DoShow());
}

Routine GoForExam::DoShow() {
    Weak<GoForExam> self(this);
    if (SoundManager* s = SoundManager::Instance()) s->MusicBeggin("桌面", 1);
    if (ShowMiddleExamLabel) co_await ShowMiddleExamLabel->FadeInAndOut(0.5f, 1);
    if (!self) co_return;
    co_await examkit::ShowLinesInTurn(self, &GoForExam::TextList);
    if (!self) co_return;
    if (ClickContinue) ClickContinue->SetActive(true);
    co_await examkit::WaitForClick(self);
    if (!self) co_return;
    if (clicked_) co_return;
    clicked_ = true;
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->FinalExamSendStudentEnd();
}

// ---------------------------------------------------------------- the graduation

void GraduatePanel::Update() {
    if (ClickerContinueIsReady && Input::PointerDown()) waitForClick = true;
}

void GraduatePanel::GraduateBeggin() {
    if (begun_) return;
    begun_ = true;
    StartRoutine(DoBeggin());
}

Routine GraduatePanel::DoBeggin() {
    Weak<GraduatePanel> self(this);
    co_await examkit::ShowLinesInTurn(self, &GraduatePanel::BegginingTextList);
    if (!self) co_return;
    if (ClickContinue) ClickContinue->SetActive(true);
    co_await examkit::WaitForClick(self);
    if (!self) co_return;
    if (ClickContinue) ClickContinue->SetActive(false);
    Confirm();
    // Run starts the fades without waiting for them, so the lines go out together; the wait of the
    // same 0.5 s below gives them time to finish.
    for (UIAnimation* line : BegginingTextList)
        if (line) Run(line, line->FadeOut(0.5f));
    co_await WaitSeconds(0.5f);
    if (!self) co_return;
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    // The screen may be gone by the time the induction panel calls this, hence the weak capture.
    // Scoring comes first because the reveal reads the list it fills. Without a panel manager the
    // step runs at once, so the sequence still goes on.
    auto next = [self] {
        if (!self) return;
        self->GenerateGradeuateScore();
        self->ShowSingleShowGraduationStudent();
    };
    if (ui) ui->ShowInductionPanel("几天紧张的考试结束了，同学们都从镇上回到了村里。；现在来看看孩子们的中考成绩吧。", next);
    else next();
}

void GraduatePanel::GenerateGradeuateScore() {
    if (scored_) return;  // one class goes into the record once
    scored_ = true;
    StudentGraduateInfoList.clear();
    GameManager* gm = GameManager::Instance.get();
    ClassEventManager* c = ClassEventManager::Instance.get();
    if (!gm) return;
    for (const auto& s : gm->StudentList) {
        // An empty place is skipped, so an index into StudentGraduateInfoList need not match the
        // one in StudentList. If no student is found, the list stays empty and the reveal passes
        // straight on to the table.
        if (!s) continue;
        GraduateInfo g = MakeGraduateInfo(s);
        StudentMiddleExamResult record = MakeMiddleExamResult(*s, g.Grade, g.SchoolName);
        if (c) {
            c->studentMiddleExamResultList.push_back(record);
            c->studentLastMiddleExamResultList.push_back(record);
        }
        StudentGraduateInfoList.push_back(std::move(g));
    }
}

void GraduatePanel::ShowSingleShowGraduationStudent() {
    // The table's node is turned on already here, but its parts are still hidden, so they show
    // only once ShowGradePanel runs.
    if (graduateshoGradePanel) graduateshoGradePanel->node()->SetActive(true);
    if (graduateSingleStduentDisplay) graduateSingleStduentDisplay->BegginShowGraduateSingleStudent();
}

void GraduatePanel::ShowTotalStudentGrade() {
    if (graduateSingleStduentDisplay) graduateSingleStduentDisplay->node()->SetActive(false);
    if (graduateshoGradePanel) graduateshoGradePanel->ShowGradePanel();
}

void GraduatePanel::ShowNextSceanBtn() {
    if (Btn) Run(Btn, Btn->FadeIn(0.4f));
}

void GraduatePanel::NewYear() {
    // The button is not hidden when the fade starts, so further presses are stopped here;
    // otherwise each would start another routine and end the year again.
    if (newYear_) return;
    newYear_ = true;
    StartRoutine(DoNewYear());
}

Routine GraduatePanel::DoNewYear() {
    Weak<GraduatePanel> self(this);
    if (SoundManager* s = SoundManager::Instance()) s->StopMusic();
    if (BlackCover) co_await BlackCover->FadeIn(1);
    if (!self) co_return;
    if (NewYearText) {
        co_await NewYearText->FadeIn(0.5f);
        if (!self) co_return;
        co_await WaitSeconds(1);
        if (!self) co_return;
        co_await NewYearText->FadeOut(0.5f);
        if (!self) co_return;
    }
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->NewYear();
}

// ---------------------------------------------------------------- one student's reveal

void GraduateSingleStduentDisplay::Update() {
    if (ClickerContinueIsReady && Input::PointerDown()) waitForClick = true;
}

// Clears what the last student left, so no old name or verdict shows when the next reveal starts.
// The portrait is left alone, as DoReveal sets it when the entry has a student, and the notice
// itself stays up. Dropping both click flags keeps an earlier press from counting.
void GraduateSingleStduentDisplay::ResetAll() {
    if (StudentNameText) StudentNameText->SetText("");
    if (StudentKnowlegeText) StudentKnowlegeText->SetText("");
    if (ShowStudentGrade) ShowStudentGrade->node()->SetActive(false);
    if (Content) {
        Content->ClearAllText();
        Content->node()->SetActive(false);
    }
    if (ShowMoneyGain) ShowMoneyGain->node()->SetActive(false);
    if (ShowFameGain) ShowFameGain->node()->SetActive(false);
    if (ClickContinue) ClickContinue->node()->SetActive(false);
    ClickerContinueIsReady = false;
    waitForClick = false;
}

void GraduateSingleStduentDisplay::BegginShowGraduateSingleStudent() {
    node()->SetActive(true);
    ResetAll();
    ShowGraduateCount = 0;
    if (!graduatePanel || graduatePanel->StudentGraduateInfoList.empty()) {
        if (graduatePanel) graduatePanel->ShowTotalStudentGrade();
        return;
    }
    // Counts the students begun, which also makes it the index of the next one. With 3 students
    // the entries run 0, 1, 2 while the count goes to 1, 2, 3; then 3 >= 3 and the table takes
    // over.
    ShowGraduateCount = 1;
    StartRoutine(DoReveal(0));
}

void GraduateSingleStduentDisplay::ContinueShowGraduateSingleStudent() {
    ResetAll();
    if (!graduatePanel || static_cast<size_t>(ShowGraduateCount) >= graduatePanel->StudentGraduateInfoList.size()) {
        if (graduatePanel) graduatePanel->ShowTotalStudentGrade();
        return;
    }
    size_t entry = static_cast<size_t>(ShowGraduateCount);
    ++ShowGraduateCount;
    StartRoutine(DoReveal(entry));
}

Routine GraduateSingleStduentDisplay::DoReveal(size_t entry) {
    Weak<GraduateSingleStduentDisplay> self(this);
    if (!graduatePanel || entry >= graduatePanel->StudentGraduateInfoList.size()) co_return;
    // A copy, not a reference: its shared pointer keeps the student alive, and s valid, across the
    // waits below.
    const GraduateInfo g = graduatePanel->StudentGraduateInfoList[entry];
    const StudentInfo* s = g.student.get();
    if (StudentPortrait && s) StudentPortrait->SetSprite(GameManager::GetStudentPortrait(*s));
    // Only the first student's notice slides in; for the others it is already in place and just
    // its contents change.
    if (ShowGraduateCount == 1 && UIanimator) {
        co_await UIanimator->MoveInFixDistance(MoveInDerection::从上, 0.4f, 400);
        if (!self) co_return;
    }
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    const std::string name = s ? s->StudentName : std::string();
    if (StudentNameText) StudentNameText->SetText(name);
    Tap();
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    if (StudentKnowlegeText && s) StudentKnowlegeText->SetText("知识：" + s->studentValue.GetKnowlegeDisplay());
    Tap();
    if (StudentGrade) StudentGrade->SetText("成绩：" + std::to_string(g.Grade) + "分");
    if (ShowStudentGrade) co_await ShowStudentGrade->ScaleToNormal(1.5f, 0.5f, 0.5f);
    if (!self) co_return;
    Sound("盖章", 0.5f);
    if (Content) {
        Content->node()->SetActive(true);
        // Students of one school in a row read different wordings.
        auto verdict = GraduateVerdict(g.SchoolName, entry);
        const Sex sex = s ? s->sex : Sex::男;
        const std::string str1 = name + ForSex(verdict.first, sex);
        const std::string str2 = ForSex(verdict.second, sex);
        const std::string tag =
            "<color=red>" + EnumString(g.SchoolName) + "（评级：" + SchoolRankName(g.SchoolName) + "）</color>";
        co_await Content->DoTextAroundTag(str1, str2, 0.03f, tag);
        if (!self) co_return;
    }
    // The amounts are written while the tags are still hidden; passing true makes the search
    // include inactive nodes, without which it would find no Text.
    if (ShowMoneyGain)
        if (Text* t = ShowMoneyGain->node()->GetComponentInChildren<Text>(true)) t->SetText("资金+" + std::to_string(g.Money));
    if (ShowFameGain)
        if (Text* t = ShowFameGain->node()->GetComponentInChildren<Text>(true)) t->SetText("名声+" + std::to_string(g.Fame));
    if (ShowMoneyGain) co_await ShowMoneyGain->ScaleToNormal(1.5f, 0.3f, 0.3f);
    if (!self) co_return;
    Sound("盖章", 0.5f);
    if (ShowFameGain) co_await ShowFameGain->ScaleToNormal(1.5f, 0.3f, 0.3f);
    if (!self) co_return;
    Sound("盖章", 0.5f);
    // The rewards are paid here, student by student. The table later only adds up the same figures
    // for display, so paying there as well would count them twice.
    if (Player* p = Player::Instance.get()) {
        p->GainMoneyAndSound(g.Money);
        p->GainFame(g.Fame);
    }
    if (ClickContinue) co_await ClickContinue->FadeIn(0.5f);
    if (!self) co_return;
    co_await examkit::WaitForClick(self);
    if (!self) co_return;
    Confirm();
    // Starting the next student's routine is this one's last act, so two reveals don't write to
    // the notice at the same time.
    ContinueShowGraduateSingleStudent();
}

// ---------------------------------------------------------------- the class table

void GraduateShowAllStudentGrade::SetThis(const StudentInfo* s, int grade, School school, int money, int fame) {
    if (ShowStudentNameText) ShowStudentNameText->SetText(s ? s->StudentName : std::string());
    if (StudentGradeText) StudentGradeText->SetText(std::to_string(grade) + "分");
    if (StudentSchoolText) StudentSchoolText->SetText(EnumString(school));
    if (StudentMoneyGainText) StudentMoneyGainText->SetText("+" + std::to_string(money));
    if (StudentFameGainText) StudentFameGainText->SetText("+" + std::to_string(fame));
}

void GraduateShowGradePanel::ShowGradePanel() {
    if (shown_) return;
    shown_ = true;
    StartRoutine(DoShow());
}

Routine GraduateShowGradePanel::DoShow() {
    Weak<GraduateShowGradePanel> self(this);
    node()->SetActive(true);
    if (Title) Title->SetActive(true);
    Tap();
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    Tap();
    if (Box) Box->SetActive(true);
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    Tap();
    if (FirstArray) FirstArray->SetActive(true);
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    Tap();
    const std::vector<GraduateInfo> list = graduatePanel ? graduatePanel->StudentGraduateInfoList : std::vector<GraduateInfo>{};
    int money = 0, fame = 0;
    // The smaller count bounds the loop, so neither list is read past its end; the template builds
    // six rows, and spare ones stay hidden.
    const size_t rows = std::min(list.size(), graduateShowAllStudentGradeList.size());
    for (size_t i = 0; i < rows; ++i) {
        const GraduateInfo& g = list[i];
        graduateShowAllStudentGradeList[i]->node()->SetActive(true);
        graduateShowAllStudentGradeList[i]->SetThis(g.student.get(), g.Grade, g.SchoolName, g.Money, g.Fame);
        money += g.Money;
        fame += g.Fame;
        Tap();
        co_await WaitSeconds(0.3f);
        if (!self) co_return;
    }
    // all_of is true for an empty list, so without this check a class with no students would earn
    // both achievements.
    const bool any = !list.empty();
    // The comparison relies on School's values rising with rank, and it tests the whole list, not
    // just the rows shown.
    const bool allNational =
        any && std::all_of(list.begin(), list.end(), [](const GraduateInfo& g) { return g.SchoolName >= School::全国重点中学; });
    const bool allWorld =
        any && std::all_of(list.begin(), list.end(), [](const GraduateInfo& g) { return g.SchoolName >= School::世界级知名中学; });
    if (AchivementManager* a = AchivementManager::Instance.get()) {
        if (allNational) a->DoAchivement("桃李满园");
        if (allWorld) a->DoAchivement("游戏通关");
    }
    if (TotalTitle) TotalTitle->SetActive(true);
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    if (TotalMoney)
        if (Text* t = TotalMoney->node()->GetComponentInChildren<Text>(true)) t->SetText("资金+" + std::to_string(money));
    if (TotalFame)
        if (Text* t = TotalFame->node()->GetComponentInChildren<Text>(true)) t->SetText("名声+" + std::to_string(fame));
    Sound("盖章", 0.5f);
    if (TotalMoney) co_await TotalMoney->ScaleToNormal(1.6f, 0.3f, 0.3f);
    if (!self) co_return;
    Sound("盖章", 0.5f);
    if (TotalFame) co_await TotalFame->ScaleToNormal(1.6f, 0.3f, 0.3f);
    if (!self) co_return;
    if (graduatePanel) graduatePanel->ShowNextSceanBtn();
}

}  // namespace game
