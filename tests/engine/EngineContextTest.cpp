#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "support/EngineFixture.h"

using namespace eng;

// Each app runs on an engine of its own; what runs without an app (the process-wide engine) is
// neither run nor seen by an app, and is as it was when the app ends.
namespace {
Routine Forever() { co_await WaitUntil([] { return false; }); }

std::unique_ptr<App> StartedApp(const std::string& dataDir) {
    AppOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 200;
    o.dataDir = dataDir;
    auto app = std::make_unique<App>(o);
    std::string error;
    EXPECT_TRUE(app->Init(error)) << error;
    return app;
}

// A package with one 8 x 8 picture, "ArtsResources/dot".
bool WriteDot(const std::string& pkg) {
    std::filesystem::create_directories(pkg + "/ArtsResources");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool saved = IMG_SavePNG(s, (pkg + "/ArtsResources/dot.png").c_str()) == 0;
    SDL_FreeSurface(s);
    return saved;
}

bool Lists(const std::vector<Node*>& nodes, const Node* n) { return std::find(nodes.begin(), nodes.end(), n) != nodes.end(); }

class EngineContextTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    std::string dataDir = testsupport::MakeTempDir("context");
};
}  // namespace

TEST_F(EngineContextTest, AnAppStartsWithNoSceneRoutineOrNodeOfTheAppBeforeIt) {
    auto first = StartedApp(dataDir);
    SceneManager::Register("first-only", [](Scene& s) { s.Canvas()->AddChild("mark"); });
    SceneManager::LoadSceneNow("first-only");
    RoutineScheduler::Start(nullptr, Forever());
    ASSERT_EQ(RoutineScheduler::Count(), 1u);
    first.reset();

    auto second = StartedApp(dataDir);
    EXPECT_FALSE(SceneManager::Has("first-only"));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
    EXPECT_EQ(SceneManager::Active().Canvas()->Find("mark"), nullptr);
}

TEST_F(EngineContextTest, WhatRunsWithoutAnAppWaitsOutTheAppUntouched) {
    const size_t before = RoutineScheduler::Count();
    RoutineHandle parked = RoutineScheduler::Start(nullptr, Forever());
    {
        auto app = StartedApp(dataDir);
        EXPECT_EQ(RoutineScheduler::Count(), 0u);
        app->Step(3);
    }
    EXPECT_TRUE(parked.IsRunning());
    EXPECT_EQ(RoutineScheduler::Count(), before + 1);
    RoutineScheduler::Stop(parked);
    RoutineScheduler::Tick();
    EXPECT_EQ(RoutineScheduler::Count(), before);
}

// A node marked changed without an app is marked again under one: the app's next partial frame
// must redraw it, and the engine without an app must not keep it listed once the app took it.
TEST_F(EngineContextTest, ANodeChangedOutsideAnAppIsRedrawnWhenItChangesInside) {
    Node node("kept");
    Node::ClearDirty();
    Node::MarkChanged(&node);
    {
        auto app = StartedApp(dataDir);
        Node::ClearDirty();
        Node::MarkChanged(&node);
        std::vector<Node*> nodes;
        std::vector<Rect> areas;
        Node::TakeChanges(nodes, areas);
        EXPECT_TRUE(Lists(nodes, &node));
    }
    std::vector<Node*> nodes;
    std::vector<Rect> areas;
    Node::TakeChanges(nodes, areas);
    EXPECT_FALSE(Lists(nodes, &node));
}

TEST_F(EngineContextTest, AnAppStartsWithNoPictureOfTheAppBeforeIt) {
    const std::string pkg = dataDir + "/pkg";
    ASSERT_TRUE(WriteDot(pkg));
    Resources::SetPackageRoots({pkg});
    std::weak_ptr<Sprite> first;
    {
        auto app = StartedApp(dataDir);
        auto dot = Resources::LoadSprite("ArtsResources/dot");
        ASSERT_TRUE(dot && dot->Texture());
        first = dot;
        EXPECT_EQ(Resources::DecodedPictureCount(), 1u);
        EXPECT_EQ(Resources::RetainedPictureBytes(), 8u * 8u * 4u);
    }
    EXPECT_TRUE(first.expired());  // it went with its app, while the app's renderer stood
    auto next = StartedApp(dataDir);
    EXPECT_EQ(Resources::DecodedPictureCount(), 0u);
    EXPECT_EQ(Resources::RetainedPictureBytes(), 0u);
    Resources::SetPackageRoots({});
}
