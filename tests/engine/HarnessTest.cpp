// A small demo scene driven through the harness: taps by point and by name, a routine started by
// a tap, the UI dump, scripts and screenshots; and the command line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/EventSystem.h"
#include "engine/Files.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
struct Label : Component, ITextContent {
    std::string text;
    std::string DumpText() const override { return text; }
};

// Counts clicks; each click slides the marker right for 0.5 s.
struct DemoButton : Behaviour, IPointerClickHandler {
    int clicks = 0;
    Node* marker = nullptr;
    Label* label = nullptr;
    void OnPointerClick(const PointerEvent&) override {
        ++clicks;
        label->text = "点击 " + std::to_string(clicks);
        StartRoutine(Slide());
    }
    Routine Slide() {
        int64_t end = Time::timeMicros() + 500000;
        while (Time::timeMicros() < end) {
            marker->SetAnchoredPosition(marker->anchoredPosition() + Vec2{10, 0});
            co_await WaitFrame();
        }
    }
};

void BuildDemo(Scene& s) {
    Node* bg = s.Canvas()->AddChild("背景");
    bg->Stretch();
    bg->AddComponent<Image>(Color::RGB8(40, 60, 90))->SetRaycastTarget(false);
    Node* marker = s.Canvas()->AddChild("marker");
    marker->Place({0, 0.5f}, {100, 0}, {80, 80});
    marker->AddComponent<Image>(Color::RGB8(250, 200, 40))->SetRaycastTarget(false);
    Node* button = s.Canvas()->AddChild("按钮");
    button->Place({0.5f, 0.5f}, {0, -300}, {400, 120});
    button->AddComponent<Image>(Color::RGB8(200, 60, 60));
    Node* labelNode = button->AddChild("文字");
    labelNode->Stretch();
    auto* label = labelNode->AddComponent<Label>();
    label->text = "点击 0";
    auto* b = button->AddComponent<DemoButton>();
    b->marker = marker;
    b->label = label;
    Node* house = s.WorldLayer()->AddChild("house");
    house->Place({0.5f, 0.5f}, {2, 1}, {1, 1});
    house->AddComponent<BoxCollider2D>();
}

class HarnessTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        StartApp(1280, 720, /*render=*/true);
        SceneManager::Register("engine-demo", BuildDemo);
        SceneManager::LoadSceneNow("engine-demo");
    }
    DemoButton* Button() { return SceneManager::Active().Canvas()->Find("按钮")->GetComponent<DemoButton>(); }
};
}  // namespace

TEST_F(HarnessTest, TapsByPointAndByNameClickTheButton) {
    app->Step(1);
    app->Tap({960, 540 + 300});  // the button's centre in canvas points
    EXPECT_EQ(Button()->clicks, 1);
    ASSERT_TRUE(app->TapNode("按钮"));
    ASSERT_TRUE(app->TapNode("Canvas/按钮/文字"));  // a path; the click goes to the button above it
    EXPECT_EQ(Button()->clicks, 3);
    std::string error;
    EXPECT_FALSE(app->TapNode("没有这个", &error));
    EXPECT_NE(error.find("没有这个"), std::string::npos);
    // Press on the button, release elsewhere: no click.
    app->QueueInput([] { Input::InjectPointerDown(Canvas::CanvasPointToScreen({960, 840})); });
    app->Step(1);
    app->QueueInput([] { Input::InjectPointerUp(Canvas::CanvasPointToScreen({100, 100})); });
    app->Step(1);
    EXPECT_EQ(Button()->clicks, 3);
}

