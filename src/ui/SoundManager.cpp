/*
 * Plays effects and music through two audio sources and keeps both in step with the stored sound
 * switch. Every effect method ends in PlayEffect, while music starts silent and is raised frame by
 * frame in a routine. Start applies the stored switch, SoundMute changes it and SetUI shows it on
 * the toggle. Calls on a source that is not set do nothing.
 */
#include "ui/SoundManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Time.h"

using namespace eng;

namespace game {

namespace {
const char* kSoundKey = "音效";
std::string ClipPath(const std::string& name) { return "Sounds/" + name; }
}  // namespace

void SoundManager::Awake() { RegisterInstance(_instance, this); }
void SoundManager::Start() { SetSound(); }
void SoundManager::OnDestroy() { UnregisterInstance(_instance, this); }

// The loudness goes on the shared source, held to 0..1, and the one-shot itself plays at 1, so
// `volume` is not applied twice.
void SoundManager::PlayEffect(const std::string& clip, float volume) {
    if (!Sound_Source) return;
    Sound_Source->SetVolume(std::clamp(volume, 0.0f, 1.0f));
    Sound_Source->PlayOneShot(clip, 1.0f);
}

void SoundManager::PlaySound(const std::string& Name, float Volume) {
    // A Volume of 0.3 plays at 0.6; 0.5 and above reach full volume.
    PlayEffect(ClipPath(Name), Volume * 2);
    Log::Debug("Sound Is working2");
}
void SoundManager::PlayComfirmSound() { PlayEffect("Sounds/按钮2", 0.8f); }
void SoundManager::PlayTapSound() { PlayEffect("Sounds/打字", 0.08f); }
void SoundManager::PlayGameClickSound() { PlayEffect("Sounds/按钮2", 0.5f); }
void SoundManager::PlayWechatSound() { PlayEffect("Sounds/微信提示音", 0.7f); }
void SoundManager::PlayFootStepSound() { PlayEffect("Sounds/脚步", 0.7f); }
void SoundManager::PlayTravelSound() { PlayEffect("Sounds/旅行声", 0.7f); }
void SoundManager::PlaySoundAudioByName(const std::string& name, float volunm) { PlayEffect(ClipPath(name), volunm); }
void SoundManager::PlaySoundAudioByName(const std::string& name) { PlayEffect(ClipPath(name), 1.0f); }

// Needs bg_music to be set, which both callers check first. The volume is left at 0 for the fade
// that follows.
void SoundManager::RestartMusic(const std::string& name) {
    bg_music->SetClip(ClipPath(name));
    // The source plays its clip whenever it is enabled: off and on again starts it from the top.
    bg_music->SetEnabled(false);
    bg_music->SetEnabled(true);
    bg_music->SetVolume(0);
}

Routine SoundManager::FadeInMusic(float target) {
    while (bg_music && bg_music->volume() < target) {
        float before = bg_music->volume();
        // Adding the frame's seconds raises the volume by 1 a second: 0 to 0.8 takes about 0.8
        // seconds.
        bg_music->SetVolume(before + Time::deltaTime());
        if (bg_music->volume() <= before) break;  // the source is capped at full volume
        co_await WaitFrame();
    }
}

// `hold` counts from the end of the fade: from silence, target 0.5 and hold 3 stop the music after
// about 3.5 seconds, with no fade down.
Routine SoundManager::FadeInAndStop(float target, float hold) {
    co_await FadeInMusic(target);
    co_await WaitSeconds(hold);
    if (bg_music) bg_music->Stop();
}

void SoundManager::MusicBeggin(const std::string& name, float volume) {
    if (!bg_music) return;
    RestartMusic(name);
    StartRoutine(FadeInMusic(volume));
}

void SoundManager::MusicBegginAndFadeOut(const std::string& name, float volume, float time) {
    if (!bg_music) return;
    RestartMusic(name);
    StartRoutine(FadeInAndStop(volume, time));
}

void SoundManager::ChangeMusicVolume(float volume) {
    if (bg_music) bg_music->SetVolume(volume);
}

void SoundManager::StopMusic() {
    if (bg_music) bg_music->Stop();
}

// `name` is a copy because the routine outlives the call that started it. Music that is not
// playing skips the fade down.
Routine SoundManager::ChangeMusic(std::string name) {
    while (bg_music && bg_music->volume() > 0 && bg_music->isPlaying()) {
        bg_music->SetVolume(bg_music->volume() - Time::deltaTime());
        co_await WaitFrame();
    }
    if (!bg_music) co_return;
    bg_music->Stop();
    bg_music->SetClip(ClipPath(name));
    bg_music->SetVolume(0);
    bg_music->Play();
    co_await FadeInMusic(0.8f);
}

void SoundManager::PlayMusicByName(const std::string& name) { StartRoutine(ChangeMusic(name)); }

void SoundManager::MuteBoth(bool muted) {
    if (bg_music) bg_music->SetMute(muted);
    if (Sound_Source) Sound_Source->SetMute(muted);
}

void SoundManager::SetSound() {
    if (!Prefs::HasKey(kSoundKey)) {
        Prefs::SetInt(kSoundKey, 1);
        MuteBoth(false);
        return;
    }
    int v = Prefs::GetInt(kSoundKey);
    if (v == 1) MuteBoth(false);
    else if (v == 0) MuteBoth(true);
}

// `soundmute` true means sound on: it stores 1 and unmutes both sources.
void SoundManager::SoundMute(bool soundmute) {
    Prefs::SetInt(kSoundKey, soundmute ? 1 : 0);
    MuteBoth(!soundmute);
}

void SoundManager::SetUI() {
    if (!sound_toggle) return;
    if (!Prefs::HasKey(kSoundKey)) {
        Prefs::SetInt(kSoundKey, 1);
        sound_toggle->SetIsOn(true);
        return;
    }
    int v = Prefs::GetInt(kSoundKey);
    if (v == 1) sound_toggle->SetIsOn(true);
    else if (v == 0) sound_toggle->SetIsOn(false);
}

}  // namespace game
