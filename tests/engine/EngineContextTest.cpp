#include <SDL.h>
#include <SDL_image.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Bob.h"
#include "engine/EventSystem.h"
#include "engine/Font.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Text.h"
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

// The text an app draws is the text a fresh process draws, whatever app ran before it: each finds
// its own font (another --font, or none) and starts on an empty atlas at its own sizes, on its own
// renderer.
namespace {
struct Lettered {
    const char* what;
    RendererKind renderer;
    int width, height;
    const char* font;  // "": the lookup
};

struct LineDrawn {
    std::vector<uint32_t> argb;
    size_t glyphsAtStart = 0;
    uint64_t rasterisedAtStart = 0;
};

LineDrawn DrawLine(const std::string& dataDir, const Lettered& c) {
    AppOptions o;
    o.headless = true;
    o.render = true;
    o.renderer = c.renderer;
    o.width = c.width;
    o.height = c.height;
    o.font = c.font;
    o.dataDir = dataDir;
    LogCapture quiet;  // a font that cannot be opened is told of
    App app(o);
    std::string error;
    EXPECT_TRUE(app.Init(error)) << error;
    LineDrawn d;
    d.glyphsAtStart = GlyphAtlas::GlyphCount();
    d.rasterisedAtStart = GlyphAtlas::RasterisedCount();
    Node* line = SceneManager::Active().Canvas()->AddChild("Line");
    line->Place({0.5f, 0.5f}, {0, 0}, {1600, 300});
    line->AddComponent<Text>("", 72, Color::RGB8(30, 30, 60))->SetText("春天来了，同学们早。Ab");
    app.Step(1);
    int w = 0, h = 0;
    EXPECT_TRUE(app.ReadFrame(d.argb, w, h));
    return d;
}
}  // namespace

TEST_F(EngineContextTest, AnAppDrawsItsTextAsIfNoAppHadRunBeforeIt) {
    const Lettered cases[] = {
        {"the software renderer", RendererKind::Software, 640, 360, ""},
        {"the graphics card's renderer", RendererKind::Gles2, 640, 360, ""},
        {"a larger screen (other glyph sizes)", RendererKind::Software, 960, 540, ""},
        {"a font that cannot be opened (every glyph a box)", RendererKind::Software, 640, 360, "/nonexistent/font.ttf"},
    };
    // Each case drawn twice in a row: the second is as the case draws alone.
    std::vector<std::vector<uint32_t>> alone;
    for (const Lettered& c : cases) {
        DrawLine(dataDir, c);
        alone.push_back(DrawLine(dataDir, c).argb);
        ASSERT_FALSE(alone.back().empty()) << c.what;
    }
    EXPECT_NE(alone[0], alone[3]) << "the font that cannot be opened drew the same as the font found";
    const size_t n = std::size(cases);
    for (size_t before = 0; before < n; ++before)
        for (size_t after = 0; after < n; ++after) {
            if (before == after) continue;
            SCOPED_TRACE(std::string(cases[after].what) + " after " + cases[before].what);
            DrawLine(dataDir, cases[before]);
            const LineDrawn d = DrawLine(dataDir, cases[after]);
            EXPECT_EQ(d.glyphsAtStart, 0u) << "a glyph of the app before is in the atlas";
            EXPECT_EQ(d.rasterisedAtStart, 0u);
            EXPECT_TRUE(d.argb == alone[after]) << "the line differs from the one the app draws alone";
        }
}

// The threads rasterising ahead for an app are stopped and joined when it goes, whatever they were
// doing; and what the threads of the engine without an app do is theirs: an app neither stops nor
// takes it.
TEST_F(EngineContextTest, AnAppGoingAwayLeavesNoThreadRasterisingAhead) {
    std::vector<char32_t> many;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 400; ++cp) many.push_back(cp);
    struct Case {
        const char* what;
        bool drain;
        GlyphAtlas::When when;
    };
    const Case cases[] = {
        {"jobs queued and being rasterised", false, GlyphAtlas::When::Now},
        {"jobs for text typed in later", false, GlyphAtlas::When::Later},
        {"jobs done and never taken", true, GlyphAtlas::When::Now},
    };
    const int before = GlyphAtlas::AheadThreadsRunning();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            AppOptions o;
            o.headless = true;
            o.render = true;
            o.renderer = RendererKind::Gles2;
            o.width = 640;
            o.height = 360;
            o.dataDir = dataDir;
            App app(o);
            std::string error;
            ASSERT_TRUE(app.Init(error)) << error;
            GlyphAtlas::SetRasterisingAhead(true, 2);
            GlyphAtlas::RasteriseAhead(48, many, c.when);
            EXPECT_EQ(GlyphAtlas::AheadThreadsRunning(), before + 2);
            if (c.drain) GlyphAtlas::DrainAhead();
        }
        EXPECT_EQ(GlyphAtlas::AheadThreadsRunning(), before);
    }
}

