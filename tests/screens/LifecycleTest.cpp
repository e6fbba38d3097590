// The phone's app events pushed through the harness in the middle of play: in the background the
// game stands still (no clock, no routine, no animation, no bar, no sound) and writes nothing;
// back in the foreground it goes on from where it stopped; terminating leaves the last save
// point's save as the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/SaveRoots.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "goods/FishingPanel.h"
#include "ScreensFixture.h"

using namespace eng;
using namespace game;

namespace {

void Push(uint32_t type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}
void ToBackground() {
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
}
void ToForeground() {
    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
}

UIPanelManager& Ui() { return *UIPanelManager::Instantce; }

// Everything of the game that moves: its clock, every text where it stands, the routines under
// way, and what the situation itself shows.
struct Moment {
    int64_t micros = 0;
    std::string ui;
    size_t routines = 0;
    std::string own;
    bool operator==(const Moment&) const = default;
};

class LifecycleTest : public testsupport::ScreensTest {
protected:
    void SetUp() override {
        sound_ = std::make_shared<RecordingAudio>();
        Audio::SetDevice(sound_);
        testsupport::ScreensTest::SetUp();
        ASSERT_TRUE(NewGame());
        SettleMorning();
    }
    void TearDown() override {
        testsupport::ScreensTest::TearDown();
        Audio::UseDefaultDevice();
    }
    Moment Now(const std::function<std::string()>& own) {
        return {Time::timeMicros(), app->DumpUIText(), RoutineScheduler::Count(), own ? own() : ""};
    }
    // The pauses and resumes of the sound, in order ("1" a pause, "0" a resume), and whether any
    // sound was started between a pause and its resume.
    std::string Pauses(bool* soundedWhilePaused = nullptr) const {
        std::string out;
        bool paused = false, sounded = false;
        for (const auto& e : sound_->entries) {
            if (e.op == "all.pause") {
                out += e.value > 0 ? "1" : "0";
                paused = e.value > 0;
            } else if (paused && (e.op == "music.play" || e.op == "effect.play")) {
                sounded = true;
            }
        }
        if (soundedWhilePaused) *soundedWhilePaused = sounded;
        return out;
    }
    std::shared_ptr<RecordingAudio> sound_;
};

struct Situation {
    const char* label;
    std::function<void(App&, int& ran)> start;   // `ran` counts what the situation has done
    std::function<std::string()> own;            // what it shows beyond the texts
};

std::string StrengthBar() {
    Node* n = nullptr;
    for (Node* root : World::Roots())
        if (Node* found = root->FindInDescendants("BeforeFishing", true); found && found->activeInHierarchy()) n = found;
    auto* before = n ? n->GetComponent<BeforeFishing>() : nullptr;
    return before && before->StrengthBar ? "bar " + std::to_string(before->StrengthBar->N) : "no bar";
}

TEST_F(LifecycleTest, InTheBackgroundNothingAdvancesAndBackInFrontItGoesOnFromWhereItStopped) {
    int ran = 0;
    const Situation situations[] = {
        {"a lesson", [](App& a, int&) {
             Ui().NewClassBeggin();
             a.Step(400);
         }, nullptr},
        {"a fishing cast", [](App& a, int&) {
             Ui().BeggingToFishing();
             a.Step(30);
             a.TapNode("SelectOneTypeGoodPanel/Card/Shelf/Viewport/Content/ShowGood");
             a.TapNode("SelectOneTypeGoodPanel/Card/ComfirmBtn");
             a.Step(60);
         }, StrengthBar},
        {"a screen change", [](App& a, int& count) {
             Ui().LongTimeActivity([] {}, [&count] { ++count; }, [] {});
             a.Step(10);
         }, [&ran] { return "changed " + std::to_string(ran) + (Ui().ScreenChangeRunning() ? ", running" : ""); }},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.label);
        Ui().DestroyAllPanel();
        app->Step(2);
        ran = 0;
        s.start(*app, ran);
        ASSERT_FALSE(app->inBackground());
        // From here the frames run on the real clock's path, a clock of the test's own: each
        // frame 1/60 s of it.
        uint64_t ticks = 0;
        app->SetTickSource([&ticks] { return ticks; }, 1000000);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                ticks += 1000000 / 60;
                app->Step(1);
            }
        };
        ToBackground();
        frames(1);  // the frame that hears of it
        ASSERT_TRUE(app->inBackground());
        const Moment away = Now(s.own);
        frames(600);  // ten seconds away
        EXPECT_EQ(Now(s.own), away) << "the game went on in the background";
        ToForeground();
        frames(1);
        EXPECT_FALSE(app->inBackground());
        // One frame on at most, not the ten seconds away.
        EXPECT_LE(Time::timeMicros() - away.micros, Time::FrameIntervalMicros() + 1) << "the time away reached the game";
        frames(120);
        EXPECT_NE(Now(s.own), away) << "the game did not go on";
        app->SetTickSource(nullptr, 0);
        bool sounded = false;
        const std::string pauses = Pauses(&sounded);
        EXPECT_TRUE(pauses.size() >= 2 && pauses.compare(pauses.size() - 2, 2, "10") == 0) << "the sound was not held and let go: " << pauses;
        EXPECT_FALSE(sounded) << "a sound began in the background";
    }
    // The screen change, held in the middle, ran its action once when it went on.
    EXPECT_EQ(ran, 1);
}

// Sent to the background in the frame of a save point: the save is written whole, nothing more
// is written in the background, and a terminating app quits with that save as the game.
TEST_F(LifecycleTest, TerminatingKeepsTheLastSavePointsSave) {
    namespace fs = std::filesystem;
    GameManager* gm = GameManager::Instance.get();
    auto listing = [] {
        std::string out;
        for (const auto& e : fs::directory_iterator(DataFolder::Path()))
            out += e.path().filename().string() + " " + std::to_string(fs::file_size(e.path())) + " " +
                   std::to_string(fs::last_write_time(e.path()).time_since_epoch().count()) + "\n";
        return out;
    };
    bool written = false;
    app->QueueInput([&] { written = gm->AfterClassSave(); });
    ToBackground();
    app->Step(1);
    ASSERT_TRUE(written);
    ASSERT_TRUE(app->inBackground());
    const std::string path = DataFolder::File(kGameSaveFileName);
    const std::string saved = ReadWholeFile(path).value_or("");
    ASSERT_FALSE(saved.empty());
    const std::string before = listing();
    EXPECT_EQ(before.find(".tmp"), std::string::npos) << before;
    app->Step(600);
    EXPECT_EQ(listing(), before) << "written in the background";
    Push(SDL_APP_TERMINATING);
    app->Step(1);
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(listing(), before) << "written on the way out";
    EXPECT_EQ(ReadWholeFile(path).value_or(""), saved);
}

}  // namespace
