// The review day's arrangement: the paper counts that enable the small-exam options, the exam
// paid with its papers used up, a short teacher who starts nothing, and the exercise review.
#include <gtest/gtest.h>

#include "core/Inventory.h"
#include "goods/InventoryManager.h"
#include "lessons/ArrangmentBox.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Drives an ArrangmentBox against an InventoryManager and four class events that SetUp adds to the
// manager fixture. A test stocks papers, selects a course with that stack, picks an option by
// index and calls DoArrangement, then compares action points, papers left and the day's processes.
// Papers(n) empties the inventory first, so a case begins from n papers whatever the one before it
// left behind.
class ArrangmentBoxTest : public testsupport::ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        inv = events->node()->AddComponent<InventoryManager>();
        inv->GoodList.push_back(std::make_unique<Consumable>(GoodType::消耗品, "练习卷", 5, "", ConsumableType::试卷, 10));
        for (const char* name : {"发卷", "做题中", "测试结束", "测试成果"}) {
            auto e = std::make_shared<SingleClassEvent>();
            e->EventName = name;
            events->开始之前List.push_back(e);
        }
    }
    std::shared_ptr<Inventory> Papers(int n) {
        // Stock would otherwise add up over the cases: 1 and then 2 papers make 3, and the third
        // option would open in the row that expects it shut.
        inv->MyInventoryList.clear();
        inv->GainGood("练习卷", n);
        return inv->GetInventory("练习卷");
    }
    InventoryManager* inv = nullptr;
};

TEST_F(ArrangmentBoxTest, PaperCountsEnableTheOptions) {
    struct Case {
        int stock;
        bool one, two, three;
    } cases[] = {{1, true, false, false}, {2, true, true, false}, {3, true, true, true}, {7, true, true, true}};
    for (const Case& c : cases) {
        ArrangmentBox box;
        box.SelectCourse(SelectCourseType::小测验, Papers(c.stock));
        EXPECT_EQ(box.options[0].enoughPapers, c.one) << c.stock;
        EXPECT_EQ(box.options[1].enoughPapers, c.two) << c.stock;
        EXPECT_EQ(box.options[2].enoughPapers, c.three) << c.stock;
        EXPECT_EQ(box.SelectReviewOption(2), c.three) << "a disabled option cannot be picked";
    }
}

TEST_F(ArrangmentBoxTest, ASmallExamIsPaidAndUsesItsPapers) {
    struct Case {
        int actionPoints;
        bool starts;
        // 37 points pay the exam exactly and end at 0; with 36 nothing is deducted and the three
        // papers stay.
        int papersLeft;
    } cases[] = {{37, true, 0}, {36, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actionPoints);
        player->ActionPoint = c.actionPoints;
        // The events object outlives the loop pass, so the five processes of the paid case would
        // still be there in the unpaid one.
        events->TodayClassProcess = {};
        ArrangmentBox box;
        box.SelectCourse(SelectCourseType::小测验, Papers(3));
        ASSERT_TRUE(box.SelectReviewOption(2));
        EXPECT_EQ(box.CurrentSelectTimeText, "三份");
        EXPECT_EQ(box.DoArrangement(), c.starts);
        EXPECT_EQ(player->ActionPoint, c.starts ? 0 : c.actionPoints);
        auto left = inv->GetInventory("练习卷");
        // A used-up stack may be gone from the inventory, so null counts as zero papers.
        EXPECT_EQ(left ? left->Amout : 0, c.papersLeft);
        EXPECT_EQ(events->TodayClassProcess.AllProcess.size(), c.starts ? 5u : 0u);
        if (c.starts) {
            EXPECT_EQ(events->TodayReviewInfo.CourseNo, 3);
            EXPECT_EQ(events->TodayReviewInfo.PaperName, "练习卷");
        }
    }
}

TEST_F(ArrangmentBoxTest, NoPickedOptionStartsNothingAndAReviewForgetsThePaper) {
    player->ActionPoint = 100;
    ArrangmentBox box;
    box.SelectCourse(SelectCourseType::小测验, Papers(2));
    EXPECT_FALSE(box.DoArrangement());
    EXPECT_EQ(player->ActionPoint, 100);
    // The same box switches course here, so the earlier stack of papers has to be dropped by the
    // selection itself.
    box.SelectCourse(SelectCourseType::复习, nullptr);
    EXPECT_FALSE(box.CurrentSelectPaper);
    EXPECT_FALSE(box.SelectReviewOption(0));
    EXPECT_EQ(box.CurrentReviewArrangementText, "习题讲解");
    EXPECT_TRUE(box.DoArrangement());
    EXPECT_EQ(player->ActionPoint, 100) << "the review costs nothing here";
    EXPECT_EQ(events->thisClassType, CourseType::复习课);
}

}  // namespace
