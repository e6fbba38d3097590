#pragma once
// Every sound of the game: effects on one effects source, music and long loops on one music
// source, both by the clip's Chinese name under "Sounds/", with music fades and the stored sound
// switch "音效".
#include <string>

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class SoundManager : public eng::Behaviour {
public:
    static inline eng::Weak<SoundManager> _instance;
    static SoundManager* Instance() { return _instance.get(); }

    eng::AudioSource* bg_music = nullptr;
    eng::Toggle* sound_toggle = nullptr;
    eng::AudioSource* Sound_Source = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- effects ----
    void PlaySound(const std::string& Name, float Volume);  // plays at twice Volume, capped at 1
    void PlayComfirmSound();
    void PlayTapSound();
    void PlayGameClickSound();
    void PlayWechatSound();
    void PlayFootStepSound();
    void PlayTravelSound();
    void PlaySoundAudioByName(const std::string& name, float volunm);
    void PlaySoundAudioByName(const std::string& name);

    // ---- music ----
    void MusicBeggin(const std::string& name, float volume);
    void MusicBegginAndFadeOut(const std::string& name, float volume, float time);
    void ChangeMusicVolume(float volume);
    void StopMusic();
    void PlayMusicByName(const std::string& name);

    // ---- the sound switch ----
    void SetSound();
    void SoundMute(bool soundmute);
    void SetUI();

private:
    void PlayEffect(const std::string& clip, float volume);
    void RestartMusic(const std::string& name);
    eng::Routine FadeInMusic(float target);
    eng::Routine FadeInAndStop(float target, float hold);
    eng::Routine ChangeMusic(std::string name);
    void MuteBoth(bool muted);
};

}  // namespace game
