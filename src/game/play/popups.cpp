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
    routeThroughLoading(world(), "MainMenu");
}

void GamePlay::ReplayBtn() {
    world().time().timeScale = 1;
    routeThroughLoading(world(), "DemoScene");  // "ActiveLevel" stays: the same level again
}

// Back to the level selection, not straight on to the next level; the first time the
// last level is completed, by way of the finale, whose button comes here again.
void GamePlay::NextBtn() {
    if (finaleDue_) {
        finaleDue_ = false;
        LevelPopup->setActive(false);
        world().object("FinalePopup").require<Finale>().show();
        return;
    }
    routeThroughLoading(world(), "Selection");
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
