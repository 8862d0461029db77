#include "autoplay/autoplayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "autoplay/counter_legend.h"
#include "autoplay/drink_plan.h"
#include "autoplay/screen.h"
#include "headless/tap_point.h"

namespace sip {

namespace {
// Real seconds with nothing to tap and no new scene before the player gives up: longer
// than any wait of the game (a pour, an advert's countdown, the loading screen).
constexpr double kStuckSeconds = 60;
// Real seconds a refill may take to show in its jar after the last tap that asked for
// it (the advert's reward fills the jar half a second after it closes).
constexpr double kRefillPatience = 2;
}  // namespace

std::string levelLine(const LevelResult& r) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
    return "> autoplay level " + std::to_string(r.level) + (r.complete ? " complete" : " over") +
           " orders=" + std::to_string(r.orders) + " coins=" + std::to_string(r.coins) + " seconds=" + seconds +
           " stars=" + std::to_string(r.stars);
}

Autoplayer::Autoplayer(World& world, AutoplaySettings settings, LevelEnded onLevelEnd)
    : world_(world), settings_(settings), onLevelEnd_(std::move(onLevelEnd)), random_(settings.seed),
      level_(settings.firstLevel) {}

void Autoplayer::stop(std::string trouble) {
    trouble_ = std::move(trouble);
    finished_ = true;
}

void Autoplayer::beforeFrame() {
    if (finished_) return;
    now_ = world_.time().realtime;
    if (world_.sceneName() != scene_) {
        scene_ = world_.sceneName();
        sceneOpened();
        // The new scene's start() has not run yet: nothing on it is as it will be.
        return;
    }
    if (scene_ == "DemoScene") watchLevel();
    if (finished_) return;
    if (now_ - lastProgress_ > kStuckSeconds) {
        stop("stuck in " + scene_ + " for " + std::to_string(static_cast<int>(kStuckSeconds)) +
             " s, waiting for " + (waitingFor_.empty() ? std::string("something to tap") : waitingFor_));
        return;
    }
    if (now_ < actAt_) return;
    if (advert()) return;
    if (scene_ == "MainMenu") mainMenu();
    else if (scene_ == "Selection") selection();
    else if (scene_ == "DemoScene") gameplay();
    else if (scene_ == "LoadingScene") waitingFor_ = "the loading screen";
    else stop("the autoplayer does not play scene " + scene_);
}

void Autoplayer::sceneOpened() {
    lastProgress_ = now_;
    actAt_ = std::max(actAt_, now_ + settings_.reactionSeconds);
    if (scene_ != "DemoScene") return;
    levelEnded_ = false;
    levelRead_ = false;
    levelStart_ = world_.time().time;
    orders_ = 0;
    coinsSeen_.reset();
    attemptDrawn_ = false;
    layersPoured_ = 0;
    botchAt_ = -1;
    discardDue_ = false;
    refilling_ = -1;
    advertFailed_.fill(false);
}

// Counts the orders served as the coins go up, notices the end of the level, and reads
// the popup's stars once they have stopped filling in.
void Autoplayer::watchLevel() {
    if (levelRead_) return;
    const double gameTime = world_.time().time;
    if (levelEnded_) {
        // The rate popup covers the stars, which wait for it to go.
        if (shown(world_, "RatePopup")) starsChanged_ = gameTime;
        const int stars = starsShown();
        if (stars != starsSeen_) {
            starsSeen_ = stars;
            starsChanged_ = gameTime;
        }
        lastProgress_ = now_;
        waitingFor_ = "the stars";
        if (stars < static_cast<int>(legend::kPopupStars.size()) && gameTime - starsChanged_ < legend::kStarsSettleSeconds)
            return;
        result_.stars = stars;
        levelRead();
        return;
    }
    const std::optional<int> coins = numberShown(world_, legend::kCoins);
    if (coins) {
        if (coinsSeen_ && *coins > *coinsSeen_) ++orders_;
        coinsSeen_ = coins;
    }
    const bool complete = shown(world_, "LevelPopup");
    if (!complete && !shown(world_, "GameOverPopup")) return;
    levelEnded_ = true;
    levelComplete_ = complete;
    lastProgress_ = now_;
    result_ = {level_, complete, orders_, coinsSeen_.value_or(0), gameTime - levelStart_, 0};
    starsSeen_ = 0;
    starsChanged_ = gameTime;
    if (!complete) levelRead();
}

