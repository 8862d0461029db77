#pragma once

// Sounds and music through SDL2_mixer. Clips are WAV files under the sound folder,
// loaded on first use and kept; clips under "music/" are streamed, one at a time, so a
// long tune costs neither start-up time nor memory. With no sound device the game runs silent: one line
// says so and every call answers as a silent player would.

#include <filesystem>
#include <ostream>
#include <string>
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

    bool hasDevice() const { return open_; }

    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;

private:
    template <class T, class Load>
    T* loadOnce(std::unordered_map<std::string, T*>& cache, const std::string& clip, Load load);
    int playTune(const std::string& clip, float volume, bool loop, int voice);

    std::filesystem::path dir_;
    std::ostream& errors_;
    bool open_ = false;
    int nextVoice_ = 1;
    std::vector<int> voiceOnChannel_;  // which voice each mixer channel plays
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable
    std::unordered_map<std::string, Mix_Music*> tunes_;
    int tuneVoice_ = 0;  // the voice the music stream plays
};

}  // namespace sip
