/*
 * Fills in the stars once, when the scene starts: a badge takes the picture for its level's best
 * result or hides itself while the level is locked, and the text shows the total earned against
 * the most possible.
 */
#include "game/menus/selection_stars.h"

#include <string>

#include "game/menus/selection_scene.h"
#include "game/play/level_stars.h"
#include "game/scene_lists.h"
#include "platform/world.h"

namespace sip {

const ComponentType& BestStars::Type() {
    static const ComponentType type = ComponentType::of<BestStars>("BestStars")
                                          .setting("level", &BestStars::level)
                                          .setting("looks", &BestStars::looks);
    return type;
}

// One entry more than kMostStars is asked for because no stars has a picture too, at index 0.
// Checking on awake comes before start() uses the star count as an index.
void BestStars::awake() { requireEntries(looks, kMostStars + 1, "BestStars", "looks"); }

void BestStars::start() {
    World& w = world();
    if (!levelOpen(w, level)) {
        gameObject().setActive(false);
        return;
    }
    gameObject().sprite().sprite = looks[static_cast<std::size_t>(bestStars(w.store(), level))];
}

const ComponentType& StarsTotal::Type() {
    static const ComponentType type = ComponentType::of<StarsTotal>("StarsTotal");
    return type;
}

void StarsTotal::start() {
    gameObject().text().text = std::to_string(totalStars(world().store())) + " / " + std::to_string(mostStarsInAll());
}

}  // namespace sip