int Autoplayer::starsShown() const {
    int stars = 0;
    for (const char* star : legend::kPopupStars)
        if (const GameObject* o = world_.find(star); o && o->sprite().sprite == Sprite{legend::kEarnedStar}) ++stars;
    return stars;
}

void Autoplayer::levelRead() {
    levelRead_ = true;
    const bool complete = levelComplete_;
    ++attempts_;
    if (level_ >= settings_.firstLevel) onLevelEnd_(result_);
    if (!complete && settings_.mistakes == 0 && firstOver_ == 0) firstOver_ = level_;
    if (complete) {
        if (level_ < settings_.lastLevel) {
            ++level_;
            attempts_ = 0;
        } else if (firstOver_) {
            stop("level " + std::to_string(firstOver_) + " ended over with no mistakes made");
        } else {
            finished_ = true;
        }
    } else if (attempts_ >= settings_.attemptsPerLevel) {
        stop("level " + std::to_string(level_) + " was not completed in " + std::to_string(attempts_) + " goes");
    }
}

// A full-screen advert takes every tap: a rewarded one is watched to its end (a refill
// comes only then), any other closed at once.
bool Autoplayer::advert() {
    if (!world_.find("AdFullScreen")) return false;
    if (const GameObject* countdown = world_.find("AdCountdown");
        countdown && countdown->hasText() && countdown->text().text.starts_with("Ends in")) {
        waitingFor_ = "the advert's reward";
        lastProgress_ = now_;
        return true;
    }
    if (tap("AdCloseBtn")) ++tally_.advertsClosed;
    return true;
}

bool Autoplayer::mainMenu() {
    if (shown(world_, "PrivacyPanel")) return tap("PrivacyOkBtn");
    if (shown(world_, "ConsentPanel")) return tap("ConsentAcceptBtn");
    if (shown(world_, "ExitPopBg")) return tap("ExitNoBtn");
    return tap("PlayBtn");
}

bool Autoplayer::selection() {
    if (shown(world_, "LoadingBars")) {
        waitingFor_ = "the level to open";
        return false;
    }
    // A level the saved progress has not reached is reached as a player would: by
    // playing up to it from the highest open level, without a line for those levels.
    while (level_ > 1 && shown(world_, "Lock" + std::to_string(level_))) --level_;
    return tap("Level" + std::to_string(level_) + "Btn");
}

bool Autoplayer::gameplay() {
    if (levelEnded_) {
        if (shown(world_, "RatePopup")) return tap("RatePopupLaterBtn");
        if (!levelRead_) return false;
        return tap(levelComplete_ ? "LevelPopupNextBtn" : "GameOverPopupReplayBtn");
    }
    if (shown(world_, "PauseBG")) return tap("PauseBGResumeBtn");
    if (shown(world_, "InternetObject")) {
        // No advert could be shown: that jar pours dry for the rest of the level.
        if (refilling_ >= 0) advertFailed_[static_cast<std::size_t>(refilling_)] = true;
        refilling_ = -1;
        return tap("InternetOkBtn");
    }
    if (shown(world_, "VideoAdObject")) return tap(refilling_ >= 0 ? "VideoAdYesBtn" : "VideoAdNoBtn");
    if (shown(world_, "StartPopup")) {
        if (shown(world_, legend::kNewThingsButton)) return tap(legend::kNewThingsButton);
        waitingFor_ = "the level to start";
        return false;
    }
    return makeDrink();
}

bool Autoplayer::makeDrink() {
    const DrinkPlan plan = planDrink(world_, layersPoured_);
    const bool glassUp = plan.count > 0 && plan.steps[0].done;
    if (!glassUp) layersPoured_ = 0;
    // A wrong drink goes in the bin as soon as the bin opens; until then the player
    // carries on with the drink (on the first level the bin stays shut until the fruit).
    if (discardDue_) {
        if (!glassUp) {
            discardDue_ = false;
            ++tally_.discards;
        } else if (tappable(world_.find(legend::kDiscardButton))) {
            return tap(legend::kDiscardButton);
        }
    }
    // Each drink begins at its glass; that is when it may be fated to go wrong.
    if (!glassUp && !attemptDrawn_) {
        attemptDrawn_ = true;
        botchAt_ = -1;
        if (settings_.mistakes > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < settings_.mistakes)
            botchAt_ = std::uniform_int_distribution<int>(0, 3)(random_);
    } else if (glassUp) {
        attemptDrawn_ = false;
    }

    const DrinkStep* step = plan.next();
    if (!step) {
        waitingFor_ = discardDue_ ? legend::kDiscardButton : "the next customer";
        return false;
    }
    if (!tappable(world_.find(step->button))) {
        waitingFor_ = step->button;
        return false;
    }
    // A jar is refilled only once its tap is open again: a refill while the last pour
    // still drains the jar would drain away with it.
    if (step->kind == DrinkStep::Kind::Juice && botchAt_ != plan.indexOf(*step)) {
        bool waiting = false;
        if (refill(step->juice, waiting)) return true;
        if (waiting) return false;
    }
    if (botchAt_ == plan.indexOf(*step)) return botch(plan, *step);
    return tapStep(*step, step->button);
}

