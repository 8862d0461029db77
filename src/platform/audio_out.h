#pragma once

#include <string>
#include <unordered_set>

namespace sip {

// Where audio sources send their sounds. The window's and the browser's back ends play
// them; the headless runner and the tests use SilentAudio. The world puts the player's
// sound and music switches in front of it (AudioSwitches).
class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Starts `clip` (a sound resource path such as "sfx/pour"); answers a voice number.
    virtual int play(const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual bool playing(int voice) const = 0;
};

// Plays nothing. A silent clip lasts no time, so only a looping one is playing, until
// it is stopped.
class SilentAudio final : public AudioOut {
public:
    int play(const std::string&, float, bool loop) override {
        if (loop) looping_.insert(next_);
        return next_++;
    }
    void stop(int voice) override { looping_.erase(voice); }
    bool playing(int voice) const override { return looping_.contains(voice); }

private:
    int next_ = 1;
    std::unordered_set<int> looping_;
};

}  // namespace sip
