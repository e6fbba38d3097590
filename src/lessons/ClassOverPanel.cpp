/*
 * Builds the results panel and runs the three sequences that fill it: after a lesson, after an
 * instant review and after the test lesson. Each is a coroutine that awaits Opening, reveals its
 * rows with pauses between them and then suspends in WaitForClick until Update or Click sets the
 * shared waitForClick flag. The lesson and the review end in HandOff, which goes to UIPanelManager
 * at once or shows the level-up panel, whose close button makes that same call later. The test
 * lesson destroys its panel instead.
 */
#include "lessons/ClassOverPanel.h"
#include "lessons/LessonWidgets.h"

#include "core/AchivementManager.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "students/StudentSit.h"
#include "students/StudentTemplates.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace {

using namespace ui::palette;
using lessonui::Framed;
using lessonui::Line;
const Color kDarkStar{0.62f, 0.56f, 0.47f, 1};
const Color kLightStar{0.96f, 0.68f, 0.16f, 1};

void Sound(const char* name, float volume) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name, volume);
}

ClassStatDisplay* StageCard(Node* parent, const std::string& name, float x) {
    Node* card = Framed(parent, name, "ArtsResources/Common/Panel", Cream);
    card->Place({0.5f, 0.5f}, {x, 30}, {460, 300});
    auto* d = card->AddComponent<ClassStatDisplay>();
    Node* badge = Framed(card, "ClassIcon", "ArtsResources/Common/Box", Brick);
    badge->Place({0, 1}, {30, -30}, {100, 100}, {0, 1});
    badge->GetComponent<Image>()->SetColor(Brick);
    d->ClassIcon = Line(badge, "Text", "", 54, Cream, {0.5f, 0.5f}, {0, 0}, {100, 100});
    d->ClassStatText = Line(card, "ClassStatText", "", 38, Ink, {0, 1}, {150, -50}, {290, 60}, TextAnchor::MiddleLeft);
    for (int k = 0; k < 4; ++k)
        d->StarList.push_back(Line(card, "Star" + std::to_string(k + 1), "★", 50, kDarkStar, {0, 0}, {60.0f + k * 90, 100}, {80, 80}));
    d->EffectText = Line(card, "EffectText", "", 28, Wood, {0.5f, 0}, {0, 24}, {420, 44});
    return d;
}

}  // namespace

void ClassStatDisplay::SetClassStatDisplay(CourseType type, const std::string& name, int level, const std::string& effect) {
    const char* icon = type == CourseType::语文课 ? "语" : type == CourseType::数学课 ? "数" : type == CourseType::英语课 ? "英" : nullptr;
    if (icon && ClassIcon) ClassIcon->SetText(icon);
    if (ClassStatText) ClassStatText->SetText("阶段：" + name);
    // The index is cast to int because a negative level, compared as unsigned, would light every
    // star. Level 2 lights stars 0 and 1.
    for (size_t k = 0; k < StarList.size(); ++k) StarList[k]->SetColor(static_cast<int>(k) < level ? kLightStar : kDarkStar);
    if (EffectText) EffectText->SetText(effect);
}

void CourseUpgrade::SetCourseUpgrade(const Course& course) {
    Sound("同学收获知识", 0.5f);
    node()->SetActive(true);
    if (Before) Before->SetClassStatDisplay(course.courseType, course.ShownName(), course.CourseLevel, "");
    ClassEventManager* e = ClassEventManager::Instance.get();
    // The next stage only when the table has one: a subject ends at its last stage, whatever its level.
    std::shared_ptr<Course> next = course.CourseLevel < Course::kTopLevel && e ? e->GetCourse(course.CourseLevel + 1, course.courseType) : nullptr;
    // The mark and the After card occupy the same spot in the box, so exactly one of them may be
    // active.
    if (TeachOver) TeachOver->SetActive(!next);
    if (After) {
        After->node()->SetActive(next != nullptr);
        if (next) After->SetClassStatDisplay(next->courseType, next->ShownName(), next->CourseLevel, "");
    }
    if (FinishRewardText) FinishRewardText->SetText("获得阶段奖励：" + course.GetCourseFinishRewardSTR());
    if (BGAnimation)
        if (auto* a = BGAnimation->GetComponent<UIAnimation>()) a->StartRoutine(a->MoveInFixDistance(MoveInDerection::从下, 0.2f, 200));
}

