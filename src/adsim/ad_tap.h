#pragma once

// The simulator's own pointer target: a tap on an advert object runs its action. It is
// not one of the game's component types, so no scene file can name it.

#include <functional>

#include "platform/component.h"

namespace sip {

class AdTap : public ComponentOf<AdTap> {
public:
    static const ComponentType& Type();

    std::function<void()> action;

    void onTap() override {
        if (action) action();
    }
};

}  // namespace sip
