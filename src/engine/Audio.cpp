#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace eng {

// ---------------------------------------------------------------- recording fake

void RecordingAudio::Add(const char* op, const std::string& clip, float v) { entries.push_back({Time::frameCount(), op, clip, v}); }
void RecordingAudio::MusicPlay(const std::string& clip, float volume) {
    playing_ = true;
    Add("music.play", clip, volume);
}
void RecordingAudio::MusicStop() {
    playing_ = false;
    Add("music.stop", "", 0);
}
void RecordingAudio::MusicVolume(float volume) { Add("music.volume", "", volume); }
void RecordingAudio::MusicMute(bool muted) { Add("music.mute", "", muted ? 1.0f : 0.0f); }
void RecordingAudio::EffectPlay(const std::string& clip, float volume) { Add("effect.play", clip, volume); }
void RecordingAudio::EffectsMute(bool muted) { Add("effect.mute", "", muted ? 1.0f : 0.0f); }

// ---------------------------------------------------------------- SDL_mixer

namespace {

// ALSA writes its own complaints straight to stderr: on a machine without a sound card, several
// lines before SDL gives up on the device. SDL loads the library by this name and so shares its
// error handler with us; ours says nothing, and the one line below tells that sound is off.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0)) return;
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA here: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&SilentAlsaError);
    // The library stays loaded for the process: its handler must outlive SDL's use of it.
}

class MixerDevice : public AudioDevice {
public:
    static constexpr int kChannels = 15;  // for the effects; the music streams beside them
    ~MixerDevice() override {
        if (open_ && SDL_WasInit(SDL_INIT_AUDIO)) {
            Mix_HaltMusic();
            Mix_HaltChannel(-1);
        }
        for (auto& [clip, effect] : chunks_)
            if (effect.chunk) Mix_FreeChunk(effect.chunk);
        if (music_) Mix_FreeMusic(music_);
        if (open_) Mix_CloseAudio();
    }

    void MusicPlay(const std::string& clip, float volume) override {
        musicVolume_ = volume;
        if (!Open()) return;
        Mix_HaltMusic();
        // The music streams from its file as it plays: a piece is minutes of samples, too many to
        // decode whole. The piece playing stays open, to be played again without opening it anew.
        if (clip != musicClip_ || !music_) {
            if (music_) Mix_FreeMusic(music_);
            auto file = Resources::Resolve(clip, {".ogg", ".wav"});
            music_ = file ? Mix_LoadMUS(file->c_str()) : nullptr;
            musicClip_ = clip;
        }
        if (music_) {
            Mix_VolumeMusic(Level(musicVolume_, musicMuted_));
            Mix_PlayMusic(music_, -1);
        }
    }
    void MusicStop() override {
        if (Open()) Mix_HaltMusic();
    }
    void MusicVolume(float volume) override {
        musicVolume_ = volume;
        if (Open()) Mix_VolumeMusic(Level(musicVolume_, musicMuted_));
    }
    void MusicMute(bool muted) override {
        musicMuted_ = muted;
        if (Open()) Mix_VolumeMusic(Level(musicVolume_, musicMuted_));
    }
    bool MusicPlaying() override { return Open() && Mix_PlayingMusic() != 0; }
    void EffectPlay(const std::string& clip, float volume) override {
        if (!Open()) return;
        Mix_Chunk* c = Load(clip);
        if (!c) return;
        int ch = Mix_GroupAvailable(-1);
        if (ch < 0) ch = Mix_GroupOldest(-1);
        if (ch < 0) return;
        Mix_HaltChannel(ch);
        Mix_Volume(ch, Level(volume, effectsMuted_));
        Mix_PlayChannel(ch, c, 0);
    }
    void EffectsMute(bool muted) override {
        effectsMuted_ = muted;
        // Effects already sounding fall silent too.
        if (muted && Open())
            for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, 0);
    }

