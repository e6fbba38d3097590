// The sound sources over the recording fake, the real mixer on SDL's dummy driver, and the real
// mixer with no sound card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "StderrCapture.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
class AudioTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        fake = std::make_shared<RecordingAudio>();
        Audio::SetDevice(fake);
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        Audio::UseDefaultDevice();
    }
    std::shared_ptr<RecordingAudio> fake;
};
using E = RecordingAudio::Entry;
}  // namespace

TEST_F(AudioTest, MusicSourceRecordsPlaysVolumesAndStops) {
    Node* n = Canvas()->AddChild("Music");
    n->SetActive(false);
    auto* music = n->AddComponent<AudioSource>(AudioSource::Kind::Music);
    music->SetClip("Sounds/蝉鸣1");
    app->Step(1);
    n->SetActive(true);  // plays whenever it is enabled
    int64_t f0 = Time::frameCount();
    EXPECT_TRUE(music->isPlaying());
    // A fade: the volume set every frame, capped to 0..1.
    for (int i = 0; i < 3; ++i) {
        app->Step(1);
        music->SetVolume(0.4f * (i + 1));
    }
    music->SetVolume(0.9f);  // the same frame: recorded too
    // Restart from the start: off and on again.
    app->Step(1);
    n->SetActive(false);
    n->SetActive(true);
    // Mute is separate from the volume.
    music->SetMute(true);
    EXPECT_FLOAT_EQ(music->volume(), 0.9f);
    app->Step(1);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->Stop();  // stopping a stopped source does nothing
    std::vector<E> want = {
        {f0, "music.mute", "", 0},         {f0, "music.play", "Sounds/蝉鸣1", 1},
        {f0 + 1, "music.volume", "", 0.4f}, {f0 + 2, "music.volume", "", 0.8f},
        {f0 + 3, "music.volume", "", 1},   {f0 + 3, "music.volume", "", 0.9f},
        {f0 + 4, "music.stop", "", 0},     {f0 + 4, "music.mute", "", 0},
        {f0 + 4, "music.play", "Sounds/蝉鸣1", 0.9f}, {f0 + 4, "music.mute", "", 1},
        {f0 + 5, "music.stop", "", 0},
    };
    EXPECT_EQ(fake->entries, want);
}

TEST_F(AudioTest, EffectsOverlapAndMuteSeparately) {
    auto* fx = Canvas()->AddChild("Effects")->AddComponent<AudioSource>(AudioSource::Kind::Effects);
    int64_t f0 = Time::frameCount();
    fx->SetVolume(0.5f);
    fx->PlayOneShot("Sounds/盖章");
    fx->PlayOneShot("Sounds/按钮2", 1.6f);  // overlapping, capped at 1
    fx->SetMute(true);
    fx->PlayOneShot("Sounds/打字", 0.16f);
    std::vector<E> want = {
        {f0, "effect.play", "Sounds/盖章", 0.5f},
        {f0, "effect.play", "Sounds/按钮2", 0.8f},
        {f0, "effect.mute", "", 1},
        {f0, "effect.play", "Sounds/打字", 0.08f},
    };
    ASSERT_EQ(fake->entries.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(fake->entries[i].op, want[i].op);
        EXPECT_EQ(fake->entries[i].clip, want[i].clip);
        EXPECT_NEAR(fake->entries[i].value, want[i].value, 1e-6f);
    }
}

// The sources reach the mixer itself: the music plays at its volume, an effect sounds on a channel
// of its own, a missing clip sounds on none, and the music stops.
TEST_F(AudioTest, MixerPlaysGeneratedClipsOnTheDummyDriver) {
    Audio::UseDefaultDevice();
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    Node* n = Canvas()->AddChild("Music");
    auto* music = n->AddComponent<AudioSource>(AudioSource::Kind::Music);
    music->SetClip("Sounds/桌面");
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NE(Mix_PlayingMusic(), 0);
    music->SetVolume(0.3f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);  // 0.3 of the mixer's 128
    n->AddComponent<AudioSource>(AudioSource::Kind::Effects)->PlayOneShot("Sounds/上课铃");
    EXPECT_EQ(Mix_Playing(-1), 1) << "the bell sounds";
    n->AddComponent<AudioSource>(AudioSource::Kind::Effects)->PlayOneShot("Sounds/没有这个声音");
    EXPECT_EQ(Mix_Playing(-1), 1) << "a missing clip sounds on no channel, and cuts none short";
    app->Step(3);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

namespace {
// What the mixer has played, counted by the mixer itself on SDL's audio thread (the sound runs on
// that thread, not on the harness's clock), and whether a piece of music came to its end.
struct MixerPlayed {
    std::mutex m;
    std::condition_variable more;
    size_t bytes = 0;
    static inline std::atomic<bool> musicEnded{false};
    MixerPlayed() { Mix_SetPostMix(&Count, this); }
    ~MixerPlayed() {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HookMusicFinished(nullptr);
    }
    static void SDLCALL Count(void* self, Uint8*, int len) {
        auto* p = static_cast<MixerPlayed*>(self);
        {
            std::lock_guard<std::mutex> l(p->m);
            p->bytes += static_cast<size_t>(len);
        }
        p->more.notify_all();
    }
    // From now on, a piece's end (a halt included) is noted.
    static void WatchTheMusicEnd() {
        musicEnded = false;
        Mix_HookMusicFinished([] { musicEnded = true; });
    }
    // Waits until the mixer has played `seconds` more of sound; false if it never does.
    bool Play(double seconds) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&rate, &format, &channels)) return false;
        const size_t want = static_cast<size_t>(seconds * rate * channels * (SDL_AUDIO_BITSIZE(format) / 8));
        std::unique_lock<std::mutex> l(m);
        const size_t until = bytes + want;
        return more.wait_for(l, std::chrono::seconds(60), [&] { return bytes >= until; });
    }
};

