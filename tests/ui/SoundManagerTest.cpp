// Effect volumes, the music fades and the stored sound switch "音效".
#include "engine/Prefs.h"
#include "ToolkitFixture.h"
#include "ui/SoundManager.h"

using namespace eng;
using namespace game;

namespace {

// The audio of the fixture records what is played, so the tests compare clip names, volumes and
// source states without any sound being heard.
class SoundManagerTest : public testsupport::ToolkitTest {
protected:
    // The instance is asked for anew at each use, because RelaunchApp() and StartToolkit() set the
    // scene up again and a kept pointer could be out of date.
    SoundManager* S() { return SoundManager::Instance(); }
    const RecordingAudio::Entry& Last() { return audio->entries.back(); }
};

TEST_F(SoundManagerTest, EffectsPlayTheirClipAtTheirVolume) {
    struct Case {
        const char* name;
        std::function<void(SoundManager*)> play;
        const char* clip;
        float volume;
    };
    // PlaySound doubles its volume and stops at 1: 0.2 becomes 0.4, while 0.8 would be 1.6 and
    // becomes 1. PlaySoundAudioByName takes the volume as given, and 1 when none is given.
    const Case cases[] = {
        {"PlaySound 0.5 doubles to full", [](SoundManager* s) { s->PlaySound("失败", 0.5f); }, "Sounds/失败", 1.0f},
        {"PlaySound 0.8 is capped", [](SoundManager* s) { s->PlaySound("盖章", 0.8f); }, "Sounds/盖章", 1.0f},
        {"PlaySound 0.2 doubles", [](SoundManager* s) { s->PlaySound("翻书", 0.2f); }, "Sounds/翻书", 0.4f},
        {"confirm", [](SoundManager* s) { s->PlayComfirmSound(); }, "Sounds/按钮2", 0.8f},
        {"tap", [](SoundManager* s) { s->PlayTapSound(); }, "Sounds/打字", 0.08f},
        {"game click", [](SoundManager* s) { s->PlayGameClickSound(); }, "Sounds/按钮2", 0.5f},
        {"wechat", [](SoundManager* s) { s->PlayWechatSound(); }, "Sounds/微信提示音", 0.7f},
        {"footsteps", [](SoundManager* s) { s->PlayFootStepSound(); }, "Sounds/脚步", 0.7f},
        {"travel", [](SoundManager* s) { s->PlayTravelSound(); }, "Sounds/旅行声", 0.7f},
        {"by name", [](SoundManager* s) { s->PlaySoundAudioByName("猫叫", 0.3f); }, "Sounds/猫叫", 0.3f},
        {"by name at full", [](SoundManager* s) { s->PlaySoundAudioByName("猫叫"); }, "Sounds/猫叫", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.play(S());
        // back() on an empty list is undefined behaviour, so an effect that did not play has to
        // end the test here.
        ASSERT_FALSE(Effects().empty());
        EXPECT_EQ(Effects().back().clip, c.clip);
        EXPECT_NEAR(Effects().back().value, c.volume, 1e-6f);
    }
}

TEST_F(SoundManagerTest, TheStoredSwitchMutesBothSourcesFromTheSceneStart) {
    // Nothing stored: 1 is written and both play.
    EXPECT_EQ(Prefs::GetInt("音效", -1), 1);
    EXPECT_FALSE(S()->bg_music->mute());
    EXPECT_FALSE(S()->Sound_Source->mute());

    struct Case {
        int stored;
        bool muted;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.stored);
        // The value is stored before the relaunch, since the switch is read while the scene
        // starts.
        Prefs::SetInt("音效", c.stored);
        RelaunchApp();
        StartToolkit();
        EXPECT_EQ(S()->bg_music->mute(), c.muted);
        EXPECT_EQ(S()->Sound_Source->mute(), c.muted);
    }
    // Another value leaves the sources as the scene set them.
    Prefs::SetInt("音效", 7);
    RelaunchApp();
    StartToolkit();
    EXPECT_FALSE(S()->bg_music->mute());
    // A value other than 0 and 1 is also left in the store and not put back to 1.
    EXPECT_EQ(Prefs::GetInt("音效"), 7);

    // The settings toggle: off stores 0 and mutes, on stores 1 and plays again.
    S()->SoundMute(false);
    // The argument says whether sound is on, not whether it is muted: false stores 0 and silences
    // both sources.
    EXPECT_EQ(Prefs::GetInt("音效"), 0);
    EXPECT_TRUE(S()->bg_music->mute());
    EXPECT_TRUE(S()->Sound_Source->mute());
    S()->SoundMute(true);
    EXPECT_EQ(Prefs::GetInt("音效"), 1);
    EXPECT_FALSE(S()->bg_music->mute());
    EXPECT_FALSE(S()->Sound_Source->mute());
}

TEST_F(SoundManagerTest, MusicFadesInAtOnePerSecond) {
    S()->MusicBeggin("蝉鸣1", 0.8f);
    EXPECT_EQ(S()->bg_music->clip(), "Sounds/蝉鸣1");
    EXPECT_TRUE(S()->bg_music->isPlaying());
    struct Row {
        int frame;
        float volume, over;  // the last step may pass the target by less than one step
    };
    int stepped = 0;
    // The first step of 1/60 is taken within the call, so frame 29 has had 30 steps and stands at
    // 0.5, and frame 47 has had 48 and stands at 0.8. Frame 80 checks that the volume then stays
    // there.
    for (const Row& r : {Row{0, 1 / 60.0f, 0}, Row{29, 0.5f, 0}, Row{47, 0.8f, 0}, Row{80, 0.8f, 1 / 60.0f}}) {
        app->Step(r.frame - stepped);
        stepped = r.frame;
        EXPECT_GE(S()->bg_music->volume(), r.volume - 0.0005f) << "frame " << r.frame;
        EXPECT_LE(S()->bg_music->volume(), r.volume + r.over + 0.0005f) << "frame " << r.frame;
    }
    S()->MusicBeggin("夜晚", 1.0f);
    // 70 frames are more than the 60 that a rise to full volume can take.
    app->Step(70);
    EXPECT_EQ(S()->bg_music->volume(), 1.0f);
}

TEST_F(SoundManagerTest, ATimedLoopRisesHoldsAndStops) {
    S()->MusicBegginAndFadeOut("做菜声", 0.7f, 1.0f);
    // A rise to 0.7 takes 42 steps, the first of them within the call, so it is complete after 41
    // frames.
    app->Step(41);
    EXPECT_TRUE(S()->bg_music->isPlaying());
    EXPECT_NEAR(S()->bg_music->volume(), 0.7f, 1 / 60.0f);
    // The hold of one second ends near frame 102: the loop still plays at 96 and has stopped at
    // 106.
    app->Step(55);
    EXPECT_TRUE(S()->bg_music->isPlaying());
    app->Step(10);
    EXPECT_FALSE(S()->bg_music->isPlaying());
}

TEST_F(SoundManagerTest, AMusicChangeFadesOutThenInToFourFifths) {
    S()->MusicBeggin("桌面", 1.0f);
    app->Step(70);
    S()->PlayMusicByName("集市");
    app->Step(30);
    // The old clip stays on the source while it fades; at one per second, 30 frames take it from 1
    // to 0.5.
    EXPECT_EQ(S()->bg_music->clip(), "Sounds/桌面");
    EXPECT_NEAR(S()->bg_music->volume(), 0.5f, 0.02f);
    app->Step(40);
    EXPECT_EQ(S()->bg_music->clip(), "Sounds/集市");
    // The rise to 0.8 needs 48 frames, so it is over by now even though the fade-out took up part
    // of the 70 before.
    app->Step(60);
    EXPECT_NEAR(S()->bg_music->volume(), 0.8f, 1 / 60.0f);
}

}  // namespace
