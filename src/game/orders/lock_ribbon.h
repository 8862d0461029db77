#pragma once

// LockRibbon: the ribbon across a lock cover's foot, saying the level it opens at
// ("Lv 5"): the level whose orders first remove the cover. The covers of what is open
// go only with a level's first order, so under the start popup a cover may still stand
// for a level already reached; its ribbon is hidden then, as it would say that a thing
// opens at a level that has come. The ribbon is a child of its cover.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class LockRibbon : public ComponentOf<LockRibbon> {
public:
    static const ComponentType& Type();

    ObjectRef label;  // text

    void start() override;
};

}  // namespace sip
