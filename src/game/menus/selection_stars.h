#pragma once

// The stars of the level selection: under each open level's tile the best stars it has
// earned (three empty places until it is completed), and the total of all twenty.

#include <vector>

#include "platform/component.h"
#include "platform/parts.h"

namespace sip {

// On a level tile's badge: its picture is looks[best stars], 0 to 3. A locked level
// shows none.
class BestStars : public ComponentOf<BestStars> {
public:
    static const ComponentType& Type();

    int level = 0;
    std::vector<Sprite> looks;

    void awake() override;
    void start() override;
};

// On a text: "23 / 60".
class StarsTotal : public ComponentOf<StarsTotal> {
public:
    static const ComponentType& Type();
    void start() override;
};

}  // namespace sip
