// The seeded player on the third school year's review days: a game saved on the morning of day 2
// of year 3, with exam papers in stock, is continued and played for ten days, through reviews and
// a small exam on the lesson board.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AutoPlayer.h"
#include "core/GameManager.h"
#include "goods/InventoryManager.h"
#include "ScreensFixture.h"

using namespace game;
using testsupport::ScreensTest;

namespace {

class AutoplayLessonTest : public ScreensTest {
protected:
    AutoPlayer::Result Play(int days, uint64_t seed) {
        eng::SceneManager::LoadSceneNow(LoadGamePanel::kLaunchScene);
        AutoPlayer player(*app, seed);
        return player.Play(days);
    }
    static size_t Count(const std::vector<std::string>& lines, const std::string& l) {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), l));
    }
};

TEST_F(AutoplayLessonTest, TenDaysOfTheThirdYearPlayReviewsAndASmallExam) {
    app.reset();
    StartApp();
    RegisterGame(*app);
    AutoPlayer::Result first = Play(1, 5);
    ASSERT_TRUE(first.ok) << first.error;
    // The next morning becomes day 2 of the third year, with papers for small exams.
    GameManager* gm = GameManager::Instance.get();
    InventoryManager* inv = InventoryManager::Instance.get();
    ASSERT_TRUE(gm && inv);
    gm->Timer.Year = 3;
    gm->Timer.Day = 2;
    gm->Timer.AbsoluteDay = 20;
    inv->GainGood("基础试卷", 6);
    ASSERT_TRUE(gm->MorningSave());

    AutoPlayer::Result r = Play(10, 5);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.log.size(), 10u);
    EXPECT_EQ(r.log.front().rfind("第三年    第2天\t", 0), 0u) << r.log.front();
    EXPECT_GE(Count(r.trace, "panel ArrangeReviewPanel"), 1u);
    EXPECT_GE(Count(r.trace, "tap XitijiangjieBtn"), 1u) << "an exercise review";
    EXPECT_GE(Count(r.trace, "tap XiaoceyanBtn"), 1u) << "a small exam";
    EXPECT_GE(Count(r.trace, "tap BegginExamBtn"), 1u) << "the small exam started on the board";
    EXPECT_GE(Count(r.trace, "panel ClassOverPanel"), 2u);
}

}  // namespace
