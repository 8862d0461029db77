#pragma once

// LevelGoal: beside the coin counter, which keeps its own text, the level's coin target
// ("/ 250") and, on a board of its own, the level's number ("Level 3"). Once the coins
// collected reach the target, the target takes `reachedColour` and the `reached` badge
// pops up on the coin.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class LevelGoal : public ComponentOf<LevelGoal> {
public:
    static const ComponentType& Type();

    ObjectRef target;  // text
    ObjectRef level;   // text
    ObjectRef reached;
    Color reachedColour{1.0f, 0.824f, 0.247f, 1};

    void awake() override;
    void start() override { update(); }  // so the first frame drawn is right
    void update() override;

private:
    Color colour_;  // the target's colour while the coins fall short
    bool wasReached_ = false;
};

}  // namespace sip
