// The buttons of the pause overlay and the end-of-level popups, and when the rate
// popup is offered.

#include "game/menus/loading_scene.h"
#include "game/play/finale.h"
#include "game/play/game_play.h"
#include "game/play/stored_keys.h"
#include "platform/world.h"

namespace sip {

void GamePlay::PauseBtn() {
    PauseBG->setActive(true);
    world().time().timeScale = 0;
}

void GamePlay::ResumeBtn() {
    PauseBG->setActive(false);
    world().time().timeScale = 1;
}

void GamePlay::HomeBtn() {
    world().time().timeScale = 1;
    leaveLevel("MainMenu");
}

void GamePlay::ReplayBtn() {
    world().time().timeScale = 1;
    leaveLevel("DemoScene");  // "ActiveLevel" stays: the same level again
}

// Back to the level selection, not straight on to the next level.
void GamePlay::NextBtn() { leaveLevel("Selection"); }

// The first time the last level is completed, whichever way the player leaves its popup,
// the finale comes first and its button goes on that way.
void GamePlay::leaveLevel(const std::string& scene) {
    if (finaleDue_) {
        finaleDue_ = false;
        LevelPopup->setActive(false);
        world().object("FinalePopup").require<Finale>().show(scene);
        return;
    }
    routeThroughLoading(world(), scene);
}

void GamePlay::SelectionBtn() {
    world().time().timeScale = 1;
    PauseBG->setActive(false);
    routeThroughLoading(world(), "Selection");
}

void GamePlay::RateBtn() {
    World& w = world();
    w.store().setInt(keys::kRate, 1);
    RatePopup->setActive(false);
    w.app().openLink("market://details?id=" + w.app().packageIdentifier());
}

void GamePlay::LaterBtn() { RatePopup->setActive(false); }

// Only a level completed by reaching its target asks, at most once per level.
void GamePlay::applyRatePopupRule() {
    World& w = world();
    if (!w.app().internetReachable()) {
        RatePopup->setActive(false);
        return;
    }
    if (!forRateus) return;
    const int rated = w.store().getInt(keys::kRate, 0);
    if (rated == 0) RatePopup->setActive(true);
    else if (rated == 1) RatePopup->setActive(false);
    forRateus = false;
}

}  // namespace sip
