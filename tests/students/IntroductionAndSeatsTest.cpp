// The new-class introduction's counter and closing caption, the detail card's texts, and the
// classroom seats: their gain texts, their default state and their place on the manager's list.
#include <gtest/gtest.h>

#include "StudentsFixture.h"
#include "students/ShowStudentAtBegginingPanel.h"
#include "students/StudentPanels.h"
#include "students/StudentSit.h"
#include "students/StudentTemplates.h"
#include "ui/UIAnimation.h"

using namespace game;
using eng::Node;

namespace {

class IntroductionTest : public testsupport::StudentsTest {
protected:
    // Taps through the guide's pages until the first card is up.
    void PastTheGuide() {
        // Each page gets 300 frames to finish before the tap. The loop ends as soon as the card's
        // animator is active, or after four pages, in which case the wait below reports the
        // failure.
        for (int page = 0; page < 4 && !Active("UIRoot/ShowStudentAtBegginingPanel/ShowStudentAnimator"); ++page) {
            app->Step(300);
            Tap();
            app->Step(2);
        }
        ASSERT_TRUE(app->StepUntil([&] { return Active("UIRoot/ShowStudentAtBegginingPanel/ShowStudentAnimator/button"); }, 600));
    }
    // Waits until every part of the card has faded in.
    void CardShown() {
        auto* panel = Find("UIRoot/ShowStudentAtBegginingPanel")->GetComponent<ShowStudentAtBegginingPanel>();
        // A part counts as shown when its node is active and its alpha has reached 0.99; asking
        // for exactly 1 would depend on how the fade rounds its last step. The card takes presses
        // only after this point, so tests call this before Continue.
        ASSERT_TRUE(app->StepUntil([&] {
            for (UIAnimation* a : panel->ContentAnimator)
                if (!a->node()->activeSelf() || a->Cg()->alpha() < 0.99f) return false;
            return true;
        }, 600));
        app->Step(2);
    }
    std::string Counter() { return TextOf("UIRoot/ShowStudentAtBegginingPanel/ShowStudentAnimator/ShowCurrentNo/ShowCurrentNoText"); }
    std::string Caption() { return TextOf("UIRoot/ShowStudentAtBegginingPanel/ShowStudentAnimator/button/Text"); }
    std::string Name() { return TextOf("UIRoot/ShowStudentAtBegginingPanel/ShowStudentAnimator/NewStudentInfoDetail/StudentNameText"); }
    void Continue() { ASSERT_TRUE(app->TapNode("UIRoot/ShowStudentAtBegginingPanel/ShowStudentAnimator/button")); }
};

TEST_F(IntroductionTest, CountsSixStudentsAndClosesWithTheTeachersLine) {
    tk.panels->ShowBegginingInduction();
    EXPECT_EQ(DialogueLine(10), "");
    PastTheGuide();
    struct Step {
        const char* counter;
        const char* caption;
    };
    // The counter starts at 1 and the caption changes only on the last card, where the button
    // closes the introduction instead of leading on.
    const Step steps[] = {{"第1/6名", "下一位"}, {"第2/6名", "下一位"}, {"第3/6名", "下一位"},
                          {"第4/6名", "下一位"}, {"第5/6名", "下一位"}, {"第6/6名", "关闭"}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        CardShown();
        EXPECT_EQ(Counter(), steps[i].counter);
        EXPECT_EQ(Caption(), steps[i].caption);
        // Cards must come in the order of the class list, so each name is compared by the same
        // index as its counter.
        EXPECT_EQ(Name(), kNames[i]);
        Continue();
        app->Step(2);
    }
    // The card fades out, then the teacher speaks; the panel goes when the line is closed.
    EXPECT_EQ(DialogueLine(), "感觉都是些好孩子呢。");
    EXPECT_NE(Find("UIRoot/ShowStudentAtBegginingPanel"), nullptr);
    DismissDialogue();
    EXPECT_EQ(Find("UIRoot/ShowStudentAtBegginingPanel"), nullptr);
}

TEST_F(IntroductionTest, APressWhileTheCardFadesInIsForgotten) {
    tk.panels->ShowBegginingInduction("新学年开始了。");
    PastTheGuide();
    CardShown();
    Continue();
    app->Step(3);  // the second card is fading in
    ASSERT_EQ(Counter(), "第2/6名");
    // This press falls into the fade and must be dropped, not kept for later. The 120 frames after
    // the card is complete would let a remembered press turn to the third card.
    Continue();
    CardShown();
    app->Step(120);
    EXPECT_EQ(Counter(), "第2/6名");
    EXPECT_EQ(Name(), kNames[1]);
}

TEST_F(IntroductionTest, TheDetailCardTexts) {
    auto s = gm->StudentList[0];
    // These values pin the number formats: knowledge is shown to one decimal, so 12.34 reads 12.3,
    // while a whole 心态 of 3 is written without a decimal part.
    s->studentValue.知识 = 12.34f;
    s->studentValue.自学能力 = 2.5f;
    s->studentValue.心态 = 3;
    Node* n = studentui::NewStudentInfoDetailTemplate(tk.panels->UIRoot);
    n->GetComponent<NewStudentInfoDetail>()->ShowDetail(*s);
    EXPECT_EQ(TextOf("UIRoot/NewStudentInfoDetail/StudentKnowlegeText"), "知识：12.3");
    EXPECT_EQ(TextOf("UIRoot/NewStudentInfoDetail/StudentSelfStudy"), "自学能力：2.5");
    EXPECT_EQ(TextOf("UIRoot/NewStudentInfoDetail/StudentMood"), "心态：3");
    EXPECT_EQ(TextOf("UIRoot/NewStudentInfoDetail/StudentStatEffect"), "平静：无影响");
    EXPECT_EQ(TextOf("UIRoot/NewStudentInfoDetail/StudentQualityPanel/DescriptBox/QualityDescriptText"), "点击品质查看详细说明……");
    // A chip tells its quality.
    auto chips = n->GetComponentsInChildren<SingleQuality>();
    ASSERT_EQ(chips.size(), 2u);
    app->Step(1);
    ASSERT_TRUE(app->TapNode("UIRoot/NewStudentInfoDetail/StudentQualityPanel/Content/SingleQuality"));
    EXPECT_EQ(TextOf("UIRoot/NewStudentInfoDetail/StudentQualityPanel/DescriptBox/QualityDescriptText"), "从不迟到。");
    // The learning ability in whole percent, halves to even.
    struct Case {
        float ability;
        const char* text;
    };
    // The two halves tell the rounding rule apart from plain rounding up: 12.5 goes down to the
    // even 12, whereas 13.5 goes up to the even 14.
    for (const Case& c : {Case{1.234f, "学习能力：123%"}, Case{0.125f, "学习能力：12%"}, Case{0.135f, "学习能力：14%"}, Case{1, "学习能力：100%"}})
        EXPECT_EQ(studenttext::StudyAbility(c.ability), c.text) << c.ability;
}

class SeatsTest : public testsupport::StudentsTest {};

TEST_F(SeatsTest, GainsFloatNewestFirstAndAddUp) {
    Node* seats = studentui::ClassroomSeatsTemplate(tk.panels->UIRoot);
    studentui::SeatClass(seats);
    // Seating the class also fills the manager's list, one seat per student and in the order of
    // the class, which is why the first seat can be compared with the first student.
    ASSERT_EQ(events->NoEmptySit.size(), 6u);
    StudentSit* sit = events->NoEmptySit[0];
    EXPECT_EQ(sit->studentInfo, gm->StudentList[0]);
    ASSERT_TRUE(sit->statCommander && sit->statCommander->CurrentStat);
    EXPECT_EQ(sit->statCommander->GetCurrentStatLevel(), "一般");
    // The gain asked for need not be the gain the student receives, so the seat's running total is
    // checked against the real difference in knowledge and not against 3.
    float knowledge = sit->studentInfo->studentValue.知识;
    sit->GainKownlege(3);
    sit->HappinessGain(-2);
    sit->GainRelationship(1.25f);
    EXPECT_FLOAT_EQ(sit->studentSitValue.StudentKnowlegeGain, sit->studentInfo->studentValue.知识 - knowledge);
    EXPECT_FLOAT_EQ(sit->studentSitValue.StudentHappinessGain, -2);
    // The relationship gain is kept to one decimal with the half going up, so 1.25 becomes 1.3.
    // The percentages on the detail card round halves to even instead, which would give 1.2 here.
    EXPECT_FLOAT_EQ(sit->studentSitValue.StudentEuphoriaGain, 1.3f);
    EXPECT_EQ(sit->studentInfo->studentValue.心情, 68);
    // Newest first, at least 0.6 s apart.
    std::vector<std::pair<std::string, int64_t>> floated;
    // Watches 200 frames and notes the frame in which each different text first appears. Several
    // gain texts can be on screen together, so a text already noted is skipped; otherwise one that
    // is still floating would be entered again.
    for (int f = 0; f < 200; ++f) {
        app->Step(1);
        for (auto* t : sit->node()->GetComponentsInChildren<eng::Text>())
            if (t->node()->name() == "GainText" && (floated.empty() || floated.back().first != t->text())) {
                bool seen = false;
                for (auto& p : floated) seen = seen || p.first == t->text();
                if (!seen) floated.emplace_back(t->text(), Frame());
            }
    }
    ASSERT_EQ(floated.size(), 3u);
    EXPECT_EQ(floated[0].first, "好感度+1.3");
    EXPECT_EQ(floated[1].first, "心情-2");
    EXPECT_EQ(floated[2].first, "知识+" + StudentSit::Shortest(sit->studentSitValue.StudentKnowlegeGain));
    // At 60 frames a second, 0.6 s is 36 frames, the smallest gap allowed between two first
    // appearances.
    EXPECT_GE(floated[1].second - floated[0].second, 36);
    EXPECT_GE(floated[2].second - floated[1].second, 36);
    // Seated again for the next lesson: the gains start at 0 and the state holder is new.
    auto holder = sit->statCommander;
    studentui::SeatClass(seats);
    EXPECT_FLOAT_EQ(sit->studentSitValue.StudentKnowlegeGain, 0);
    EXPECT_NE(sit->statCommander, holder);
    // The seats leave the list when their panel goes.
    Node::Destroy(seats);
    // The list is looked at one frame after the panel is destroyed, once the seats have had the
    // chance to take themselves off it.
    app->Step(1);
    EXPECT_TRUE(events->NoEmptySit.empty());
}

// A seat that goes while the row is still sliding in is skipped; the seats after it still come in.
TEST_F(SeatsTest, ASeatDestroyedDuringTheWalkInIsSkipped) {
    Node* seats = studentui::ClassroomSeatsTemplate(tk.panels->UIRoot);
    studentui::SeatClass(seats);
    app->Step(14);  // the first seat has started; the second not yet
    Node* second = seats->Find("StudentSit2");
    ASSERT_TRUE(second);
    // A precondition of the test: the second seat must still be inactive, or it would be destroyed
    // after its entrance and the skipping would go untried.
    ASSERT_FALSE(second->activeSelf());
    Node::Destroy(second);
    app->Step(120);
    for (int i : {1, 3, 4, 5, 6}) {
        Node* seat = seats->Find("StudentSit" + std::to_string(i));
        ASSERT_TRUE(seat) << i;
        EXPECT_TRUE(seat->activeSelf()) << i;
    }
}

}  // namespace