// Closing goes on to after class, so closed_ lets just the first press through; a double tap would
// otherwise call CLassOver twice.
void CourseUpgrade::CloseThis() {
    if (closed_) return;
    closed_ = true;
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->CLassOver();
}

// The letters follow the enum's values from 1 to 5, hence the minus one: C is 3 and reads index 2.
// A value outside that range would index outside the array.
const char* ClassOverPanel::GradeLetter(ClassOverAchivment grade) {
    static const char* letters[] = {"E", "D", "C", "B", "A"};
    return letters[static_cast<int>(grade) - 1];
}

// The limits are tested from the highest down, so the first one reached is the best grade: 320
// misses 600 and 450 and stops at 300 with C.
ClassOverAchivment ClassOverPanel::JudgeClassOverAchivment(float total) {
    if (total >= 600) return ClassOverAchivment::A;
    if (total >= 450) return ClassOverAchivment::B;
    if (total >= 300) return ClassOverAchivment::C;
    if (total >= 150) return ClassOverAchivment::D;
    return ClassOverAchivment::E;
}

void ClassOverPanel::Update() {
    if (ClickerContinueIsReady && Input::PointerDown()) waitForClick = true;
}

// Rows are hidden here because the sequences activate just those that have a result. Awaited first
// by all three, it takes about 0.8 seconds.
Routine ClassOverPanel::Opening() {
    if (ClassOverAchivementText) ClassOverAchivementText->SetText("");
    if (TeachExpGain) TeachExpGain->SetText("");
    for (auto* r : singleStudentResultDisplaysList) r->node()->SetActive(false);
    co_await WaitSeconds(0.5f);
    if (Title) Title->SetActive(true);
    co_await WaitSeconds(0.3f);
}

Routine ClassOverPanel::WaitForClick() {
    if (ClickContinue) ClickContinue->SetActive(true);
    // The flag is cleared before taps are accepted, so only a tap made from here on can end the
    // wait.
    waitForClick = false;
    ClickerContinueIsReady = true;
    co_await WaitUntil([this] { return waitForClick; });  // the loop may sleep until a tap
    ClickerContinueIsReady = false;
    waitForClick = false;
    if (ClickContinue) ClickContinue->SetActive(false);
}

// The achievement needs every student's mood at 40 or lower: one student at 41 is enough to miss
// it, while exactly 40 still counts as low. Null entries are passed over.
void ClassOverPanel::SufferingTest() const {
    bool allLow = true;
    if (GameManager* gm = GameManager::Instance.get())
        for (const auto& s : gm->StudentList) allLow = allLow && !(s && s->studentValue.心情 > 40);
    if (allLow)
        if (AchivementManager* a = AchivementManager::Instance.get()) a->DoAchivement("痛苦面具");
}

// After class is reached directly when there is no course, no upgrade or no level-up panel;
// otherwise CourseUpgrade::CloseThis gets there once the player dismisses that panel.
void ClassOverPanel::HandOff() {
    ClassEventManager* e = ClassEventManager::Instance.get();
    std::shared_ptr<Course> course = e ? e->CurrentCourse : nullptr;
    if (!course || !course->CheckUpgrade() || !courseUpgrade) {
        if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->CLassOver();
        return;
    }
    // The panel is filled before the manager upgrades, so it is given the course that just reached
    // its limit. The local shared pointer keeps that course alive through both calls, and e cannot
    // be null once course is set.
    courseUpgrade->SetCourseUpgrade(*course);
    e->CourseUpgrade();
}

