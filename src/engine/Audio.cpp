#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "engine/LateLibrary.h"
#include "engine/Log.h"
#include "engine/Package.h"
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
void RecordingAudio::PauseAll(bool paused) { Add("all.pause", "", paused ? 1.0f : 0.0f); }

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

// The mixer library is opened when the game first makes a sound: a run that makes none (a start to
// the title, a headless run) never loads it, nor the forty-odd codec and synthesizer libraries it
// brings. The calls below are all the game makes of it.
#ifdef __ANDROID__
constexpr const char* kMixerLibrary = "libSDL2_mixer.so";
#else
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
#endif
#define ENG_MIXER_CALLS(X)                                                                                     \
    X(OpenAudio) X(CloseAudio) X(Init) X(AllocateChannels) X(LoadWAV_RW) X(FreeChunk) X(LoadMUS_RW) X(FreeMusic)        \
    X(PlayMusic) X(HaltMusic) X(VolumeMusic) X(PlayingMusic) X(GroupAvailable) X(GroupOldest) X(HaltChannel) X(Volume) \
    X(PlayChannelTimed) X(Playing) X(GetChunk) X(Pause) X(Resume) X(PauseMusic) X(ResumeMusic)
struct MixerCalls {
#define ENG_MIXER_CALL(name) decltype(&::Mix_##name) name = nullptr;
    ENG_MIXER_CALLS(ENG_MIXER_CALL)
#undef ENG_MIXER_CALL
};

// The library's calls, or null with the reason in `why` (asked again, the same answer).
const MixerCalls* Mixer(std::string& why) {
    static std::string failure;
    static const MixerCalls* calls = []() -> const MixerCalls* {
        void* lib = OpenLateLibrary(kMixerLibrary, failure);
        if (!lib) return nullptr;
        static MixerCalls c;
        bool all = true;
#define ENG_MIXER_FIND(name)                                                   \
    c.name = reinterpret_cast<decltype(c.name)>(dlsym(lib, "Mix_" #name));           \
    if (!c.name && all) failure = std::string(kMixerLibrary) + " has no Mix_" #name; \
    all = all && c.name;
        ENG_MIXER_CALLS(ENG_MIXER_FIND)
#undef ENG_MIXER_FIND
        return all ? &c : nullptr;
    }();
    if (!calls) why = failure;
    return calls;
}

class MixerDevice : public AudioDevice {
public:
    static constexpr int kChannels = 15;  // for the effects; the music streams beside them
    ~MixerDevice() override {
        if (open_ && SDL_WasInit(SDL_INIT_AUDIO)) {
            mix_->HaltMusic();
            mix_->HaltChannel(-1);
        }
        for (auto& [clip, effect] : chunks_)
            if (effect.chunk) mix_->FreeChunk(effect.chunk);
        if (music_) mix_->FreeMusic(music_);
        if (open_) mix_->CloseAudio();
    }

    void MusicPlay(const std::string& clip, float volume) override {
        musicVolume_ = volume;
        if (!Open()) return;
        mix_->HaltMusic();
        // The music streams from its file as it plays: a piece is minutes of samples, too many to
        // decode whole. The piece playing stays open, to be played again without opening it anew.
        if (clip != musicClip_ || !music_) {
            if (music_) mix_->FreeMusic(music_);
            auto file = Resources::Resolve(clip, {".ogg", ".wav"});
            SDL_RWops* rw = file ? OpenPackageFile(*file) : nullptr;
            music_ = rw ? mix_->LoadMUS_RW(rw, 1) : nullptr;
            musicClip_ = clip;
        }
        if (music_) {
            mix_->VolumeMusic(Level(musicVolume_, musicMuted_));
            mix_->PlayMusic(music_, -1);
        }
    }
    void MusicStop() override {
        if (Open()) mix_->HaltMusic();
    }
    void MusicVolume(float volume) override {
        musicVolume_ = volume;
        if (Open()) mix_->VolumeMusic(Level(musicVolume_, musicMuted_));
    }
    void MusicMute(bool muted) override {
        musicMuted_ = muted;
        if (Open()) mix_->VolumeMusic(Level(musicVolume_, musicMuted_));
    }
    bool MusicPlaying() override { return Open() && mix_->PlayingMusic() != 0; }
    void EffectPlay(const std::string& clip, float volume) override {
        if (!Open()) return;
        Mix_Chunk* c = Load(clip);
        if (!c) return;
        int ch = mix_->GroupAvailable(-1);
        if (ch < 0) ch = mix_->GroupOldest(-1);
        if (ch < 0) return;
        mix_->HaltChannel(ch);
        mix_->Volume(ch, Level(volume, effectsMuted_));
        mix_->PlayChannelTimed(ch, c, 0, -1);
    }
    void EffectsMute(bool muted) override {
        effectsMuted_ = muted;
        // Effects already sounding fall silent too.
        if (muted && Open())
            for (int ch = 0; ch < kChannels; ++ch) mix_->Volume(ch, 0);
    }
    void PauseAll(bool paused) override {
        if (!open_ || !SDL_WasInit(SDL_INIT_AUDIO)) return;  // nothing sounds before the mixer opens
        if (paused) {
            mix_->Pause(-1);
            mix_->PauseMusic();
        } else {
            mix_->Resume(-1);
            mix_->ResumeMusic();
        }
    }

private:
    static int Level(float v, bool muted) { return muted ? 0 : static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

    bool Open() {
        // SDL may have been shut down and started again since (a new app in the same process).
        if (open_ && SDL_WasInit(SDL_INIT_AUDIO)) return true;
        if (open_) {
            if (music_) mix_->FreeMusic(music_);  // its stream was made for the old device: opened again when played
            music_ = nullptr;
            mix_->CloseAudio();  // the mixer's side of the old device; loaded effects stay usable
            open_ = false;
        }
        if (failed_) return false;
        std::string why;
        if (!mix_ && !(mix_ = Mixer(why))) {
            Log::Warning("sound is off: " + why);  // once: failed_ stays
            failed_ = true;
            return false;
        }
        QuietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || mix_->OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, 512) != 0) {
            Log::Warning(std::string("sound is off: ") + SDL_GetError());  // once: failed_ stays
            failed_ = true;
            return false;
        }
        mix_->Init(MIX_INIT_OGG);
        mix_->AllocateChannels(kChannels);
        open_ = true;
        return true;
    }

    Mix_Chunk* Decode(const std::string& clip) {
        auto file = Resources::Resolve(clip, {".ogg", ".wav"});
        SDL_RWops* rw = file ? OpenPackageFile(*file) : nullptr;
        return rw ? mix_->LoadWAV_RW(rw, 1) : nullptr;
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

    bool Sounding(const Mix_Chunk* c) const {
        for (int ch = 0; ch < kChannels; ++ch)
            if (mix_->Playing(ch) && mix_->GetChunk(ch) == c) return true;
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
            mix_->FreeChunk(oldest->second.chunk);
            chunks_.erase(oldest);
        }
    }

public:
    size_t DecodedBytes() override { return EffectBytes(); }

private:

    const MixerCalls* mix_ = nullptr;  // set at the first sound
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

// The process's sound device, not an engine context's: it is opened once (and warns once when it
// cannot be) for every app the process makes.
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