TEST_F(HarnessTest, ScriptDrivesTheSceneAndWritesDumpAndShot) {
    std::string dump = dataDir + "/ui.txt", shot = dataDir + "/shot.png";
    std::string script = "# demo\nstep 2\ntap 按钮\nstep 40\ndump " + dump + "\nshot " + shot + "\n";
    std::string error;
    ASSERT_TRUE(app->RunScript(script, error)) << error;
    EXPECT_EQ(Button()->clicks, 1);
    // The slide ran for 0.5 s: 30 frames of 10 units.
    EXPECT_FLOAT_EQ(SceneManager::Active().Canvas()->Find("marker")->anchoredPosition().x, 100 + 300);
    auto text = ReadWholeFile(dump);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Root/Canvas/按钮/文字\t760,780,400,120\t点击 1"), std::string::npos) << *text;
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1280);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(640, 560), (std::array<int, 3>{200, 60, 60}));  // the button
    EXPECT_EQ(pixel(20, 20), (std::array<int, 3>{40, 60, 90}));     // the background
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);

    EXPECT_FALSE(app->RunScript("step 1\nfly away\n", error));
    EXPECT_EQ(error, "line 2: unknown command \"fly\"");
}

// A driver the program sets runs in place of the frame loop: the run ends with its status (a
// headless run with neither frames nor a script would otherwise never end), and a headless app
// draws no frame while it runs, though the driver's taps still reach the scene.
TEST_F(HarnessTest, ADriverRunsInPlaceOfTheFrameLoopAndEndsTheRunWithItsStatus) {
    ASSERT_FALSE(app->hasDriver());
    int runs = 0;
    bool drawing = true;
    app->SetDriver([&](App& a) {
        ++runs;
        drawing = a.options().render;
        a.Step(2);
        EXPECT_TRUE(a.TapNode("按钮"));
        a.Step(2);
        return 7;
    });
    EXPECT_TRUE(app->hasDriver());
    EXPECT_EQ(app->Run(), 7);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(drawing) << "a headless app drew frames for its driver";
    EXPECT_EQ(Button()->clicks, 1);
}

