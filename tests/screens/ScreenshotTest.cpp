// The title, the game-data panel, the HUD in each of its states and the day-end confirmation, at
// 1280 x 720 and at a phone's 2400 x 1080, written beside the test program ("screens-*.png") for a
// person to look at; no text may run out of its box.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameSceanManager.h"
#include "engine/CanvasLayers.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "ScreensFixture.h"
#include "support/ProgramFolder.h"

using namespace eng;
using namespace game;

namespace {

using testsupport::ProgramDir;

class ScreensShotTest : public testsupport::ScreensTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The drawn art of the build, so that the HUD is seen over the real places.
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StartApp(GetParam().first, GetParam().second, true);
    }
    void TearDown() override {
        testsupport::ScreensTest::TearDown();
        Resources::SetPackageRoots({});
    }
    void Shoot(const std::string& name) {
        std::string path =
            (ProgramDir() / ("screens-" + name + "-" + std::to_string(GetParam().first) + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), 2000u);
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << name;
    }
    static std::vector<std::string> Overflowing() {
        std::vector<std::string> out;
        for (Node* r : World::Roots())
            for (Text* t : r->GetComponentsInChildren<Text>()) {
                if (t->text().empty()) continue;
                Vec2 size = t->node()->RectSize();
                bool tooTall = t->preferredHeight() > size.y + 0.5f;
                bool tooWide = !t->wrap() && t->preferredWidth() > size.x + 0.5f;
                if (tooTall || tooWide) out.push_back(t->node()->Path() + " \"" + t->text() + "\"");
            }
        return out;
    }
};

TEST_P(ScreensShotTest, TitleAndGameData) {
    ASSERT_TRUE(OpenTitle());
    Shoot("title");
    ASSERT_TRUE(app->TapNode("GameDataBtn"));
    app->Step(30);
    Shoot("gamedata");
}

TEST_P(ScreensShotTest, HudStatesAndDayEnd) {
    GameManager* gm = NewGame();
    ASSERT_TRUE(gm);
    SettleMorning();
    app->Step(2);
    Shoot("hud-office");
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    ui->SetNormalMorning();
    GameSceanManager::Instance->MovePlaceImmidiatly("操场");
    app->Step(2);
    Shoot("hud-free");
    ui->ShowDayEndPanel();
    app->Step(30);
    Shoot("dayend");
    ui->DestroyAllPanel();
    gm->Timer.Day = 8;
    gm->Timer.AbsoluteDay = 8;
    GameSceanManager::Instance->MovePlaceImmidiatly("办公室");
    app->Step(2);
    Shoot("hud-holiday");
    ui->ShowSkillPanel();
    app->Step(30);
    Shoot("skills");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensShotTest, ::testing::Values(std::make_pair(1280, 720), std::make_pair(2400, 1080)));

}  // namespace
