/*
 * Gives callers voice numbers of its own and maps those that were started to the back end's voices
 * in sounding_. The current tune is also remembered in tune_, so turning the music back on starts
 * it again under the same number. Other clips asked for while sound is off are dropped for good.
 */
#include "platform/audio_switches.h"

namespace sip {

void AudioSwitches::setSoundOn(bool on) {
    soundOn_ = on;
    if (on) return;
    std::erase_if(sounding_, [this](const auto& entry) {
        // The tune is left alone here, since only setMusicOn silences it.
        if (entry.first == tune_.voice) return false;
        out_.stop(entry.second);
        return true;
    });
}

void AudioSwitches::setMusicOn(bool on) {
    if (on == musicOn_) return;
    musicOn_ = on;
    if (tune_.voice == 0) return;
    if (on) startTune();
    else silence(tune_.voice);
}

void AudioSwitches::startTune() { sounding_[tune_.voice] = out_.play(tune_.clip, tune_.volume, tune_.loop); }

int AudioSwitches::play(const std::string& clip, float volume, bool loop) {
    forgetEnded();
    const int voice = next_++;
    if (isMusic(clip)) {
        sounding_.erase(tune_.voice);  // the back end plays one tune at a time
        tune_ = {voice, clip, volume, loop};
        if (musicOn_) startTune();
    } else if (soundOn_) {
        sounding_[voice] = out_.play(clip, volume, loop);
    }
    // A clip kept silent by its switch still gets a number, for which playing() answers false.
    return voice;
}

void AudioSwitches::stop(int voice) {
    // Without this, setMusicOn(true) would bring back a tune that had been stopped.
    if (voice == tune_.voice) tune_ = {};
    silence(voice);
}

void AudioSwitches::silence(int voice) {
    const auto it = sounding_.find(voice);
    if (it == sounding_.end()) return;
    out_.stop(it->second);
    sounding_.erase(it);
}

bool AudioSwitches::playing(int voice) const {
    const auto it = sounding_.find(voice);
    return it != sounding_.end() && out_.playing(it->second);
}

// Short clips end by themselves; once a few have piled up, those that have are dropped.
void AudioSwitches::forgetEnded() {
    if (sounding_.size() < 32) return;
    std::erase_if(sounding_, [this](const auto& entry) {
        return entry.first != tune_.voice && !out_.playing(entry.second);
    });
}

}  // namespace sip
