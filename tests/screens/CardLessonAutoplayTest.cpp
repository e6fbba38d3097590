// The seeded player in a card lesson: started in the morning of a new game, the lesson is played
// card by card to its bell and its results, and the day goes on to its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreensFixture.h"
#include "engine/Random.h"
#include "app/AutoPlayer.h"
#include "lessons/CardHand.h"
#include "lessons/CardSystem.h"

using namespace game;
using testsupport::ScreensTest;

namespace {

class CardLessonAutoplayTest : public ScreensTest {};

TEST_F(CardLessonAutoplayTest, TheSeededPlayerPlaysACardLessonFromItsStartToItsEnd) {
    RegisterGame(*app);
    eng::SceneManager::LoadSceneNow(LoadGamePanel::kLaunchScene);
    AutoPlayer firstDay(*app, 3);
    AutoPlayer::Result day1 = firstDay.Play(1);
    ASSERT_TRUE(day1.ok) << day1.error;
    GameManager* gm = GameManager::Instance.get();
    ASSERT_TRUE(gm);
    CardSystem* cards = CardSystem::Instantce.get();
    ASSERT_TRUE(cards && cards->cardDest);
    eng::Random::Global().Seed(9);
    cards->cardDest->ArrangerCardDest(cards->CardDestCards);
    gm->StartRoutine(gm->DoCardGameBeggin());
    AutoPlayer player(*app, 5);
    AutoPlayer::Result r = player.Play(1);
    ASSERT_TRUE(r.ok) << r.error;
    auto has = [&](const std::string& line) { return std::find(r.trace.begin(), r.trace.end(), line) != r.trace.end(); };
    EXPECT_TRUE(has("panel CardActivity"));
    EXPECT_TRUE(has("tap EndTurnBtn") || has("tap 搜肠刮肚Btn") || has("tap CardPos1"));
    EXPECT_TRUE(has("panel ClassEvent"));
    EXPECT_TRUE(has("panel ClassOverPanel")) << "the bell led to the results";
    ASSERT_TRUE((cards = CardSystem::Instantce.get()));
    EXPECT_LE(cards->myCard->ActionPoint, 0) << "the lesson ran until its minutes were used up";
    EXPECT_EQ(r.log.size(), 1u);
}

}  // namespace
