#pragma once

// Finale: the popup shown once, the first time the last level is completed, on the way
// from its level-complete popup to the level selection: every level served, the stars
// earned out of all there are, and a word on replaying for more. "Finale" is stored
// once it has been shown. Its button goes on where the player was leaving the level for.

#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class Finale : public ComponentOf<Finale> {
public:
    static const ComponentType& Type();

    ObjectRef stars;       // a text: "47 / 60"
    ObjectRef line;        // a text: what next
    std::string replayLine;    // some stars still to earn
    std::string allStarsLine;  // every star earned
    ObjectRef confetti;    // a particle effect
    ObjectRef goOnLabel;   // a text: the button's, named for where it goes
    std::string toSelection, toMainMenu, toLevel;  // the button's label for each way on

    // Due once the last level has just been completed and the finale was never shown.
    static bool due(World& world, int levelCompleted);
    // Shows the finale on the way to `scene` ("Selection", "MainMenu" or "DemoScene").
    void show(const std::string& scene);
    // The button: on to that scene.
    void GoOnBtn();

private:
    std::string goesTo_ = "Selection";
};

}  // namespace sip