// The camera is the engine's that moves it: an app's starts at the origin whatever the engine
// without an app (or the app before) left, and the engine without an app finds its own camera
// where it left it once the app is gone.
TEST_F(EngineContextTest, AnAppsCameraStartsAtTheOriginAndLeavesNoneMoved) {
    Camera::SetPosition({5, -3});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first app" : "the app after one that moved its camera");
        auto app = StartedApp(dataDir);
        EXPECT_EQ(Camera::position().x, 0);
        EXPECT_EQ(Camera::position().y, 0);
        EXPECT_EQ(EventSystem::PressedNode(), nullptr);
        Camera::SetPosition({2, 7});
    }
    EXPECT_EQ(Camera::position().x, 5);
    EXPECT_EQ(Camera::position().y, -3);
    Camera::SetPosition({0, 0});
}

// Glyph pages go with the renderer they were made on and with nothing else: a renderer of the
// engine without an app going while an app runs frees that engine's pages and leaves the app's.
TEST_F(EngineContextTest, GlyphPagesGoWithTheRendererTheyWereMadeOn) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(frame, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
    ASSERT_NE(sdl, nullptr);
    auto alone = std::make_unique<Renderer>(sdl);
    GlyphAtlas::Clear();
    GlyphAtlas::Get(*alone, 30, U'中');
    ASSERT_EQ(GlyphAtlas::PageCount(), 1);
    ASSERT_NE(GlyphAtlas::Page(0), nullptr);  // a texture made on the renderer of no app
    {
        auto app = StartedApp(dataDir);
        EXPECT_EQ(GlyphAtlas::PageCount(), 0) << "the app found the pages of the engine without an app";
        GlyphAtlas::Get(*app->renderer(), 30, U'文');
        ASSERT_NE(GlyphAtlas::Page(0), nullptr);
        alone.reset();
        SDL_DestroyRenderer(sdl);
        EXPECT_EQ(GlyphAtlas::PageCount(), 1) << "another renderer's end freed the app's pages";
        EXPECT_EQ(GlyphAtlas::GlyphCount(), 1u);
        app->Step(1);
    }
    EXPECT_EQ(GlyphAtlas::PageCount(), 0) << "the pages outlived the renderer they were made on";
    EXPECT_EQ(GlyphAtlas::GlyphCount(), 0u);
    SDL_FreeSurface(frame);
}

// The bobs' steps are the app's own: an app starts with no bob step and no change mark of a bob of
// the app before it (its first frames rest, or not, by its own bobs alone).
TEST_F(EngineContextTest, AnAppStartsWithNoBobStepOfTheAppBeforeIt) {
    {
        auto first = StartedApp(dataDir);
        Node* n = SceneManager::Active().Canvas()->AddChild("bobbing");
        WholePixelBob bob;
        float time = 0;
        bool up = true;
        for (int i = 0; i < 10; ++i) bob.Step(n, 5, 1, time, up);  // a few whole pixels
        ASSERT_GT(WholePixelBob::ChangeMarks(), 0u);
        ASSERT_GE(WholePixelBob::NextMoveMicros(), 0);
    }
    auto second = StartedApp(dataDir);
    EXPECT_EQ(WholePixelBob::ChangeMarks(), 0u);
    EXPECT_LT(WholePixelBob::NextMoveMicros(), 0) << "no bob stepped under this app";
}

namespace {
// A server on this machine that takes connections in and never answers (nor reads): a post to it
// stays under way until it is given up.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};
}  // namespace

// The posts under way are the engine's they were made in: an app pumps (and counts) none made
// without an app or left by an app before it, and those made without one are there again after.
TEST_F(EngineContextTest, AnAppPumpsNoNetworkPostOfAnotherEngine) {
    SilentServer server;
    ASSERT_GT(server.port(), 0);
    HttpPost outside(server.Url(), {{"a", "1"}}, 60);
    ASSERT_EQ(HttpPost::PumpAll(), 1);
    std::unique_ptr<HttpPost> leftOver;
    {
        auto first = StartedApp(dataDir);
        EXPECT_EQ(HttpPost::PumpAll(), 0) << "the app pumps the post made without an app";
        leftOver = std::make_unique<HttpPost>(server.Url(), FormFields{{"b", "2"}}, 60);
        EXPECT_EQ(HttpPost::PumpAll(), 1);
    }
    {
        auto second = StartedApp(dataDir);
        EXPECT_EQ(HttpPost::PumpAll(), 0) << "the app pumps the post the app before it left";
    }
    EXPECT_EQ(HttpPost::PumpAll(), 1);
    EXPECT_FALSE(outside.Poll());
    EXPECT_FALSE(leftOver->Poll());  // still under way, listed nowhere
    leftOver.reset();
}
