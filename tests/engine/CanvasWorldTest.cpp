// The canvas layers, objects in the world layer and the UI dump of texts.
#include <gtest/gtest.h>

#include "engine/CanvasLayers.h"
#include "engine/Node.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/WorldObjects.h"
#include "support/EngineFixture.h"

using namespace eng;

class CanvasWorldTest : public testsupport::HeadlessTest {};

TEST_F(CanvasWorldTest, LayersStackInTheirFixedOrder) {
    CanvasLayers::SetNames({"HUD", "UIRoot", "AbovePanels", "FixedBoxes", "Cover", "AboveCover"});
    Canvas()->AddChild("Earlier");
    Node* cover = CanvasLayers::Get(CanvasLayer::Cover);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->name(), "Cover");
    std::vector<std::string> order;
    for (auto& c : Canvas()->children()) order.push_back(c->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Earlier", "HUD", "UIRoot", "AbovePanels", "FixedBoxes", "Cover", "AboveCover"}));
    EXPECT_EQ(CanvasLayers::Get(CanvasLayer::Hud), Canvas()->child(1));  // made once
    // Stretched over the canvas, whatever the screen's aspect.
    EXPECT_EQ(cover->RectSize(), Canvas::Size());
    // The layer above the cover takes taps before the cover.
    Node* tapTarget = CanvasLayers::Get(CanvasLayer::AboveCover)->AddChild("Top");
    tapTarget->Stretch();
    tapTarget->AddComponent<Image>(Color::Clear());
    CanvasLayers::Get(CanvasLayer::Cover)->AddComponent<Image>(Color::Black());
    World::Layout();
    EXPECT_EQ(World::HitTestUI({640, 360}), tapTarget);
}

TEST_F(CanvasWorldTest, WorldSpritesTakeRayCastsNotUiTaps) {
    StartApp(1280, 720, true);  // sprites need a renderer
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    Node* world = SceneManager::Active().WorldLayer();
    Node* face = WorldObjects::Sprite(world, "Face", "ArtsResources/StudentFace/Girl3", {2, 1}, true);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->sizeDelta(), Vec2(2.56f, 2.56f));  // 256 pixels at 100 per world unit
    Text* label = WorldObjects::Label(world, "Sign", "村口", {-3, 0}, {200, 60}, 40);
    ASSERT_TRUE(label);
    World::Layout();
    EXPECT_EQ(Physics2D::Raycast({2.5f, 0.5f}).node, face);
    EXPECT_FALSE(Physics2D::Raycast({4, 1}));
    EXPECT_EQ(World::HitTestUI(Camera::WorldToScreen({2, 1})), nullptr);
    // The label's rect is 200 x 60 canvas units wherever the world is.
    Rect r = label->node()->ScreenRect();
    EXPECT_NEAR(r.w, 200 * Canvas::Scale(), 0.01f);
    EXPECT_NEAR(r.h, 60 * Canvas::Scale(), 0.01f);
    // The camera moves the world, not the canvas.
    Camera::SetPosition({2, 1});
    World::Layout();
    Vec2 centre = Canvas::CanvasPointToScreen({Canvas::Size().x / 2, Canvas::Size().y / 2});
    EXPECT_EQ(Physics2D::RaycastScreen(centre).node, face);
    Camera::SetPosition({0, 0});  // the camera outlives the app: leave it where the next test expects it
}

// A new app's world starts with the camera over the origin, wherever the last app left it.
TEST_F(CanvasWorldTest, ANewAppStartsWithTheCameraAtTheOrigin) {
    Camera::SetPosition({2, 1});
    StartApp();
    EXPECT_EQ(Camera::position(), Vec2(0, 0));
    EXPECT_EQ(Camera::WorldToScreen({0, 0}), Vec2(640, 360));
    EXPECT_EQ(SceneManager::Active().WorldLayer()->anchoredPosition(), Vec2(0, 0));
}

TEST_F(CanvasWorldTest, UiDumpListsShownTexts) {
    Node* panel = Canvas()->AddChild("Panel");
    panel->Place({0.5f, 0.5f}, {0, 0}, {400, 100});
    auto* t = panel->AddComponent<Text>("<color=red>小明</color>来了\n第二行", 30);
    t->SetVisibleCharacters(3);
    std::string dump = app->DumpUIText();
    EXPECT_NE(dump.find("Panel\t760,490,400,100\t小明来"), std::string::npos) << dump;
}
