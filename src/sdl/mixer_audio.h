#pragma once

// Sounds and music through SDL2_mixer. Clips are Ogg Vorbis files under the sound
// folder, loaded on first use and kept; clips under "music/" are streamed, one at a
// time, so a long tune costs neither start-up time nor memory.
//
// The sound device is opened on a thread of its own, started by the first poll() (the
// window calls it once the first frame is on screen), since looking for a device can
// take a tenth of a second or more and the first frame should not wait for it. A short
// sound asked for before the device is ready is dropped; a looping one (music) starts as
// soon as it is ready. With no sound device the game runs silent: one line says so and every
// call answers as a silent player would.

#include <atomic>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio_out.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sip {

class MixerAudio final : public AudioOut {
public:
    MixerAudio(std::filesystem::path soundDir, std::ostream& errors);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Waits until the device is open or known to be missing.
    bool hasDevice();
    // Starts opening the device on the first call; once it is open, starts the looping
    // sounds asked for meanwhile. Call once a frame.
    void poll();

    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;

private:
    struct Mixer;
    enum class State { Opening, Open, Silent };
    struct Pending {
        int voice;
        std::string clip;
        float volume;
    };
    bool open() const { return state_.load(std::memory_order_acquire) == State::Open; }
    void openDevice();
    template <class T, class Load>
    T* loadOnce(std::unordered_map<std::string, T*>& cache, const std::string& clip, Load load);
    void start(int voice, const std::string& clip, float volume, bool loop);
    void playTune(const std::string& clip, float volume, bool loop, int voice);

    std::filesystem::path dir_;
    std::ostream& errors_;
    const Mixer* mix_ = nullptr;  // set before state_ says Open
    std::atomic<State> state_{State::Opening};
    bool openerStarted_ = false;
    std::thread opener_;
    std::vector<Pending> pending_;  // looping sounds waiting for the device
    int nextVoice_ = 1;
    std::vector<int> voiceOnChannel_;  // which voice each mixer channel plays
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable
    std::unordered_map<std::string, Mix_Music*> tunes_;
    int tuneVoice_ = 0;  // the voice the music stream plays
};

}  // namespace sip