bool Autoplayer::tapStep(const DrinkStep& step, const char* button) {
    if (!tap(button)) return false;
    if (step.kind == DrinkStep::Kind::Juice) ++layersPoured_;
    return true;
}

// Taps a wrong button of the step's group instead of the right one, when one is open;
// otherwise the mistake moves on to the next step that has a choice.
bool Autoplayer::botch(const DrinkPlan& plan, const DrinkStep& step) {
    std::vector<const char*> wrong;
    const auto consider = [&](const char* name) {
        if (std::string_view(name) != step.button && tappable(world_.find(name))) wrong.push_back(name);
    };
    switch (step.kind) {
        case DrinkStep::Kind::Glass: for (const char* b : legend::kGlassButtons) consider(b); break;
        case DrinkStep::Kind::Juice: for (const auto& j : legend::kJuices) consider(j.button); break;
        case DrinkStep::Kind::Fruit: for (const char* b : legend::kFruitButtons) consider(b); break;
        case DrinkStep::Kind::Topping: break;
    }
    if (wrong.empty()) {
        const int nextStep = plan.indexOf(step) + 1;
        botchAt_ = nextStep < plan.count && plan.steps[static_cast<std::size_t>(nextStep)].kind != DrinkStep::Kind::Topping
                       ? nextStep
                       : -1;
        return tapStep(step, step.button);
    }
    const char* choice = wrong[std::uniform_int_distribution<std::size_t>(0, wrong.size() - 1)(random_)];
    if (!tapStep(step, choice)) return false;
    botchAt_ = -1;
    discardDue_ = true;
    ++tally_.drinksBotched;
    return true;
}

// Before pouring from a dry jar, refills it: by advert while the coins are few (the game
// offers only that then), for coins while they pay for it. A jar whose advert failed
// pours dry, which the game allows. `waiting` is set while a refill is on its way.
bool Autoplayer::refill(int juice, bool& waiting) {
    const legend::JuiceTap& tapInfo = legend::kJuices[static_cast<std::size_t>(juice)];
    const bool byAdvert = shown(world_, tapInfo.advertRefill);
    const bool byCoins = shown(world_, tapInfo.coinRefill);
    if (!byAdvert && !byCoins) {
        if (refilling_ == juice) refilling_ = -1;
        return false;
    }
    if (refilling_ == juice && now_ - lastTap_ < kRefillPatience) {
        waiting = true;
        waitingFor_ = "a refill";
        return false;
    }
    if (byAdvert && !advertFailed_[static_cast<std::size_t>(juice)]) {
        if (!tap(tapInfo.advertRefill)) return false;
        refilling_ = juice;
        ++tally_.advertRefills;
        return true;
    }
    if (byCoins && numberShown(world_, legend::kCoins).value_or(0) >= legend::kRefillPrice) {
        if (!tap(tapInfo.coinRefill)) return false;
        refilling_ = juice;
        ++tally_.coinRefills;
        return true;
    }
    return false;
}

// Open, active and on top where a finger would land: a cover, a popup's backdrop or a
// closed button takes the tap instead.
bool Autoplayer::tappable(const GameObject* o) { return o && world_.tappable(*o); }

bool Autoplayer::tap(std::string_view name) {
    GameObject* o = world_.find(name);
    if (!tappable(o)) {
        waitingFor_ = name;
        return false;
    }
    queueTap(world_, tapPoint(world_, *o));
    actAt_ = now_ + settings_.reactionSeconds;
    lastProgress_ = lastTap_ = now_;
    ++tally_.taps;
    return true;
}

}  // namespace sip
