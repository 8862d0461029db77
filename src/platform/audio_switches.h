#pragma once

// The player's two master switches in front of whatever plays the sounds. Every clip the
// game starts goes through here: with music off no tune (a clip under "music/") sounds,
// with sound off no other clip does. Switching music off stops the tune at once;
// switching it on again starts the tune the game last asked for, unless the game has
// stopped it since. Switching sound off stops the clips that still sound. The back ends
// behind it know nothing of either switch.

#include <string>
#include <unordered_map>

#include "platform/audio_out.h"

namespace sip {

class AudioSwitches final : public AudioOut {
public:
    explicit AudioSwitches(AudioOut& out) : out_(out) {}

    bool soundOn() const { return soundOn_; }
    bool musicOn() const { return musicOn_; }
    void setSoundOn(bool on);
    void setMusicOn(bool on);

    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;

    static bool isMusic(const std::string& clip) { return clip.rfind("music/", 0) == 0; }

private:
    struct Tune {
        int voice = 0;  // ours; 0: no tune wanted
        std::string clip;
        float volume = 1;
        bool loop = false;
    };
    void startTune();
    // Stops what the back end plays for one of our voices, if it may still sound.
    void silence(int voice);
    void forgetEnded();

    AudioOut& out_;
    bool soundOn_ = true;
    bool musicOn_ = true;
    int next_ = 1;
    std::unordered_map<int, int> sounding_;  // our voice -> the back end's, while it may sound
    Tune tune_;
};

}  // namespace sip
