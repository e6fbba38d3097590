#pragma once
// Sound: a music source (one looping clip, restarted from its start, a volume that may change every
// frame, stop, is-playing) and an effects source (one-shot clips at a volume, overlapping), each
// with a mute that is separate from its volume. Clips are package paths ("Sounds/…"); a path with
// no clip plays nothing.
//
// The sources talk to an AudioDevice: SDL_mixer normally (SDL's dummy driver in headless mode),
// or a RecordingAudio in tests, which logs every call with its frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void MusicPlay(const std::string& clip, float volume) = 0;  // loops from the start
    virtual void MusicStop() = 0;
    virtual void MusicVolume(float volume) = 0;
    virtual void MusicMute(bool muted) = 0;
    virtual bool MusicPlaying() = 0;
    virtual void EffectPlay(const std::string& clip, float volume) = 0;
    virtual void EffectsMute(bool muted) = 0;
    // Holds every sound where it is (the app went to the background) and lets it go on again.
    virtual void PauseAll(bool paused) = 0;
    // Bytes of decoded samples the device holds (0 where it decodes nothing).
    virtual size_t DecodedBytes() { return 0; }
};

// Logs what the game asked of the sound device.
class RecordingAudio : public AudioDevice {
public:
    struct Entry {
        int64_t frame;
        std::string op;  // music.play, music.stop, music.volume, music.mute, effect.play, effect.mute, all.pause
        std::string clip;
        float value;  // the volume, or 1 / 0 for a mute on / off
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    void MusicPlay(const std::string& clip, float volume) override;
    void MusicStop() override;
    void MusicVolume(float volume) override;
    void MusicMute(bool muted) override;
    bool MusicPlaying() override { return playing_; }
    void EffectPlay(const std::string& clip, float volume) override;
    void EffectsMute(bool muted) override;
    void PauseAll(bool paused) override;

private:
    void Add(const char* op, const std::string& clip, float v);
    bool playing_ = false;
};

class Audio {
public:
    // The device in use (SDL_mixer unless a test set another).
    static AudioDevice& Device();
    static void SetDevice(std::shared_ptr<AudioDevice> device);
    // Back to the SDL_mixer device.
    static void UseDefaultDevice();
};

// A sound source on a node. A music source plays its clip, looping, whenever it is enabled (so
// disabling and enabling it restarts the clip from the start); an effects source plays one-shot
// clips. Volumes are capped to 0..1.
class AudioSource : public Behaviour {
public:
    enum class Kind { Music, Effects };
    explicit AudioSource(Kind kind = Kind::Music) : kind_(kind) {}
    Kind kind() const { return kind_; }

    const std::string& clip() const { return clip_; }
    void SetClip(const std::string& path);
    // Music: plays the clip from its start.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Effects: plays a clip once at this source's volume times `volumeScale`.
    void PlayOneShot(const std::string& path, float volumeScale = 1);

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool on);
    bool playOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool on) { playOnEnable_ = on; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Kind kind_;
    std::string clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool playOnEnable_ = true;
    bool playing_ = false;
};

}  // namespace eng
