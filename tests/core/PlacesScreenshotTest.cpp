// Draws every place and the map and writes them beside the test program ("places-*.png") for a
// person to look at: at 1280 x 720, and the map and a place at a phone's 2400 x 1080.
#include <filesystem>

#include "core/PlaceGeometry.h"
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

using geometry::PictureRect;

// Where a tag's face lies in its place's picture.
PictureRect TagInPicture(Node* place, const std::string& tag) {
    Node* icon = place->Find(tag);
    if (!icon) return {};
    Node* face = icon->Find("Face");
    Vec2 at = icon->anchoredPosition() + face->anchoredPosition(), size = face->RectSize();
    const float s = geometry::kPixelsPerUnit, cx = geometry::kPictureWidth / 2, cy = geometry::kPictureHeight / 2;
    return {cx + s * (at.x - size.x / 2), cy - s * (at.y + size.y / 2), cx + s * (at.x + size.x / 2), cy - s * (at.y - size.y / 2)};
}
bool Inside(const PictureRect& in, const PictureRect& out) {
    return in.left >= out.left && in.right <= out.right && in.top >= out.top && in.bottom <= out.bottom;
}
bool Overlap(const PictureRect& a, const PictureRect& b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }

// Each thing's tag lies on the thing its picture draws where the place geometry puts it, and no stall's tag
// hides a seller's face; the pictures are shot at a phone's and a tablet's size to be looked at.
TEST_F(PlacesScreenshotTest, EachTagStandsOnItsDrawnThing) {
    struct Case {
        const char* place;
        const char* tag;
        PictureRect drawn;  // the thing in the place's picture
    } cases[] = {
        {"操场", "菜地", geometry::kVegetableBed.drawn},  // the fenced bed by the basketball stand
        {"集市", "肉铺", geometry::kButcher.awning.drawn},  // each stall's awning
        {"集市", "菜摊", geometry::kGreengrocer.awning.drawn},
        {"集市", "收购摊", geometry::kBuyer.awning.drawn},
        {"集市", "修车摊", geometry::kMender.awning.drawn},
        {"村口", "公告栏", geometry::kNoticeBoard.drawn},  // the notice board on its posts
        {"村口", "杂货店", geometry::kStoreBoard.drawn},   // the board over the general store's door
    };
    const PictureRect faces[] = {geometry::kButcher.SellerFace(), geometry::kGreengrocer.SellerFace(), geometry::kMender.SellerFace()};
    for (auto [width, height] : {std::pair{2400, 1080}, std::pair{2048, 1536}}) {
        Open(width, height);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.place) + " " + c.tag);
            manager->MovePlaceImmidiatly(c.place);
            app->Step(3);
            PictureRect tag = TagInPicture(manager->CurrentGameScean->node(), c.tag);
            EXPECT_TRUE(Inside(tag, c.drawn)) << "the tag spans " << tag.left << "," << tag.top << " to " << tag.right << "," << tag.bottom;
            if (std::string(c.place) == "集市") {
                for (const PictureRect& face : faces) EXPECT_FALSE(Overlap(tag, face)) << "the tag covers a seller's face";
            }
        }
        for (const char* place : {"操场", "集市", "村口"}) {
            manager->MovePlaceImmidiatly(place);
            app->Step(3);
            Shoot(std::string(place) + "-" + std::to_string(width));
        }
        PlacesTest::TearDown();
    }
}

TEST_F(PlacesScreenshotTest, ATabletScreenPans) {
    Open(1024, 768);
    manager->MovePlaceImmidiatly("田野");
    app->Step(3);
    Shoot("tablet-田野");
}

}  // namespace
