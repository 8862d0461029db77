/*
 * Plays clips through SDL_mixer, which a thread of its own loads and opens while the game goes on.
 * poll() starts that thread once, and `state_` hands its result over: until it says Open, play()
 * only queues loops, which a later poll() starts. Each play() answers a new voice number; short
 * sounds are tracked by the channel they run on, and clips under "music/" share the one music
 * stream. Without a library or a device the calls still work, silently.
 */
#include "sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include "runtime/asset_file.h"
#include "runtime/shown_text.h"
#include "sdl/shared_library.h"

#include <algorithm>
#include <cmath>

namespace sip {

// SDL_mixer and ALSA, opened on the opener thread (see shared_library.h).
#define SIPSHOP_MIXER_FUNCTIONS(X)                                                                        \
    X(Mix_OpenAudio) X(Mix_AllocateChannels) X(Mix_HaltChannel) X(Mix_HaltMusic) X(Mix_FreeChunk)         \
    X(Mix_FreeMusic) X(Mix_CloseAudio) X(Mix_LoadMUS) X(Mix_PlayMusic) X(Mix_VolumeMusic) X(Mix_LoadWAV) \
    X(Mix_PlayChannel) X(Mix_Volume) X(Mix_PlayingMusic) X(Mix_Playing)
// The one list of names makes both these members and the lookups that fill them, so a function
// added there is in both.
struct MixerAudio::Mixer {
    SIPSHOP_MIXER_FUNCTIONS(SIPSHOP_FUNCTION_POINTER)
};
struct Alsa {
    decltype(&::snd_lib_error_set_handler) snd_lib_error_set_handler = nullptr;
};

namespace {
constexpr int kChannels = 24;

// ALSA prints its own lines while SDL looks for a device; our one line says enough.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Volumes outside 0 to 1 are clamped first: with a maximum of 128, 0.3 gives 38 and 2.0 gives 128.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

MixerAudio::MixerAudio(std::filesystem::path soundDir, std::ostream& errors)
    : dir_(std::move(soundDir)), errors_(errors), voiceOnChannel_(kChannels, 0) {}

// On the opener thread. The main thread touches nothing of the mixer until `state_`
// says Open.
void MixerAudio::openDevice() {
    struct ThreadEnd {  // SDL keeps data for each thread that calls it, freed here
        // Declared before the SDL calls, so it runs last, whichever return ends the thread's work.
        ~ThreadEnd() { SDL_TLSCleanup(); }
    } end;
    std::string error;
    // Set before SDL opens a device, or the lines would be out already. Without this library the
    // step is skipped and the opening goes on.
    if (const Alsa* alsa = SharedLibrary::table<Alsa>("libasound.so.2", [](SharedLibrary& lib, Alsa& table) {
            lib.find("snd_lib_error_set_handler", table.snd_lib_error_set_handler);
        }, error))
        alsa->snd_lib_error_set_handler(&quietAlsa);
    mix_ = SharedLibrary::table<Mixer>("libSDL2_mixer-2.0.so.0", [](SharedLibrary& lib, Mixer& table) {
        SIPSHOP_MIXER_FUNCTIONS(SIPSHOP_FIND_FUNCTION)
    }, error);
    if (!mix_) {
        errors_ << "sipshop: no sound (" << error << "); the game runs silent\n";
        state_.store(State::Silent, std::memory_order_release);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        errors_ << "sipshop: no sound device (" << SDL_GetError() << "); the game runs silent\n";
        state_.store(State::Silent, std::memory_order_release);
        return;
    }
    // 1024 sample frames at 44100 a second make a buffer of about 23 ms. Mix_GetError is a macro
    // for SDL_GetError, so it needs no entry in the table.
    if (mix_->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        errors_ << "sipshop: no sound device (" << Mix_GetError() << "); the game runs silent\n";
        // Undone here because the destructor returns early unless the device is open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_.store(State::Silent, std::memory_order_release);
        return;
    }
    mix_->Mix_AllocateChannels(kChannels);
    // Stored last, with release: a thread that reads Open with acquire also sees `mix_` and the
    // allocated channels.
    state_.store(State::Open, std::memory_order_release);
}

MixerAudio::~MixerAudio() {
    // The join comes first: destroying a thread that is still joinable ends the program, and only
    // afterwards is the state final.
    if (opener_.joinable()) opener_.join();
    if (!open()) return;
    // Everything is halted before its data is freed, and the clips are freed before the mixer
    // closes. Null entries stand for clips that failed to load.
    mix_->Mix_HaltChannel(-1);
    mix_->Mix_HaltMusic();
    for (auto& [clip, c] : chunks_)
        if (c) mix_->Mix_FreeChunk(c);
    for (auto& [clip, m] : tunes_)
        if (m) mix_->Mix_FreeMusic(m);
    mix_->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::hasDevice() {
    poll();
    // poll() has made sure the thread was started, so the join waits for a final answer. Loops
    // still queued then start at the next poll().
    if (opener_.joinable()) opener_.join();
    return open();
}

void MixerAudio::poll() {
    if (!openerStarted_) {
        openerStarted_ = true;
        opener_ = std::thread([this] { openDevice(); });
    }
    if (pending_.empty() || !open()) return;
    // Only loops are ever queued, hence the fixed `true`; each keeps the voice number that play()
    // already gave out.
    for (const Pending& p : pending_) start(p.voice, p.clip, p.volume, true);
    pending_.clear();
}

// Loads a clip once with `load` (Mix_LoadWAV, which reads Ogg Vorbis too, or
// Mix_LoadMUS); a missing or unreadable file is named once and stays null.
template <class T, class Load>
T* MixerAudio::loadOnce(std::unordered_map<std::string, T*>& cache, const std::string& clip, Load load) {
    if (auto it = cache.find(clip); it != cache.end()) return it->second;
    const std::string shown = shownPath((dir_ / (clip + ".ogg")).string());
    T* loaded = nullptr;
    std::string why;
    const std::optional<std::filesystem::path> file = assetFile(dir_, clip + ".ogg", why);
    if (!file && why == "does not exist")
        errors_ << shown << ": missing sound " << quotedWord(clip) << "\n";
    else if (!file)
        errors_ << shown << ": sound " << quotedWord(clip) << " " << why << "\n";
    else if (!(loaded = load(file->c_str())))
        errors_ << shown << ": cannot play sound " << quotedWord(clip) << ": " << shownText(Mix_GetError(), 200) << "\n";
    // A failure is stored as null too, so the next request finds it and neither reads the disk nor
    // reports again.
    cache.emplace(clip, loaded);
    return loaded;
}

void MixerAudio::playTune(const std::string& clip, float volume, bool loop, int voice) {
    Mix_Music* m = loadOnce(tunes_, clip, [this](const char* f) { return mix_->Mix_LoadMUS(f); });
    // Mix_PlayMusic counts plays while Mix_PlayChannel counts repeats, so "once" is 1 here and 0
    // there; -1 is endless in both.
    if (!m || mix_->Mix_PlayMusic(m, loop ? -1 : 1) != 0) return;
    mix_->Mix_VolumeMusic(mixerVolume(volume));
    // A new tune replaces the one playing, so the older tune's voice number no longer stops or
    // finds anything.
    tuneVoice_ = voice;
}

void MixerAudio::start(int voice, const std::string& clip, float volume, bool loop) {
    if (clip.rfind("music/", 0) == 0) return playTune(clip, volume, loop, voice);
    Mix_Chunk* c = loadOnce(chunks_, clip, [this](const char* f) { return mix_->Mix_LoadWAV(f); });
    if (!c) return;
    const int channel = mix_->Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return;  // every channel busy
    mix_->Mix_Volume(channel, mixerVolume(volume));
    // Overwrites the voice of a sound that has ended on this channel; entries are not cleared when
    // a sound runs out.
    voiceOnChannel_[channel] = voice;
}

int MixerAudio::play(const std::string& clip, float volume, bool loop) {
    const int voice = nextVoice_++;
    if (clip.empty()) return voice;
    // While the device is opening, a sound that does not loop is dropped, though its caller still
    // gets a voice number.
    if (state_.load(std::memory_order_acquire) == State::Opening) {
        if (loop) pending_.push_back({voice, clip, volume});
        return voice;
    }
    if (open()) start(voice, clip, volume, loop);
    return voice;
}

void MixerAudio::stop(int voice) {
    // Done before the check for an open device, or a loop stopped during opening would start once
    // it is open.
    std::erase_if(pending_, [voice](const Pending& p) { return p.voice == voice; });
    if (!open()) return;
    if (voice == tuneVoice_) {
        mix_->Mix_HaltMusic();
        tuneVoice_ = 0;
    }
    for (int ch = 0; ch < static_cast<int>(voiceOnChannel_.size()); ++ch)
        if (voiceOnChannel_[ch] == voice) {
            mix_->Mix_HaltChannel(ch);
            voiceOnChannel_[ch] = 0;
        }
}

bool MixerAudio::playing(int voice) const {
    if (!open()) return false;
    if (voice == tuneVoice_ && voice != 0) return mix_->Mix_PlayingMusic() != 0;
    // A finished sound may still be listed here, so the mixer is asked whether the channel is
    // really running.
    for (int ch = 0; ch < static_cast<int>(voiceOnChannel_.size()); ++ch)
        if (voiceOnChannel_[ch] == voice) return mix_->Mix_Playing(ch) != 0;
    return false;
}

}  // namespace sip
