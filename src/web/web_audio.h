#pragma once

// Sounds through the page's Web Audio (page/audio.js): clips are fetched and decoded
// there, and tunes under "music/" stream, one at a time. Voices are numbered here;
// the page says whether one still sounds.

#include "platform/audio_out.h"

namespace sip {

class WebAudio final : public AudioOut {
public:
    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;

private:
    int next_ = 1;
};

}  // namespace sip