TEST_F(HarnessTest, RayCastsHitWorldCollidersNotUI) {
    Camera::SetPosition({0, 0});  // the camera outlives apps and scenes: another test may have moved it
    app->Step(1);
    // The house sits at world (2, 1): 200 units right of and 100 above the screen's centre.
    Vec2 housePx = Camera::WorldToScreen({2, 1});
    EXPECT_NEAR(housePx.x, (960 + 200) * 2.0f / 3, 0.01);
    EXPECT_NEAR(housePx.y, (540 - 100) * 2.0f / 3, 0.01);
    auto hit = Physics2D::Raycast({2.3f, 1.2f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.node->name(), "house");
    EXPECT_FALSE(Physics2D::Raycast({3.0f, 2.0f}));
    EXPECT_FALSE(EventSystem::IsOverUI(housePx));  // the background does not take taps
    Camera::SetPosition({2, 1});
    EXPECT_TRUE(Physics2D::RaycastScreen(Canvas::CanvasPointToScreen({960, 540})));
    EXPECT_TRUE(EventSystem::IsOverUI(Canvas::CanvasPointToScreen({960, 840})));
    Camera::SetPosition({0, 0});
}

namespace {
// A program that keeps its app in a static: the app is made before the engine's own state, so
// it is destroyed after that state would be; the program must still exit cleanly.
TEST(StaticApp, ExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, as such a program starts
    // The process that runs the statement runs the test from its start, so it makes a folder of
    // its own: it goes at that process's exit, after the app (registered before the app is made).
    const std::string dataDir = testsupport::MakeTempDir("static-app");
    EXPECT_EXIT(
        {
            static std::string folder = dataDir;
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(folder, ec);
            });
            static App app([&] {
                AppOptions o;
                o.headless = true;
                o.width = 320;
                o.height = 180;
                o.dataDir = dataDir;
                return o;
            }());
            std::string error;
            if (!app.Init(error)) std::exit(3);
            Node* n = SceneManager::Active().Canvas()->AddChild("Box");
            n->AddComponent<Image>(Color::RGB8(10, 20, 30));
            app.Step(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
}  // namespace

// The fixture's data folder goes with its app, also when a test ends the app itself before it
// starts another: a test program leaves nothing in the temporary folder.
class FixtureFolders : public testsupport::HeadlessTest {};
TEST_F(FixtureFolders, AnAppsFolderGoesWhenTheNextAppStarts) {
    for (bool endedByTheTest : {false, true}) {
        const std::string first = dataDir;
        ASSERT_TRUE(std::filesystem::is_directory(first));
        ASSERT_TRUE(AtomicWriteFile(DataFolder::File("kept.txt"), "x"));
        if (endedByTheTest) app.reset();
        StartApp();
        EXPECT_FALSE(std::filesystem::exists(first)) << (endedByTheTest ? "ended by the test" : "started again");
        EXPECT_NE(dataDir, first);
    }
}

TEST(CommandLine, AGameOptionTakesItsValueAndIsListedWithItsHelp) {
    const std::vector<CommandOption> game = {
        {"--dump-state", "FILE",
         "write the state once start-up has ended (the class, the calendar, the teacher, the courses and the "
         "goods catalogue); a headless run then quits"}};
    std::string usage = UsageText(game);
    size_t at = usage.find("  --dump-state FILE   write the state");
    ASSERT_NE(at, std::string::npos) << usage;
    std::string listed = usage.substr(at, usage.find("  --help") - at);
    EXPECT_NE(listed.find("\n                      "), std::string::npos) << "a long help goes on, under itself";
    std::string words;
    std::istringstream in(listed);
    for (std::string w; in >> w;) words += (words.empty() ? "" : " ") + w;
    EXPECT_EQ(words, "--dump-state FILE " + game[0].help) << "every word of the help";
    for (std::istringstream lines(usage); std::getline(lines, listed);) EXPECT_LE(listed.size(), 92u) << listed;

    const char* argv[] = {"chalkdust", "--headless", "--dump-state", "state.json"};
    AppOptions options;
    std::string error;
    ASSERT_TRUE(ParseArgs(4, const_cast<char**>(argv), options, error, game)) << error;
    EXPECT_EQ(options.extra.at("--dump-state"), "state.json");
    const char* missing[] = {"chalkdust", "--dump-state"};
    EXPECT_FALSE(ParseArgs(2, const_cast<char**>(missing), options, error, game));
    EXPECT_EQ(error, "--dump-state needs a value");
}

// The engine's usage text and parsing, with no program handing in anything: no name of a game,
// and none of a game's options.
TEST(CommandLine, TheEngineAloneKnowsNoGame) {
    const std::string usage = UsageText();
    EXPECT_EQ(usage.rfind("usage: program [options]\n", 0), 0u) << usage;
    std::string lower = usage;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower.find("chalkdust"), std::string::npos) << usage;
    EXPECT_EQ(usage.find("--autoplay"), std::string::npos) << usage;
    EXPECT_NE(usage.find("  --data-dir DIR      the player's data folder\n"), std::string::npos) << usage;

    const char* argv[] = {"x", "--autoplay", "3"};
    AppOptions options;
    std::string error;
    EXPECT_FALSE(ParseArgs(3, const_cast<char**>(argv), options, error));
    EXPECT_EQ(error, "unknown option --autoplay");
    EXPECT_TRUE(options.extra.empty());
}

// An option that takes its value itself: into the options it sets, or refused with its message.
TEST(CommandLine, AnOptionThatTakesItsValueSetsItOrRefusesIt) {
    const std::vector<CommandOption> game = {{"--days", "N", "how many days",
                                              [](const std::string& v, AppOptions& out, std::string& error) {
                                                  if (v == "three") {
                                                      out.frames = 3;
                                                      return true;
                                                  }
                                                  error = "--days needs three";
                                                  return false;
                                              },
                                              30}};
    EXPECT_NE(UsageText(game).find("\n  --days N" + std::string(20, ' ') + "how many days\n"), std::string::npos) << UsageText(game);
    struct Case {
        const char* value;
        bool ok;
        int64_t frames;
        const char* error;
    };
    for (const Case& c : {Case{"three", true, 3, ""}, Case{"four", false, -1, "--days needs three"}}) {
        const char* argv[] = {"x", "--days", c.value};
        AppOptions options;
        std::string error;
        EXPECT_EQ(ParseArgs(3, const_cast<char**>(argv), options, error, game), c.ok) << c.value;
        EXPECT_EQ(options.frames, c.frames) << c.value;
        EXPECT_EQ(error, c.error) << c.value;
        EXPECT_TRUE(options.extra.empty()) << "a value taken goes nowhere else";
    }
}
