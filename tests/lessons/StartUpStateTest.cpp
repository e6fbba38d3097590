// The game scene's start-up fills the lesson tables and the catalogue, and the state dump shows
// the three current courses and the catalogue's size.
#include <gtest/gtest.h>

#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "app/StateDump.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "support/GameFixture.h"

using namespace game;

class StartUpStateTest : public testsupport::HeadlessTest {};

TEST_F(StartUpStateTest, LoadsTheLessonTablesAndTheCatalogue) {
    // Set before the scene loads, so the choice of a new game is already in place when start-up
    // runs.
    GameManager::CurrenGameBegginType = GameBegginType::NewGame;
    RegisterGame(*app);
    eng::SceneManager::LoadSceneNow("01-GameScene");
    // Instance is tested first because the predicate may run before the manager exists; the 600
    // bounds the wait, so a start-up that never finishes fails here instead of hanging.
    ASSERT_TRUE(app->StepUntil([] { return GameManager::Instance && GameManager::Instance->IsStartUpDone(); }, 600));
    ClassEventManager* m = ClassEventManager::Instance.get();
    InventoryManager* goods = InventoryManager::Instance.get();
    ASSERT_TRUE(m && goods);
    EXPECT_FALSE(m->课堂内容List.empty());
    EXPECT_FALSE(goods->GoodList.empty());
    // Each slot is paired with the subject it must hold, so two courses swapped between slots fail
    // even though both are set.
    for (const auto& [course, type] : {std::pair{m->CurrentYuwenCourse, CourseType::语文课},
                                       std::pair{m->CurrentShuxueCourse, CourseType::数学课},
                                       std::pair{m->CurrentYinyuCourse, CourseType::英语课}}) {
        ASSERT_TRUE(course);
        EXPECT_EQ(course->courseType, type);
        EXPECT_EQ(course->CourseLevel, 1);
    }
    // Start-up fills the three subject slots but leaves this one null, which the dump must show as
    // a literal null below.
    EXPECT_FALSE(m->CurrentCourse);

    std::string json = StateDump::ToJson();
    EXPECT_NE(json.find("\"catalogueSize\": " + std::to_string(goods->GoodList.size())), std::string::npos);
    // The opening brace tells a course written out as an object from an empty slot.
    EXPECT_NE(json.find("\"CurrentShuxueCourse\": {"), std::string::npos);
    EXPECT_NE(json.find("\"CurrentCourse\": null"), std::string::npos);
}
