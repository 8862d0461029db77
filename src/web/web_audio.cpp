/*
 * Passes sounds on to the page's audio object. Each play takes the next voice number, and the
 * caller uses that number to stop the sound or ask whether it still plays.
 */
#include "web/web_audio.h"

#include <emscripten.h>

namespace sip {

namespace {
// Only numbers cross into the script, so the clip arrives as an address to decode and `loop` as 0
// or 1 to turn back into a boolean.
EM_JS(void, pagePlay, (int voice, const char* clip, float volume, int loop), {
    Module.page.audio.play(voice, UTF8ToString(clip), volume, !!loop);
});
EM_JS(void, pageStop, (int voice), { Module.page.audio.stop(voice); });
EM_JS(int, pagePlaying, (int voice), { return Module.page.audio.playing(voice) ? 1 : 0; });
}  // namespace

int WebAudio::play(const std::string& clip, float volume, bool loop) {
    const int voice = next_++;
    pagePlay(voice, clip.c_str(), volume, loop);
    return voice;
}

void WebAudio::stop(int voice) { pageStop(voice); }

bool WebAudio::playing(int voice) const { return pagePlaying(voice) != 0; }

}  // namespace sip
