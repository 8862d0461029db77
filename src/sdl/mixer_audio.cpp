#include "sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

namespace sip {

namespace {
constexpr int kChannels = 24;

// ALSA prints its own lines while SDL looks for a device; our one line says enough.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

MixerAudio::MixerAudio(std::filesystem::path soundDir, std::ostream& errors)
    : dir_(std::move(soundDir)), errors_(errors) {}

// On the opener thread. The main thread touches nothing of the mixer until `state_`
// says Open.
void MixerAudio::openDevice() {
    snd_lib_error_set_handler(&quietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        errors_ << "sipshop: no sound device (" << SDL_GetError() << "); the game runs silent\n";
        state_.store(State::Silent, std::memory_order_release);
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        errors_ << "sipshop: no sound device (" << Mix_GetError() << "); the game runs silent\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_.store(State::Silent, std::memory_order_release);
        return;
    }
    Mix_AllocateChannels(kChannels);
    state_.store(State::Open, std::memory_order_release);
}

MixerAudio::~MixerAudio() {
    if (opener_.joinable()) opener_.join();
    if (!open()) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [clip, m] : tunes_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::hasDevice() {
    poll();
    if (opener_.joinable()) opener_.join();
    return open();
}

void MixerAudio::poll() {
    if (!openerStarted_) {
        openerStarted_ = true;
        opener_ = std::thread([this] { openDevice(); });
    }
    if (pending_.empty() || !open()) return;
    for (const Pending& p : pending_) start(p.voice, p.clip, p.volume, true);
    pending_.clear();
}

// Loads a clip once with `load` (Mix_LoadWAV, which reads Ogg Vorbis too, or Mix_LoadMUS); a missing or unreadable
// file is named once and stays null.
template <class T, class Load>
T* MixerAudio::loadOnce(std::unordered_map<std::string, T*>& cache, const std::string& clip, Load load) {
    if (auto it = cache.find(clip); it != cache.end()) return it->second;
    const std::filesystem::path file = dir_ / (clip + ".ogg");
    T* loaded = nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        errors_ << file.string() << ": missing sound \"" << clip << "\"\n";
    else if (!(loaded = load(file.c_str())))
        errors_ << file.string() << ": cannot play sound \"" << clip << "\": " << Mix_GetError() << "\n";
    cache.emplace(clip, loaded);
    return loaded;
}

void MixerAudio::playTune(const std::string& clip, float volume, bool loop, int voice) {
    Mix_Music* m = loadOnce(tunes_, clip, [](const char* f) { return Mix_LoadMUS(f); });
    if (!m || Mix_PlayMusic(m, loop ? -1 : 1) != 0) return;
    Mix_VolumeMusic(mixerVolume(volume));
    tuneVoice_ = voice;
}

void MixerAudio::start(int voice, const std::string& clip, float volume, bool loop) {
    if (clip.rfind("music/", 0) == 0) return playTune(clip, volume, loop, voice);
    Mix_Chunk* c = loadOnce(chunks_, clip, [](const char* f) { return Mix_LoadWAV(f); });
    if (!c) return;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return;  // every channel busy
    Mix_Volume(channel, mixerVolume(volume));
    voiceOnChannel_.resize(kChannels);
    voiceOnChannel_[channel] = voice;
}

int MixerAudio::play(const std::string& clip, float volume, bool loop) {
    const int voice = nextVoice_++;
    if (clip.empty()) return voice;
    if (state_.load(std::memory_order_acquire) == State::Opening) {
        if (loop) pending_.push_back({voice, clip, volume});
        return voice;
    }
    if (open()) start(voice, clip, volume, loop);
    return voice;
}

void MixerAudio::stop(int voice) {
    std::erase_if(pending_, [voice](const Pending& p) { return p.voice == voice; });
    if (!open()) return;
    if (voice == tuneVoice_) {
        Mix_HaltMusic();
        tuneVoice_ = 0;
    }
    for (int ch = 0; ch < static_cast<int>(voiceOnChannel_.size()); ++ch)
        if (voiceOnChannel_[ch] == voice) {
            Mix_HaltChannel(ch);
            voiceOnChannel_[ch] = 0;
        }
}

bool MixerAudio::playing(int voice) const {
    if (!open()) return false;
    if (voice == tuneVoice_ && voice != 0) return Mix_PlayingMusic() != 0;
    for (int ch = 0; ch < static_cast<int>(voiceOnChannel_.size()); ++ch)
        if (voiceOnChannel_[ch] == voice) return Mix_Playing(ch) != 0;
    return false;
}

}  // namespace sip
