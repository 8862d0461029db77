#pragma once

// WrongDrink: once the player's drink has every part the order asks for but does not
// match it, so that it can never be served, the bin pulses harder (a red glow behind it)
// and a line above it says to throw the drink away. Both go as soon as the drink is
// binned, or is no longer that drink.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class WrongDrink : public ComponentOf<WrongDrink> {
public:
    static const ComponentType& Type();

    ObjectRef glow;  // behind the bin
    ObjectRef hint;  // the line

    void awake() override;
    void update() override;
    bool showing() const { return showing_; }

private:
    bool drinkDoneButWrong();
    void show(bool shown);

    bool showing_ = false;
};

}  // namespace sip
