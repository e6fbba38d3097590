#pragma once
// The toolkit in a headless scene: managers, fixed boxes, the cover and a teacher, with a sound
// device that records what the game asked of it.
#include <memory>
#include <string>
#include <vector>

#include "core/Player.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/EngineFixture.h"
#include "core/UITemplates.h"

namespace testsupport {

class ToolkitTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        StartToolkit();
    }
    void TearDown() override {
        eng::Audio::UseDefaultDevice();
        HeadlessTest::TearDown();
    }
    void StartToolkit() {
        audio = std::make_shared<eng::RecordingAudio>();
        eng::Audio::SetDevice(audio);
        tk = game::ui::BuildToolkit();
        player = eng::SceneManager::Active().Root()->AddChild("Player")->AddComponent<game::Player>();
        player->PlayerName = "李 老师";
        player->ActionPoint = 100;
        player->Money = 500;
        app->Step(1);  // the managers' Start
    }
    int64_t Frame() const { return eng::Time::frameCount(); }
    // A press and release at a canvas point (two frames).
    void Tap(eng::Vec2 canvasPoint = {960, 540}) { app->Tap(canvasPoint); }
    // A press and release that fall in one frame (a touchpad tap, a fast finger).
    void QuickTap(eng::Vec2 canvasPoint = {960, 540}) {
        eng::Vec2 p = eng::Canvas::CanvasPointToScreen(canvasPoint);
        app->QueueInput([p] {
            eng::Input::InjectPointerDown(p);
            eng::Input::InjectPointerUp(p);
        });
        app->Step(1);
    }
    // Steps until the condition holds; fails the test after `max` frames.
    bool StepUntil(const std::function<bool()>& done, int max = 2000) { return app->StepUntil(done, max); }
    std::vector<eng::RecordingAudio::Entry> Effects() const {
        std::vector<eng::RecordingAudio::Entry> out;
        for (auto& e : audio->entries)
            if (e.op == "effect.play") out.push_back(e);
        return out;
    }

    std::shared_ptr<eng::RecordingAudio> audio;
    game::ui::Toolkit tk;
    game::Player* player = nullptr;
};

}  // namespace testsupport
