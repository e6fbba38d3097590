// Whether a tap can reach a thing: the one answer the back key, the HUD stepping aside, a place's
// tags at rest and the seeded player all share.
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Physics2D.h"
#include "engine/World.h"
#include "support/EngineFixture.h"
#include "ui/TapReach.h"

using namespace eng;
using namespace game;

namespace {

class TapReachTest : public testsupport::HeadlessTest {
protected:
    // A picture that takes taps, laid on `parent` (the canvas by default).
    Node* Picture(const std::string& name, Vec2 pos, Vec2 size, Node* parent = nullptr) {
        Node* n = (parent ? parent : Canvas())->AddChild(name);
        n->Place({0.5f, 0.5f}, pos, size);
        n->AddComponent<Image>(Color::White());
        return n;
    }
    Node* ButtonAt(const std::string& name, Vec2 pos, Node* parent = nullptr) {
        Node* n = Picture(name, pos, {200, 100}, parent);
        n->AddComponent<Button>();
        return n;
    }
    // A thing of the world at the middle of the screen.
    Node* WorldThing() {
        Node* n = SceneManager::Active().WorldLayer()->AddChild("Thing");
        n->Place({0.5f, 0.5f}, {0, 0}, {1.5f, 1.5f});
        n->AddComponent<BoxCollider2D>();
        return n;
    }
    void Settle() {
        app->Step(1);
        World::Layout();
    }
};

TEST_F(TapReachTest, ATapReachesAThingThatIsShownTakesTapsAndLiesOnTop) {
    struct Case {
        const char* what;
        std::function<void(Node* button)> change;
        bool reaches;
    };
    const Case cases[] = {
        {"as made", [](Node*) {}, true},
        {"switched off", [](Node* b) { b->SetActive(false); }, false},
        {"faded out", [](Node* b) { b->AddComponent<CanvasGroup>()->SetAlpha(0); }, false},
        {"in a group that takes no taps", [](Node* b) { b->AddComponent<CanvasGroup>()->SetInteractable(false); }, false},
        {"a button switched off", [](Node* b) { b->GetComponent<Button>()->SetInteractable(false); }, false},
        {"a picture of its own over its middle", [this](Node* b) { Picture("Icon", {0, 0}, {60, 60}, b); }, true},
        {"a picture drawn after it that lets taps through",
         [this](Node*) { Picture("Glow", {0, 0}, {400, 400})->GetComponent<Image>()->SetRaycastTarget(false); }, true},
        {"a panel drawn after it", [this](Node*) { Picture("Panel", {0, 0}, {400, 400}); }, false},
        {"a panel drawn after it, beside its middle", [this](Node*) { Picture("Panel", {300, 0}, {300, 300}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartApp();
        Node* b = ButtonAt("Button", {0, 0});
        c.change(b);
        Settle();
        EXPECT_EQ(TapReaches(b), c.reaches);
    }
}

TEST_F(TapReachTest, ThingsOfTheWorldAreReachedWhereNoUiLiesOverThem) {
    Node* thing = WorldThing();
    Settle();
    EXPECT_TRUE(TapReaches(thing));
    EXPECT_FALSE(TapCovered(thing));
    Node* panel = Picture("Panel", {0, 0}, {400, 400});
    Settle();
    EXPECT_FALSE(TapReaches(thing));
    EXPECT_TRUE(TapCovered(thing));
    panel->SetActive(false);
    Settle();
    EXPECT_TRUE(TapReaches(thing));
}

// The HUD's parts are covered only by what is not the HUD: its own ground under a button does not
// count, a panel over it does.
TEST_F(TapReachTest, WhatCoversAThingCountsOnlyOutsideItsScope) {
    Node* hud = Picture("Hud", {0, 0}, {1000, 600});
    Node* button = ButtonAt("SettingBtn", {0, 0}, hud);
    Node* label = Picture("Label", {0, 0}, {100, 40}, hud);  // drawn over the button, part of the HUD
    Settle();
    EXPECT_FALSE(TapCovered(button, hud));
    EXPECT_TRUE(TapCovered(button));  // the label takes the tap, not the button
    Picture("Panel", {0, 0}, {400, 400});
    Settle();
    EXPECT_TRUE(TapCovered(button, hud));
    EXPECT_TRUE(TapCovered(label, hud));
}

TEST_F(TapReachTest, APanelTakesTapsWhereSomethingShownOfItIsATarget) {
    Node* toast = Picture("Toast", {0, 0}, {400, 100});
    toast->GetComponent<Image>()->SetRaycastTarget(false);
    Node* panel = Picture("Panel", {0, 0}, {400, 400});
    Node* ground = Picture("Ground", {0, 0}, {400, 100}, toast);
    ground->SetActive(false);
    Settle();
    EXPECT_FALSE(TakesTaps(toast));
    EXPECT_TRUE(TakesTaps(panel));
    ground->SetActive(true);
    EXPECT_TRUE(TakesTaps(toast));
    panel->SetActive(false);
    EXPECT_FALSE(TakesTaps(panel));
}

}  // namespace