// Adds up the knowledge gains while the rows appear, then derives the grade from the total and the
// experience from the grade. Six seats gaining 55 each make 330, which is C, and C gives 3 × 3 +
// 12 = 21 experience.
Routine ClassOverPanel::DoSetClassOverPanel() {
    co_await Opening();
    Sound("盖章", 0.5f);
    float total = 0;
    ClassEventManager* e = ClassEventManager::Instance.get();
    // The list is copied because the coroutine sleeps between rows and the manager's list could
    // change meanwhile. The seats themselves are not owned here and must live until the last row
    // is filled.
    const std::vector<StudentSit*> seats = e ? e->NoEmptySit : std::vector<StudentSit*>{};
    for (size_t i = 0; i < seats.size() && i < singleStudentResultDisplaysList.size(); ++i) {
        singleStudentResultDisplaysList[i]->node()->SetActive(true);
        singleStudentResultDisplaysList[i]->SetThis(*seats[i]);
        total += seats[i]->studentSitValue.StudentKnowlegeGain;
        Sound("同学收获知识", 0.2f);
        co_await WaitSeconds(0.4f);
    }
    SufferingTest();
    const ClassOverAchivment grade = JudgeClassOverAchivment(total);
    if (e) e->LastLessonGrade = static_cast<int>(grade);
    if (ClassOverAchivementText) ClassOverAchivementText->SetText(std::string("评价：") + GradeLetter(grade));
    co_await WaitSeconds(0.4f);
    Sound("同学收获知识", 0.2f);
    const int exp = TeachExperience(grade);
    if (Player* p = Player::Instance.get()) p->GainPlayerPropertyExperience(PlayerPropertyType::教, exp, false);
    if (TeachExpGain) TeachExpGain->SetText("教学经验+" + std::to_string(exp));
    co_await WaitSeconds(0.4f);
    co_await WaitForClick();
    HandOff();
}

void ClassOverPanel::SetReviewOverPanel(const std::vector<ClassOverInfo>& results) {
    StartRoutine(DoSetReviewOverPanel(results));
}

void ClassOverPanel::SetTestClassOverPanel(const std::vector<TestStudentValue>& results) {
    StartRoutine(DoSetTestClassOverPanel(results));
}

// The results are taken by value so that they live in the coroutine's frame; a reference could
// dangle after the first wait. No grade is given, so the grade and experience lines stay empty.
Routine ClassOverPanel::DoSetReviewOverPanel(std::vector<ClassOverInfo> results) {
    co_await Opening();
    for (size_t i = 0; i < results.size() && i < singleStudentResultDisplaysList.size(); ++i) {
        // Rows and results share an index, so an entry without a student leaves its row hidden and
        // costs no pause.
        if (!results[i].studentInfo) continue;
        singleStudentResultDisplaysList[i]->node()->SetActive(true);
        singleStudentResultDisplaysList[i]->SetThisAfterReviewOver(results[i].studentInfo, results[i].ExamSkillGain);
        co_await WaitSeconds(0.4f);
    }
    SufferingTest();
    co_await WaitForClick();
    HandOff();
}

Routine ClassOverPanel::DoSetTestClassOverPanel(std::vector<TestStudentValue> results) {
    co_await Opening();
    for (size_t i = 0; i < results.size() && i < singleStudentResultDisplaysList.size(); ++i) {
        if (!results[i].student) continue;
        singleStudentResultDisplaysList[i]->node()->SetActive(true);
        singleStudentResultDisplaysList[i]->SetThis(results[i]);
        co_await WaitSeconds(0.4f);
    }
    co_await WaitForClick();
    // Nothing follows the test lesson's results: the panel goes, and the game is where it was.
    Node::Destroy(node());
}

