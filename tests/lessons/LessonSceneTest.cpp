// The lesson pieces on the real game scene: the card lesson's controller with both tables and a
// calm class, the day state that goes into the save and comes back with continue.
#include <gtest/gtest.h>

#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "engine/World.h"
#include "lessons/CardSystem.h"
#include "lessons/ClassAtmosphere.h"
#include "core/ClassEventManager.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Runs the registered game without a window and enters the game scene the way a new game or a
// continued one does.
class LessonSceneTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        RegisterGame(*app);
    }
    void TearDown() override {
        // This is a static value that outlives the scene, so a test that loaded a game would
        // otherwise pass its choice on to the next test.
        GameManager::CurrenGameBegginType = GameBegginType::NewGame;
        HeadlessTest::TearDown();
    }
    GameManager* Start(GameBegginType kind) {
        // Has to be set before the scene loads, because the scene's start-up depends on it.
        GameManager::CurrenGameBegginType = kind;
        eng::SceneManager::LoadSceneNow("01-GameScene");
        GameManager* gm = GameManager::Instance.get();
        // Steps until start-up is done, for at most 600 steps. ASSERT cannot be used in a function
        // that returns a value, so the result may be null and callers assert it themselves.
        EXPECT_TRUE(gm && app->StepUntil([&] { return gm->IsStartUpDone(); }, 600));
        return gm;
    }
};

TEST_F(LessonSceneTest, EveryGameSceneHasTheCardControllerWithBothTablesAndACalmClass) {
    for (GameBegginType kind : {GameBegginType::NewGame, GameBegginType::LoadGame}) {
        ClassAtmosphere::CurrentAtmosphere = ClassAtmosphereStat::活跃;  // as a card lesson of an earlier scene might leave it
        ASSERT_TRUE(Start(kind));
        // Fetched again in each round, since loading the scene replaces the controller of the
        // scene before.
        CardSystem* cards = CardSystem::Instantce.get();
        ASSERT_TRUE(cards);
        EXPECT_FALSE(cards->AllCards.empty());
        EXPECT_EQ(cards->CardDestCards.size(), 14u);
        EXPECT_FALSE(cards->StatList.empty());
        ASSERT_TRUE(cards->classAtmosphere);
        EXPECT_EQ(ClassAtmosphere::CurrentAtmosphere, ClassAtmosphereStat::平静);
        EXPECT_EQ(cards->classAtmosphere->ClassAtmosphereValue, 0);
    }
}

TEST_F(LessonSceneTest, ExamResultsAndGraduatesComeBackWithContinue) {
    GameManager* gm = Start(GameBegginType::NewGame);
    ASSERT_TRUE(gm);
    ClassEventManager* events = ClassEventManager::Instance.get();
    ExamResult result;
    result.student = gm->StudentList[2];
    result.examRank = ExamRank::优秀;
    result.Reward = 30;
    events->examResults = {result};
    StudentMiddleExamResult graduate;
    graduate.studentName = "周小龙";
    graduate.Grade = 612;
    // Two entries here and one in the list below, so that the two lists cannot be mistaken for
    // each other after loading.
    events->studentMiddleExamResultList = {graduate, graduate};
    // Filled on purpose: the empty list expected at the end would prove little if it had been
    // empty before the save.
    events->studentLastMiddleExamResultList = {graduate};
    // Copied as a string because the student belongs to the scene that the second Start replaces.
    std::string name = gm->StudentList[2]->StudentName;
    ASSERT_TRUE(gm->MorningSave());

    gm = Start(GameBegginType::LoadGame);
    ASSERT_TRUE(gm);
    // The earlier pointer belonged to the old scene, so the manager has to be fetched again after
    // loading.
    events = ClassEventManager::Instance.get();
    ASSERT_EQ(events->examResults.size(), 1u);
    // Compares pointers, not names: a restored result must refer to the student in the class list,
    // or later changes to that student would not show in it.
    EXPECT_EQ(events->examResults[0].student, gm->StudentList[2]) << "the result holds the class's own student";
    EXPECT_EQ(events->examResults[0].student->StudentName, name);
    EXPECT_EQ(events->examResults[0].examRank, ExamRank::优秀);
    EXPECT_EQ(events->examResults[0].Reward, 30);
    ASSERT_EQ(events->studentMiddleExamResultList.size(), 2u);
    EXPECT_EQ(events->studentMiddleExamResultList[1].studentName, "周小龙");
    EXPECT_EQ(events->studentMiddleExamResultList[1].Grade, 612);
    EXPECT_TRUE(events->studentLastMiddleExamResultList.empty()) << "not saved";
}

}  // namespace
