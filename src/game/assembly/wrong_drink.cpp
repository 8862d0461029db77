#include "game/assembly/wrong_drink.h"

#include "game/assembly/station_buttons.h"
#include "game/assembly/ui_contoller.h"
#include "game/play/game_play.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr float kPulseSeconds = 0.3f;  // each way: twice as quick as the bin's own pulse
constexpr float kPulseScale = 1.35f;
constexpr float kHintPopSeconds = 0.4f;
}  // namespace

const ComponentType& WrongDrink::Type() {
    static const ComponentType type = ComponentType::of<WrongDrink>("WrongDrink")
                                          .setting("glow", &WrongDrink::glow)
                                          .setting("hint", &WrongDrink::hint)
                                          .state("showing", &WrongDrink::showing_);
    return type;
}

void WrongDrink::awake() {
    glow->setActive(false);
    hint->setActive(false);
}

void WrongDrink::update() {
    const bool now = drinkDoneButWrong();
    if (now != showing_) show(now);
}

// Every part the order asks for is in, the order check runs and has not found the drink
// complete, and the bin is open to take it.
bool WrongDrink::drinkDoneButWrong() {
    World& w = world();
    if (!GamePlay::Cheking || !w.object(station::kDiscardButton).button().interactable) return false;
    GamePlay& play = w.object("DemoScene").require<GamePlay>();
    if (play.MatchAll) return false;
    const DrinkRecord& order = w.object("OrderGenerate").require<OrderGenerate>().orders;
    const DrinkRecord& drink = w.object("GameUI").require<UiContoller>().OrderButtonNumbers;
    bool allMatched = true;
    for (int slot = 0; slot < static_cast<int>(order.size()); ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        if (!order[s].empty() && drink[s].empty()) return false;  // still being made
        allMatched = allMatched && play.slotMatched(slot);
    }
    return !allMatched;
}

void WrongDrink::show(bool shown) {
    World& w = world();
    showing_ = shown;
    glow->setActive(shown);
    hint->setActive(shown);
    w.tweens().kill(*glow);
    w.tweens().kill(*hint);
    glow->setLocalScale({1, 1, 1});
    hint->setLocalScale({1, 1, 1});
    if (!shown) return;
    w.tweens().scale(*glow, {kPulseScale, kPulseScale, 1}, kPulseSeconds).setEase(Ease::OutSine).setEndlessYoyo();
    hint->setLocalScale({0.4f, 0.4f, 1});
    w.tweens().scale(*hint, {1, 1, 1}, kHintPopSeconds).setElastic(1.1f, 0.3f);
}

}  // namespace sip