// The panel comes back inactive: the caller shows it and starts the sequence with one of the Set
// methods.
ClassOverPanel* ClassOverPanelTemplate(Node* parent, const std::string& titleText) {
    Node* n = parent->AddChild("ClassOverPanel");
    n->Stretch();
    ui::TapBlocker(n, Dim);
    auto* p = n->AddComponent<ClassOverPanel>();
    // The button holds the panel weakly, so a click arriving after the panel is destroyed does
    // nothing.
    n->AddComponent<Button>()->onClick.Add([w = Weak<ClassOverPanel>(p)] {
        if (w) w->Click();
    });
    Node* bg = Framed(n, "Bg", "ArtsResources/Common/Panel", Paper);
    bg->Place({0.5f, 0.5f}, {0, 0}, {1880, 1000});
    // The background lets taps pass, so that they reach the button on the panel behind it.
    bg->GetComponent<Image>()->SetRaycastTarget(false);
    Node* title = Line(bg, "Title", titleText, 52, Ink, {0.5f, 1}, {0, -50}, {600, 90})->node();
    title->SetActive(false);
    p->Title = title;
    // Two columns of three: even indexes go left, odd ones right, and i / 2 is the line. Index 3
    // lands at x 460, y -230 - 190 = -420.
    for (int i = 0; i < 6; ++i) {
        Node* row = studentui::SingleStudentResultDisplayTemplate(bg);
        row->SetName("SingleStudentResultDisplay" + std::to_string(i + 1));
        row->Place({0.5f, 1}, {i % 2 ? 460.0f : -460.0f, -230.0f - (i / 2) * 190}, {900, 170});
        row->SetActive(false);
        p->singleStudentResultDisplaysList.push_back(row->GetComponent<SingleStudentResultDisplay>());
    }
    // The grade stamp in brick red, and the experience under it.
    Node* stamp = bg->AddChild("Stamp");
    stamp->Place({0.5f, 0}, {-260, 70}, {440, 110}, {0.5f, 0});
    p->ClassOverAchivementText = Line(stamp, "ClassOverAchivementText", "", 60, Brick, {0.5f, 0.5f}, {0, 0}, {440, 100});
    p->TeachExpGain = Line(bg, "TeachExpGain", "", 44, Wood, {0.5f, 0}, {260, 80}, {460, 80});
    p->ClickContinue = Line(bg, "ClickContinue", "点击继续", 32, Wood, {1, 0}, {-50, 30}, {220, 50})->node();
    p->ClickContinue->SetActive(false);

    Node* up = n->AddChild("CourseUpgrade");
    up->Stretch();
    ui::TapBlocker(up, Dim);
    auto* cu = up->AddComponent<CourseUpgrade>();
    p->courseUpgrade = cu;
    Node* box = Framed(up, "BG", "ArtsResources/Common/Panel", Paper);
    box->Place({0.5f, 0.5f}, {0, 0}, {1300, 760});
    box->AddComponent<CanvasGroup>();
    // SetCourseUpgrade looks for the UIAnimation on this very node; without it the box would
    // appear with no slide.
    box->AddComponent<UIAnimation>();
    cu->BGAnimation = box;
    Line(box, "Title", "课程阶段完成", 54, Ink, {0.5f, 1}, {0, -50}, {700, 80});
    cu->Before = StageCard(box, "Before", -320);
    cu->After = StageCard(box, "After", 320);
    Line(box, "Arrow", "→", 80, Brick, {0.5f, 0.5f}, {0, 30}, {120, 120});
    Node* over = Framed(box, "TeachOver", "ArtsResources/Common/Button", Brick);
    over->Place({0.5f, 0.5f}, {320, 30}, {340, 120});
    over->GetComponent<Image>()->SetRaycastTarget(false);
    Line(over, "Text", "已学完", 50, Cream, {0.5f, 0.5f}, {0, 0}, {320, 100});
    cu->TeachOver = over;
    cu->FinishRewardText = Line(box, "FinishRewardText", "", 38, Wood, {0.5f, 0}, {0, 170}, {1100, 60});
    Node* close = PressedByBack(Framed(box, "CloseBtn", "ArtsResources/Common/Button", Brass));
    close->Place({0.5f, 0}, {0, 40}, {320, 110}, {0.5f, 0});
    Line(close, "Text", "好的", 44, Ink, {0.5f, 0.5f}, {0, 0}, {300, 90});
    close->AddComponent<Button>()->onClick.Add([w = Weak<CourseUpgrade>(cu)] {
        if (w) w->CloseThis();
    });
    up->SetActive(false);
    n->SetActive(false);
    return p;
}

}  // namespace game

namespace game {

// The panel is active on return, but its rows stay hidden until SetReviewOverPanel is called on
// the component.
Node* ReviewOverPanelTemplate(Node* parent) {
    ClassOverPanel* p = ClassOverPanelTemplate(parent, "复习结果");
    p->node()->SetActive(true);
    return p->node();
}

Node* TestClassOverPanelTemplate(Node* parent) {
    ClassOverPanel* p = ClassOverPanelTemplate(parent, "课程结果");
    p->node()->SetName("TestClassOverPanel");
    p->node()->SetActive(true);
    return p->node();
}

}  // namespace game
