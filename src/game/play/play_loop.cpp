// The per-frame loop of the gameplay scene and what follows a served order.

#include <algorithm>
#include <cmath>

#include "game/assembly/players_glass.h"
#include "game/assembly/ui_contoller.h"
#include "game/menus/selection_scene.h"
#include "game/orders/order_generate.h"
#include "game/play/finale.h"
#include "game/play/game_play.h"
#include "game/play/juice_containers.h"
#include "game/play/level_stars.h"
#include "game/play/level_table.h"
#include "game/play/stars_earned.h"
#include "game/play/stored_keys.h"
#include "game/play/time_text.h"
#include "platform/world.h"

namespace sip {

namespace {
UiContoller& station(World& w) { return w.object("GameUI").require<UiContoller>(); }
OrderGenerate& orderGenerator(World& w) { return w.object("OrderGenerate").require<OrderGenerate>(); }

// Refills cost 50 coins, but the coin offer shows from 10 on.
constexpr int kCoinsForCoinRefill = 10;
}  // namespace

void GamePlay::update() {
    World& w = world();
    for (int i = 0; i < static_cast<int>(kJuiceContainers.size()); ++i)
        if (containerEmpty(w.object(kJuiceContainers[static_cast<std::size_t>(i)]))) offerRefill(i);

    if (timerS) {
        SelectionScene::TimeNumber -= static_cast<float>(w.time().deltaTime);
        w.object("Timer").text().text = timeText(SelectionScene::TimeNumber);
    }

    const std::array<bool*, 8> flags = matchFlags();
    if (Cheking) {
        const DrinkRecord& order = orderGenerator(w).orders;
        const DrinkRecord& drink = station(w).OrderButtonNumbers;
        // A slot that matched once stays matched until the flags are cleared.
        for (std::size_t i = 0; i < flags.size(); ++i)
            if (order[i] == drink[i]) *flags[i] = true;
    }

    if (!MatchAll && std::all_of(flags.begin(), flags.end(), [](bool* f) { return *f; })) {
        w.log().info("All is done");
        Cheking = false;
        station(w).closeForServing();
        orderGenerator(w).orders.fill("");
        station(w).OrderButtonNumbers.fill("");
        invoke("AllResetScene", 2.0);
        MatchAll = true;
    }

    // A drink matched in time is paid before the level is judged: AllResetScene judges it
    // then, with those coins counted.
    if (!MatchAll) endLevelIfTimeIsUp();
}

double GamePlay::changesIn() const {
    const double left = SelectionScene::TimeNumber;
    if (!timerS || left <= 0) return kNothingDue;
    // The clock shows whole seconds, rounded down: the next begins once the time left
    // goes under the whole second it shows (or at once, standing on it).
    return world().realSecondsFor(left - std::floor(left));
}

void GamePlay::endLevelIfTimeIsUp() {
    if (!(SelectionScene::TimeNumber < 1 && timerS)) return;
    World& w = world();
    const bool complete = CollectedCoinsCount >= BtnLevel::TotalCoins;
    w.log().info(complete ? "Complete" : "Over");
    if (complete) applyUnlockRule();
    endLevel(complete);
}

void GamePlay::endLevel(bool complete) {
    // Orders stop, the customer's glass freezes, the overlay goes.
    World& w = world();
    w.tweens().pause(w.object("Glass"));
    PauseBG->setActive(false);
    w.time().timeScale = 1;
    AgainGlass = false;
    timerS = false;  // the clock stops, and the level ends once
    LevelPopup->setActive(complete);
    GameOverPopup->setActive(!complete);
    if (complete) awardStars();
}

void GamePlay::offerRefill(int container) {
    UiContoller& ui = station(world());
    const bool forCoins = CollectedCoinsCount >= kCoinsForCoinRefill;
    ui.coinFill(container).setActive(forCoins);
    ui.videoFill(container).setActive(!forCoins);
}

void GamePlay::AllResetScene() {
    World& w = world();
    UiContoller::JuiceBtnCounter = 0;
    UiContoller::NumberOfButton = 0;
    resetOrderCheck();

    CollectedCoinsCount += PerOrderCoins;
    w.object("Coins").text().text = std::to_string(CollectedCoinsCount);
    w.log().info(std::to_string(BtnLevel::TotalCoins));
    w.log().info("My Coins is " + std::to_string(CollectedCoinsCount));

    if (SelectionScene::TimeNumber > 0 && timerS && CollectedCoinsCount >= BtnLevel::TotalCoins) {
        applyUnlockRule();
        w.log().info("abc");
        endLevel(true);
        applyRatePopupRule();
    }
    // The clock ran out while this order waited for its pay.
    endLevelIfTimeIsUp();

    celebrate();
    emptyPlayersGlass(w);
    w.object("Glass").setLocalPosition(kGlassStart);
    if (AgainGlass) orderGenerator(w).GlassMove();
}

void GamePlay::applyUnlockRule() {
    KeyValueStore& store = world().store();
    // Never lowers the stored level and never raises it past the last level.
    if (SelectionScene::MyBtnNumber >= store.getInt(keys::kLevel, 0) && store.getInt(keys::kLevel, 0) <= kLastLevel - 1)
        store.setInt(keys::kLevel, std::min(SelectionScene::MyBtnNumber + 1, kLastLevel));
}

void GamePlay::awardStars() {
    World& w = world();
    const int level = w.store().getInt(keys::kActiveLevel, 0);
    const LevelRow* row = levelRow(level);
    // A level the table has no row for has no clock to measure: one star, none kept.
    const int stars = row ? starsForTimeLeft(SelectionScene::TimeNumber, row->seconds) : 1;
    if (row) keepBestStars(w.store(), level, stars);
    LevelPopup->require<StarsEarned>().fill(stars);
    finaleDue_ = Finale::due(w, level);
}

}  // namespace sip
