#pragma once

// ShowSound: plays a sound each time its object is shown (made active again), such as a
// fanfare when the level-complete popup opens.

#include <cstdint>
#include <string>

#include "platform/component.h"

namespace sip {

class ShowSound : public ComponentOf<ShowSound> {
public:
    static const ComponentType& Type();

    std::string clip;
    float volume = 1;

    void update() override;

private:
    // Updates run only while the object is active, so a gap in frames means it was hidden.
    std::uint64_t lastFrame_ = 0;
};

}  // namespace sip
