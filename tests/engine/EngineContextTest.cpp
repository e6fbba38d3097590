#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/Node.h"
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
