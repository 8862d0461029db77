/*
 * Drives the star display in two stages. fill() works at once: it settles how many stars count,
 * sets the matching text, and puts each star back to empty at full size. It then starts
 * fillOneByOne(), a coroutine that waits until the covering object is inactive and fills the stars
 * from the first entry onwards with a scale tween and a sound.
 */
#include "game/play/stars_earned.h"

#include <algorithm>

#include "game/scene_lists.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr double kFirstStar = 0.5;  // after the popup opens, once its fanfare has begun
constexpr double kBetweenStars = 0.4;
// Longer than the gap between stars: the second star starts 0.4 s after the first, whose pop still
// has 0.05 s to run.
constexpr float kPopSeconds = 0.45f;
constexpr float kPopFrom = 0.3f;
}  // namespace

const ComponentType& StarsEarned::Type() {
    using S = StarsEarned;
    static const ComponentType type = ComponentType::of<S>("StarsEarned")
                                          .setting("stars", &S::stars)
                                          .setting("filled", &S::filled)
                                          .setting("empty", &S::empty)
                                          .setting("clips", &S::clips)
                                          .setting("line", &S::line)
                                          .setting("lines", &S::lines)
                                          .setting("coveredBy", &S::coveredBy)
                                          .state("earned", &S::earned);
    return type;
}

void StarsEarned::awake() {
    // These minimum sizes keep the indexes used in fill() and fillOneByOne() in range.
    requireEntries(stars, 3, "StarsEarned", "stars");
    requireEntries(clips, stars.size(), "StarsEarned", "clips");
    requireEntries(lines, stars.size(), "StarsEarned", "lines");
}

void StarsEarned::fill(int count) {
    // With three stars, 0 becomes 1 and 5 becomes 3, so earned - 1 is a valid index.
    earned = std::clamp(count, 1, static_cast<int>(stars.size()));
    line->text().text = lines[static_cast<std::size_t>(earned - 1)];
    for (const ObjectRef& star : stars) {
        // A pop still running from an earlier fill would overwrite the scale set next.
        world().tweens().kill(*star);
        star->setLocalScale({1, 1, 1});
        star->sprite().sprite = empty;
    }
    startRoutine(fillOneByOne(earned));
}

Routine StarsEarned::fillOneByOne(int count) {
    // A rate popup over this one opens in the same frame as it: look from the next.
    do {
        co_await nextFrame();
    } while (coveredBy->activeSelf());
    co_await wait(kFirstStar);
    for (int i = 0; i < count; ++i) {
        if (i > 0) co_await wait(kBetweenStars);
        GameObject& star = *stars[static_cast<std::size_t>(i)];
        star.sprite().sprite = filled;
        star.setLocalScale({kPopFrom, kPopFrom, 1});
        world().tweens().scale(star, {1, 1, 1}, kPopSeconds).setElastic(1.2f, 0.3f);
        world().audio().play(clips[static_cast<std::size_t>(i)], 1, false);
    }
}

}  // namespace sip
