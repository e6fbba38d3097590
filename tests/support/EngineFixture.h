#pragma once
// Shared test fixture: a headless app with its own data folder, reset between tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace testsupport {

inline std::string MakeTempDir(const std::string& tag) {
    std::string tmpl = (std::filesystem::temp_directory_path() / ("chalkdust-" + tag + "-XXXXXX")).string();
    std::string buf = tmpl;
    char* made = mkdtemp(buf.data());
    return made ? std::string(made) : tmpl;
}

// A headless app (1280 x 720 by default) whose data folder is a fresh temporary folder. Each app
// runs on a fresh engine of its own (scenes, nodes, routines, pictures), so nothing is reset by hand.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { StartApp(); }
    void TearDown() override { EndApp(); }
    // The app goes, and its data folder with it.
    void EndApp() {
        app.reset();
        if (dataDir.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        dataDir.clear();
    }
    // With `window`, a window on SDL's dummy video driver instead of the headless frame buffer.
    // The app before (and its folder, even when the test ended the app itself) goes first, so the
    // new app is the running one.
    void StartApp(int width = 1280, int height = 720, bool render = false, bool window = false) {
        EndApp();
        dataDir = MakeTempDir("test");
        eng::AppOptions o;
        if (window) setenv("SDL_VIDEODRIVER", "dummy", 1);
        o.headless = !window;
        o.renderer = renderer;
        o.width = width;
        o.height = height;
        o.dataDir = dataDir;
        o.render = render;
        options_ = o;
        Launch();
    }
    // A new run of the program over the same data folder, with the same options: the app before
    // goes first, and nothing of it is left but the files it wrote.
    void RelaunchApp() {
        app.reset();
        Launch();
    }
    eng::Node* Canvas() { return eng::SceneManager::Active().Canvas(); }

    std::unique_ptr<eng::App> app;
    std::string dataDir;
    eng::RendererKind renderer = eng::RendererKind::Default;  // for the next StartApp

private:
    void Launch() {
        app = std::make_unique<eng::App>(options_);
        std::string error;
        ASSERT_TRUE(app->Init(error)) << error;
        eng::Prefs::Reload();
        eng::Random::Global().Seed(12345);
    }
    eng::AppOptions options_;
};

}  // namespace testsupport
