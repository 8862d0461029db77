/*
 * Begins a level and resets the order check. start() zeroes the coin count, copies the active
 * level's row into the pay, target and time fields, and shows the start popup. It then launches
 * PopUpBack(), which closes the popup and asks OrderGenerate for the first order. The target and
 * the time live in BtnLevel and SelectionScene, so other code reads there what is written here.
 */
#include "game/play/game_play.h"

#include "game/ads/mob_ads_network.h"
#include "game/menus/game_manager.h"
#include "game/menus/selection_scene.h"
#include "game/orders/order_generate.h"
#include "game/play/introductions.h"
#include "game/play/juice_containers.h"
#include "game/play/level_table.h"
#include "game/play/stored_keys.h"
#include "game/play/time_text.h"
#include "platform/float_text.h"
#include "platform/world.h"

namespace sip {

const ComponentType& GamePlay::Type() {
    static const ComponentType type =
        ComponentType::of<GamePlay>("GamePlay")
            .op("AllResetScene", &GamePlay::AllResetScene)
            .op("PauseBtn", &GamePlay::PauseBtn)
            .op("ResumeBtn", &GamePlay::ResumeBtn)
            .op("HomeBtn", &GamePlay::HomeBtn)
            .op("ReplayBtn", &GamePlay::ReplayBtn)
            .op("NextBtn", &GamePlay::NextBtn)
            .op("SelectionBtn", &GamePlay::SelectionBtn)
            .op("RateBtn", &GamePlay::RateBtn)
            .op("LaterBtn", &GamePlay::LaterBtn)
            .op("AgainFillinBtn", &GamePlay::AgainFillinBtn)
            .op("VideoAddBtn", &GamePlay::VideoAddBtn)
            .op("YesBtn", &GamePlay::YesBtn)
            .op("NoBtn", &GamePlay::NoBtn)
            .op("OkBtn", &GamePlay::OkBtn)
            .op("OnSuccess", &GamePlay::OnSuccess)
            .op("OnFailed", &GamePlay::OnFailed)
            .op("JuiceF", &GamePlay::JuiceF)
            .setting("RatePopup", &GamePlay::RatePopup)
            .setting("StartPopup", &GamePlay::StartPopup)
            .setting("LevelPopup", &GamePlay::LevelPopup)
            .setting("GameOverPopup", &GamePlay::GameOverPopup)
            .setting("VideoAdObject", &GamePlay::VideoAdObject)
            .setting("InternetObject", &GamePlay::InternetObject)
            .setting("PauseBG", &GamePlay::PauseBG)
            .setting("Mango", &GamePlay::Mango)
            .setting("Carrot", &GamePlay::Carrot)
            .setting("Orange", &GamePlay::Orange)
            .setting("Strawberry", &GamePlay::Strawberry)
            .setting("Coffee", &GamePlay::Coffee)
            .setting("Milk", &GamePlay::Milk)
            .state("AgainGlass", &GamePlay::AgainGlass)
            .state("Match0", &GamePlay::Match0)
            .state("Match1", &GamePlay::Match1)
            .state("Match2", &GamePlay::Match2)
            .state("Match3", &GamePlay::Match3)
            .state("Match4", &GamePlay::Match4)
            .state("Match5", &GamePlay::Match5)
            .state("Match6", &GamePlay::Match6)
            .state("Match7", &GamePlay::Match7)
            .state("MatchAll", &GamePlay::MatchAll)
            .state("timerS", &GamePlay::timerS)
            .state("forRateus", &GamePlay::forRateus)
            .classWide("Cheking", &GamePlay::Cheking)
            .classWide("CollectedCoinsCount", &GamePlay::CollectedCoinsCount)
            .classWide("PerOrderCoins", &GamePlay::PerOrderCoins)
            .classWide("VideoBtnPressNumber", &GamePlay::VideoBtnPressNumber)
            .resetWith(&GamePlay::resetClassWide);
    return type;
}

// These fields are static and outlive the component; a new GamePlay object does not bring them
// back to zero by itself.
void GamePlay::resetClassWide() {
    Cheking = false;
    CollectedCoinsCount = 0;
    PerOrderCoins = 0;
    VideoBtnPressNumber = 0;
}

void GamePlay::start() {
    World& w = world();
    // Must be true before PopUpBack() gets past its wait, or no customer comes.
    AgainGlass = true;
    forRateus = false;
    GameManager::Instance().addcount += 1;
    w.log().info(std::to_string(w.store().getInt(keys::kLevel, 0)) + " Yes ");
    w.camera().aspect = 1.7708334f;
    // The instance may be null, and then there is no banner to hide.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
    RatePopup->setActive(false);
    w.log().info(floatText(SelectionScene::TimeNumber));  // before the level table applies
    VideoAdObject->setActive(false);
    InternetObject->setActive(false);
    // Cheking is class-wide and could still be true from the level before; clearing it keeps the
    // order match from running before there is an order.
    resetOrderCheck();
    LevelPopup->setActive(false);
    GameOverPopup->setActive(false);
    // The count survives scene loads, so without this a replayed level would begin with the coins
    // of the last attempt.
    CollectedCoinsCount = 0;
    w.object("Coins").text().text = std::to_string(CollectedCoinsCount);
    StartPopup->setActive(true);
    PauseBG->setActive(false);
    // Any other number applies no row: the values of the last level stay.
    if (const LevelRow* row = levelRow(w.store().getInt(keys::kActiveLevel, 0))) {
        // Pay, target and time are set together from one row, so they always belong to the same
        // level.
        PerOrderCoins = row->coinsPerOrder;
        BtnLevel::TotalCoins = row->targetCoins;
        SelectionScene::TimeNumber = row->seconds;
        // Only ever raised here; the false set above is what holds for a level whose row does not
        // allow it, or that has no row.
        if (row->mayAskForRating) forRateus = true;
        w.object("PopupTime").text().text = timeText(row->seconds);
        w.object("PopupCoins").text().text = std::to_string(BtnLevel::TotalCoins);
        w.object("Bg1").sprite().sprite = Sprite{row->background};
    }
    startRoutine(PopUpBack());
    // Every container starts the level full, however much the last level used.
    for (const char* name : kJuiceContainers) w.object(name).sprite().size = kFullContainer;
}

Routine GamePlay::PopUpBack() {
    // The shortest time the start popup stays up; an introduction can only lengthen it.
    co_await wait(2.0);
    // Something new on the popup keeps it up, and the first customer and the clock
    // waiting, until the player has read it.
    while (introducing(world())) co_await nextFrame();
    // From here the order matters: the popup closes and the glass goes back to its starting place
    // before GlassMove() slides it in.
    World& w = world();
    StartPopup->setActive(false);
    w.object("Glass").setLocalPosition(kGlassStart);
    // AgainGlass may have changed during the wait. If it is false the popup is still closed, but
    // no order is drawn.
    if (!AgainGlass) co_return;
    if (!w.app().internetReachable()) {
        w.log().info("Error. Check internet connection!");
        // Being offline only hides the rate popup and logs; the first order comes in either case.
        RatePopup->setActive(false);
    } else if (w.store().getInt(keys::kActiveLevel, 0) % 2 == 0) {
        w.log().info("Rate US");
    }
    // GlassMove() expects an empty order record, which holds here because this is the level's
    // first order.
    w.object("OrderGenerate").require<OrderGenerate>().GlassMove();
}

// Clears all ten flags together, since a slot flag or MatchAll left true would count towards the
// next order.
void GamePlay::resetOrderCheck() {
    Cheking = false;
    for (bool* flag : matchFlags()) *flag = false;
    MatchAll = false;
}

// Entry i points to the flag of order slot i, so the sequence must follow the slot codes: entry 7
// is the glass. Pointers let resetOrderCheck() and slotMatched() loop over or index flags that are
// separate, individually registered fields. They are valid only as long as this component lives.
std::array<bool*, 8> GamePlay::matchFlags() {
    return {&Match0, &Match1, &Match2, &Match3, &Match4, &Match5, &Match6, &Match7};
}

}  // namespace sip