private:
    static int Level(float v, bool muted) { return muted ? 0 : static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

    bool Open() {
        // SDL may have been shut down and started again since (a new app in the same process).
        if (open_ && SDL_WasInit(SDL_INIT_AUDIO)) return true;
        if (open_) {
            if (music_) Mix_FreeMusic(music_);  // its stream was made for the old device: opened again when played
            music_ = nullptr;
            Mix_CloseAudio();  // the mixer's side of the old device; loaded effects stay usable
            open_ = false;
        }
        if (failed_) return false;
        QuietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, 512) != 0) {
            Log::Warning(std::string("sound is off: ") + Mix_GetError());  // once: failed_ stays
            failed_ = true;
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        Mix_AllocateChannels(kChannels);
        open_ = true;
        return true;
    }

    static Mix_Chunk* Decode(const std::string& clip) {
        auto file = Resources::Resolve(clip, {".ogg", ".wav"});
        return file ? Mix_LoadWAV(file->c_str()) : nullptr;
    }

    // Effects stay decoded once played; past the budget, the least recently played that no
    // channel is sounding are let go (and decoded again when next played).
    Mix_Chunk* Load(const std::string& clip) {
        if (auto it = chunks_.find(clip); it != chunks_.end()) {
            it->second.lastUse = ++uses_;
            return it->second.chunk;
        }
        Mix_Chunk* c = Decode(clip);
        chunks_[clip] = {c, ++uses_};  // a missing clip stays missing: play nothing, quietly
        TrimEffects();
        return c;
    }

    static bool Sounding(const Mix_Chunk* c) {
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return true;
        return false;
    }

    size_t EffectBytes() const {
        size_t bytes = 0;
        for (const auto& [clip, effect] : chunks_)
            if (effect.chunk) bytes += effect.chunk->alen;
        return bytes;
    }

    void TrimEffects() {
        size_t bytes = EffectBytes();
        while (bytes > kEffectBudget) {
            auto oldest = chunks_.end();
            for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
                if (it->second.chunk && it->second.lastUse != uses_ && !Sounding(it->second.chunk) &&
                    (oldest == chunks_.end() || it->second.lastUse < oldest->second.lastUse))
                    oldest = it;
            if (oldest == chunks_.end()) return;  // all sounding: let them finish
            bytes -= oldest->second.chunk->alen;
            Mix_FreeChunk(oldest->second.chunk);
            chunks_.erase(oldest);
        }
    }

public:
    size_t DecodedBytes() override { return EffectBytes(); }

private:

    bool open_ = false, failed_ = false;
    bool musicMuted_ = false, effectsMuted_ = false;
    float musicVolume_ = 1;
    static constexpr size_t kEffectBudget = 8u << 20;
    // The device plays at the rate and channels of the game's own clips (22 kHz mono), so an effect
    // is kept decoded at its own size, never resampled to four times it; the system's audio
    // converts the device's output for the card.
    static constexpr int kDeviceRate = 22050;
    static constexpr int kDeviceChannels = 1;
    struct Effect {
        Mix_Chunk* chunk = nullptr;
        uint64_t lastUse = 0;
    };
    std::map<std::string, Effect> chunks_;
    uint64_t uses_ = 0;
    std::string musicClip_;
    Mix_Music* music_ = nullptr;
};

std::shared_ptr<AudioDevice>& Current() {
    static std::shared_ptr<AudioDevice>& d = *new std::shared_ptr<AudioDevice>();  // never destroyed: outlives static apps
    return d;
}
}  // namespace

AudioDevice& Audio::Device() {
    auto& d = Current();
    if (!d) d = std::make_shared<MixerDevice>();
    return *d;
}
void Audio::SetDevice(std::shared_ptr<AudioDevice> device) { Current() = std::move(device); }
void Audio::UseDefaultDevice() { Current() = std::make_shared<MixerDevice>(); }

// ---------------------------------------------------------------- sources

void AudioSource::SetClip(const std::string& path) { clip_ = path; }

void AudioSource::Play() {
    if (kind_ != Kind::Music) return;
    if (clip_.empty()) return;
    playing_ = true;
    Audio::Device().MusicMute(mute_);
    Audio::Device().MusicPlay(clip_, volume_);
}

void AudioSource::Stop() {
    if (kind_ != Kind::Music || !playing_) return;
    playing_ = false;
    Audio::Device().MusicStop();
}

bool AudioSource::isPlaying() const { return kind_ == Kind::Music && playing_ && Audio::Device().MusicPlaying(); }

void AudioSource::PlayOneShot(const std::string& path, float volumeScale) {
    if (path.empty()) return;
    Audio::Device().EffectPlay(path, std::clamp(volume_ * volumeScale, 0.0f, 1.0f));
}

void AudioSource::SetVolume(float v) {
    v = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
    if (v == volume_) return;
    volume_ = v;
    if (kind_ == Kind::Music && playing_) Audio::Device().MusicVolume(volume_);
}

void AudioSource::SetMute(bool on) {
    if (on == mute_) return;
    mute_ = on;
    if (kind_ == Kind::Music) Audio::Device().MusicMute(on);
    else Audio::Device().EffectsMute(on);
}

void AudioSource::OnEnable() {
    if (kind_ == Kind::Music && playOnEnable_ && !clip_.empty()) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
