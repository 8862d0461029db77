/*
 * Runs the level selection. A level tap puts the number in MyBtnNumber and in the store, then
 * routes through the loading screen to the gameplay scene; the static members keep their values
 * across that change. Separately, each BtnLevel compares its own number with the stored progress
 * at start and removes its lock. LevelBackStop ties the tap to the back key, so that only one of
 * them decides where the screen goes.
 */
#include "game/menus/selection_scene.h"

#include <string>

#include "game/ads/mob_ads_network.h"
#include "game/menus/game_manager.h"
#include "game/menus/loading_scene.h"
#include "game/play/stored_keys.h"
#include "platform/world.h"

namespace sip {

const ComponentType& SelectionScene::Type() {
    static const ComponentType type = ComponentType::of<SelectionScene>("SelectionScene")
                                          .op("LevelBtn", &SelectionScene::LevelBtn)
                                          .setting("LoadingBars", &SelectionScene::LoadingBars)
                                          .state("LevelBackStop", &SelectionScene::LevelBackStop)
                                          .classWide("MyBtnNumber", &SelectionScene::MyBtnNumber)
                                          .classWide("TimeNumber", &SelectionScene::TimeNumber)
                                          .resetWith(&SelectionScene::resetClassWide);
    return type;
}

void SelectionScene::resetClassWide() {
    MyBtnNumber = 0;
    TimeNumber = 0;
}

void SelectionScene::start() {
    world().camera().aspect = 1.7708334f;
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->ShowBanner();
    LevelBackStop = true;
    LoadingBars->setActive(false);
}

void SelectionScene::update() {
    if (world().input().backKey() && LevelBackStop) routeThroughLoading(world(), "MainMenu");
}

void SelectionScene::LevelBtn(int BtnNumber) {
    MyBtnNumber = BtnNumber;
    LoadingBars->setActive(true);
    // Cleared before routing: update() would otherwise still accept the back key and replace the
    // chosen level's route with one to the main menu.
    LevelBackStop = false;
    world().store().setInt(keys::kActiveLevel, BtnNumber);
    // The level table sets both again when the gameplay scene starts.
    if (MyBtnNumber == 1) {
        BtnLevel::TotalCoins = 250;
        TimeNumber = 500;
    }
    routeThroughLoading(world(), "DemoScene");
}

// Returns the remainder of the shared addcount, first raising a multiple of 4 by one. An addcount
// of 5 gives 1 and stays 5, while 8 gives 0, becomes 9 and then gives 1. The number after a
// multiple of 4 is not one itself, so the loop runs at most twice. The raise is made through a
// reference and therefore stays in the GameManager for later callers.
int SelectionScene::addFunctions() {
    int& addcount = GameManager::Instance().addcount;
    for (;;) {
        const int value = addcount % 4;
        world().log().info("add ka lia temp value" + std::to_string(value));
        if (value != 0) return value;
        addcount += 1;
    }
}

const ComponentType& BtnLevel::Type() {
    static const ComponentType type = ComponentType::of<BtnLevel>("BtnLevel")
                                          .setting("unlockMeAt", &BtnLevel::unlockMeAt)
                                          .classWide("TotalCoins", &BtnLevel::TotalCoins)
                                          .resetWith(&BtnLevel::resetClassWide);
    return type;
}

void BtnLevel::resetClassWide() { TotalCoins = 0; }

// A stored 3 opens levels 1 to 3 and leaves 4 locked. The level badges ask the same question, so
// locks and stars agree.
bool levelOpen(World& world, int level) { return world.store().getInt(keys::kLevel, 1) >= level; }

void BtnLevel::start() {
    World& w = world();
    // The lock is looked up by name, not by reference: the button with unlockMeAt 4 removes the
    // object called "Lock4", so renaming locks in the scene breaks the link.
    if (levelOpen(w, unlockMeAt)) w.destroy(w.object("Lock" + std::to_string(unlockMeAt)));
}

}  // namespace sip
