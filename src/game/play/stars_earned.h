#pragma once

// StarsEarned: the level-complete popup's three stars. They show empty as the popup
// opens, and the stars the level earned fill in one by one, each with a pop and a
// chime a note higher than the last; the line under the title says what they mean.
// While `coveredBy` (the rate popup) is over the popup, the filling waits, so that the
// player sees it.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/parts.h"
#include "platform/routine.h"

namespace sip {

class StarsEarned : public ComponentOf<StarsEarned> {
public:
    static const ComponentType& Type();

    std::vector<ObjectRef> stars;    // left to right
    Sprite filled;
    Sprite empty;
    std::vector<std::string> clips;  // one chime per star
    ObjectRef line;                  // a text: what the stars say, lines[stars - 1]
    std::vector<std::string> lines;
    ObjectRef coveredBy;

    int earned = 0;  // stars of the last fill

    void awake() override;
    // Empties the stars and fills `count` of them, the first half a second from now.
    void fill(int count);

private:
    Routine fillOneByOne(int count);
};

}  // namespace sip
