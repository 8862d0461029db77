#pragma once

#include <string>

namespace sip {

// Where audio sources send their sounds. The window's back end plays them; the
// headless runner and the tests use SilentAudio.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Starts `clip` (a sound resource path such as "sfx/pour"); answers a voice number.
    virtual int play(const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual bool playing(int voice) const = 0;
};

class SilentAudio final : public AudioOut {
public:
    int play(const std::string&, float, bool) override { return next_++; }
    void stop(int) override {}
    bool playing(int) const override { return false; }

private:
    int next_ = 1;
};

}  // namespace sip
