// Draws every place and the map and writes them beside the test program ("places-*.png") for a
// person to look at: at 1280 x 720, and the map and a place at a phone's 2400 x 1080.
#include <filesystem>

#include "core/Player.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "PlacesFixture.h"
#include "support/ProgramFolder.h"

using namespace eng;
using namespace game;

namespace {

using testsupport::ProgramDir;

class PlacesScreenshotTest : public testsupport::PlacesTest {
protected:
    void SetUp() override {}
    void Open(int width, int height) {
        testsupport::UseGeneratedArt();
        StartApp(width, height, true);
        StartToolkit();
        BuildPlaces();
        gm->IsFirstTimeToCanteen = false;
    }
    void TearDown() override {
        PlacesTest::TearDown();
        Resources::SetPackageRoots({});
    }
    // Every shown text, on the canvas and on the place, whose laid-out size exceeds its rect.
    std::vector<std::string> Overflowing() {
        std::vector<std::string> out;
        for (Node* root : {SceneManager::Active().Canvas(), SceneManager::Active().WorldLayer()})
            for (Text* t : root->GetComponentsInChildren<Text>()) {
                if (t->text().empty()) continue;
                Vec2 size = t->node()->RectSize();
                if (t->preferredHeight() > size.y + 0.5f || (!t->wrap() && t->preferredWidth() > size.x + 0.5f))
                    out.push_back(t->node()->Path() + " \"" + t->text() + "\"");
            }
        return out;
    }
    void Shoot(const std::string& name) {
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << name;
        std::string path = (ProgramDir() / ("places-" + name + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), 2000u);
    }
};

TEST_F(PlacesScreenshotTest, EveryPlaceAndTheMap) {
    Open(1280, 720);
    // Show every villager's figure where it stands.
    VillageLink::CurrentCharacterStat = [this](const std::string& who) -> std::optional<CharacterStat> {
        GameScean* here = manager->CurrentGameScean.get();
        if (!here) return std::nullopt;
        for (auto* info : here->node()->GetComponentsInChildren<CharacterStatInfo>(true))
            if (info->CharacterName == who) return CharacterStat{info->CharacterStatName, here->PlaceName, ""};
        return std::nullopt;
    };
    for (auto& prefab : manager->SceanPrefabsList) {
        SCOPED_TRACE(prefab.PlaceName);
        manager->MovePlaceImmidiatly(prefab.PlaceName);
        app->Step(3);
        Shoot(prefab.PlaceName);
    }
    manager->MovePlaceImmidiatly("操场");
    manager->OpenMap();
    app->Step(30);
    ASSERT_TRUE(app->TapNode("MapPanel/MapOption/MapBackground/湖边"));
    app->Step(5);
    Shoot("map");
}

TEST_F(PlacesScreenshotTest, ThePhoneScreen) {
    Open(2400, 1080);
    manager->MovePlaceImmidiatly("集市");
    app->Step(3);
    Shoot("phone-集市");
    player->buffValue.地图移动消耗 = 0.3f;  // the longest means of travel
    manager->OpenMap();
    app->Step(30);
    Shoot("phone-map");
}

TEST_F(PlacesScreenshotTest, ATabletScreenPans) {
    Open(1024, 768);
    manager->MovePlaceImmidiatly("田野");
    app->Step(3);
    Shoot("tablet-田野");
}

}  // namespace