// The length of a piece of music in the package, in seconds (0 when it cannot be read).
double PieceSeconds(const std::string& clip) {
    auto file = Resources::Resolve(clip, {".ogg", ".wav"});
    Mix_Music* m = file ? Mix_LoadMUS(file->c_str()) : nullptr;
    const double s = m ? Mix_MusicDuration(m) : 0;
    if (m) Mix_FreeMusic(m);
    return s;
}
}  // namespace


// An effect is kept decoded at its own rate and channels: as many bytes as the samples of its file.
TEST_F(AudioTest, EffectsStayDecodedAtTheirOwnSize) {
    Audio::UseDefaultDevice();
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    AudioDevice& mixer = Audio::Device();
    const size_t before = mixer.DecodedBytes();
    for (const char* clip : {"Sounds/上课铃", "Sounds/按钮2"}) {
        SCOPED_TRACE(clip);
        auto file = Resources::ResolveAudio(clip);
        ASSERT_TRUE(file);
        const std::string wav = eng::ReadWholeFile(*file).value_or("");
        const size_t data = wav.find("data");
        ASSERT_NE(data, std::string::npos);
        uint32_t samples = 0;  // the data chunk's length in bytes, little-endian
        std::memcpy(&samples, wav.data() + data + 4, 4);
        const size_t already = mixer.DecodedBytes();
        mixer.EffectPlay(clip, 0);
        EXPECT_EQ(mixer.DecodedBytes() - already, samples);
    }
    EXPECT_GT(mixer.DecodedBytes(), before);
    Resources::UseDefaultRoots("");
}

// The music streams from its file: playing pieces decodes none of them whole, a piece shorter than
// the wait goes on looping, another piece takes its place, and a missing one leaves silence.
TEST_F(AudioTest, MusicStreamsLoopsAndSwitchesOnTheDummyDriver) {
    Audio::UseDefaultDevice();
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    AudioDevice& mixer = Audio::Device();
    for (const char* piece : {"Sounds/桌面", "Sounds/考试", "Sounds/考试", "Sounds/桌面"}) {
        mixer.MusicPlay(piece, 1);
        EXPECT_TRUE(mixer.MusicPlaying()) << piece;
        EXPECT_EQ(mixer.DecodedBytes(), 0u) << piece;
    }
    mixer.EffectPlay("Sounds/上课铃", 1);  // effects are still decoded and kept
    const size_t bell = mixer.DecodedBytes();
    EXPECT_GT(bell, 0u);
    const double piece = PieceSeconds("Sounds/出现声");  // a fifth of a second
    ASSERT_GT(piece, 0);
    {
        MixerPlayed played;
        mixer.MusicPlay("Sounds/出现声", 1);
        MixerPlayed::WatchTheMusicEnd();
        ASSERT_TRUE(played.Play(3.5 * piece)) << "the mixer plays nothing";
        EXPECT_FALSE(MixerPlayed::musicEnded) << "a short piece goes on looping";
        EXPECT_TRUE(mixer.MusicPlaying()) << "a short piece goes on looping";
    }
    mixer.MusicVolume(0.2f);
    mixer.MusicMute(true);
    EXPECT_TRUE(mixer.MusicPlaying()) << "a muted piece still plays";
    mixer.MusicMute(false);
    mixer.MusicPlay("Sounds/没有这个声音", 1);
    EXPECT_FALSE(mixer.MusicPlaying()) << "a missing piece stops the one before";
    mixer.MusicPlay("Sounds/桌面", 1);
    EXPECT_TRUE(mixer.MusicPlaying());
    // Sound shut down and started again (a new app in the same process): the piece is opened
    // anew for the new device.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer.MusicPlay("Sounds/桌面", 1);
    EXPECT_TRUE(mixer.MusicPlaying());
    mixer.MusicStop();
    EXPECT_FALSE(mixer.MusicPlaying());
    EXPECT_EQ(mixer.DecodedBytes(), bell);
}

namespace {
bool SdlHasDriver(const char* name) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        if (std::strcmp(SDL_GetAudioDriver(i), name) == 0) return true;
    return false;
}
}  // namespace

TEST_F(AudioTest, WithoutASoundCardSoundIsOffInOneQuietLine) {
    if (!SdlHasDriver("alsa")) GTEST_SKIP() << "this SDL has no ALSA driver";
    // ALSA on a card that no machine has: its library would complain on stderr.
    std::string driver = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:99", 1);
    Audio::UseDefaultDevice();
    auto* music = Canvas()->AddChild("Music")->AddComponent<AudioSource>(AudioSource::Kind::Music);
    auto* fx = Canvas()->AddChild("Effects")->AddComponent<AudioSource>(AudioSource::Kind::Effects);
    std::string written;
    {
        LogCapture log;
        testsupport::StderrCapture err;
        music->SetClip("Sounds/桌面");
        music->Play();
        fx->PlayOneShot("Sounds/上课铃");
        fx->PlayOneShot("Sounds/按钮2");
        EXPECT_FALSE(music->isPlaying());
        written = err.Text();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("sound is off: ")) << "one line says why";
    }
    Audio::SetDevice(fake);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("AUDIODEV");
    if (driver.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    EXPECT_EQ(written, "") << "nothing from the sound libraries";
}