namespace {

class StudentPanelsTest : public testsupport::StudentsTest {};

TEST_F(StudentPanelsTest, TheClassListShowsADetailOnlyForTheRowTapped) {
    Node* panel = tk.panels->OpenStudentInfoPanel();
    ASSERT_NE(panel, nullptr);
    app->Step(40);
    auto rows = panel->GetComponentsInChildren<SingleStudentDisplay>();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(TextOf("AbovePanels/StudentInfoPanel/Content/StudentListDisplay/SingleStudentDisplay/KnowlegeText"), "知识：0.0");
    EXPECT_FALSE(Active("AbovePanels/StudentInfoPanel/Content/Right"));
    // Two rows are tapped one after the other, so the second round also proves that an open detail
    // is replaced by the new student's.
    for (size_t i : {2u, 4u}) {
        rows[i]->CheckStudentBtn->onClick.Invoke();
        EXPECT_TRUE(Active("AbovePanels/StudentInfoPanel/Content/Right"));
        EXPECT_EQ(TextOf("AbovePanels/StudentInfoPanel/Content/Right/NewStudentInfoDetail/StudentNameText"), kNames[i]);
    }
}

TEST_F(StudentPanelsTest, ThePickerKeepsOneSelectionAndPassesItOn) {
    // The callback writes to this local by reference, so it must outlive the panel; it stays null
    // until the choice is confirmed.
    std::shared_ptr<StudentInfo> chosen;
    Node* n = tk.panels->ShowSelectStudentPanel("请选择交谈对象", [&](std::shared_ptr<StudentInfo> s) { chosen = s; });
    ASSERT_NE(n, nullptr);
    auto* panel = n->GetComponent<SelectStduentPanel>();
    auto entries = n->GetComponentsInChildren<SingleSelectStudent>();
    ASSERT_EQ(entries.size(), 6u);
    // The first student is selected from the start, so confirming without a tap would still pass
    // on a valid student.
    EXPECT_EQ(panel->CurrentSelect, entries[0]);
    EXPECT_TRUE(entries[0]->SelectCircle->activeSelf());
    entries[0]->btn->onClick.Invoke();  // the selected one again: nothing changes
    EXPECT_EQ(panel->CurrentSelect, entries[0]);
    EXPECT_TRUE(entries[0]->SelectCircle->activeSelf());
    entries[3]->btn->onClick.Invoke();
    EXPECT_FALSE(entries[0]->SelectCircle->activeSelf());
    EXPECT_TRUE(entries[3]->SelectCircle->activeSelf());
    EXPECT_EQ(entries[3]->HappinessText->text(), "心情：70");
    // A weak handle turns false once its node is gone, so it can be asked after confirming, when
    // the plain pointer may no longer be used.
    eng::Weak<Node> alive(n);
    panel->Comfirm();
    app->Step(1);
    EXPECT_EQ(chosen, gm->StudentList[3]);
    EXPECT_FALSE(alive);
}

TEST_F(StudentPanelsTest, AVisitedHomeCannotBePicked) {
    struct Case {
        HomeDistance distance;
        bool visited;
        const char* cost;
        int picks;
    };
    // The cost depends on the distance alone. The last two rows differ only in the visit flag: the
    // cost stays at -15, but the click is no longer passed on.
    const Case cases[] = {{HomeDistance::路途遥远, false, "-20", 1}, {HomeDistance::山路坎坷, false, "-25", 1},
                          {HomeDistance::就在附近, false, "-15", 1}, {HomeDistance::就在附近, true, "-15", 0}};
    for (const Case& c : cases) {
        auto s = gm->StudentList[0];
        // All cases share one student, so each gets a fresh visit setting and no flag is carried
        // over from the case before.
        s->visitSetting = std::make_shared<StudentHomeVisitSetting>(c.distance);
        s->visitSetting->HadVisitThis = c.visited;
        Node* n = studentui::SingleStudentSeleteDisplayTemplate(tk.panels->UIRoot);
        auto* entry = n->GetComponent<SingleStudentSeleteDisplay>();
        int picks = 0;
        entry->SetStudent(s, [&] { ++picks; });
        EXPECT_EQ(entry->ActionConsum->text(), c.cost);
        EXPECT_EQ(entry->StudentHomeType->text(), EnumString(c.distance));
        EXPECT_EQ(entry->HadVisit->activeSelf(), c.visited);
        entry->OnPointerClick({});
        EXPECT_EQ(picks, c.picks);
        Node::Destroy(n);
        app->Step(1);
    }
}

}  // namespace
