/*
 * Finds out that the object was shown again by comparing the current frame number with that of the
 * last update.
 */
#include "game/menus/show_sound.h"

#include "platform/world.h"

namespace sip {

const ComponentType& ShowSound::Type() {
    static const ComponentType type = ComponentType::of<ShowSound>("ShowSound")
                                          .setting("clip", &ShowSound::clip)
                                          .setting("volume", &ShowSound::volume);
    return type;
}

void ShowSound::update() {
    const std::uint64_t frame = world().time().frameCount;
    // After an update in frame 10, one in frame 11 is silent and one in frame 15 plays the clip.
    if (frame != lastFrame_ + 1 && !clip.empty()) world().audio().play(clip, volume, false);
    lastFrame_ = frame;
}

}  // namespace sip
