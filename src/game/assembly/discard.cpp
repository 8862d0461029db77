// The discard: the drink goes in the bin and the same order starts again from the glass.

#include "game/assembly/guided_flow.h"
#include "game/assembly/players_glass.h"
#include "game/assembly/station_buttons.h"
#include "game/assembly/ui_contoller.h"
#include "game/play/effects.h"
#include "game/play/game_play.h"
#include "platform/world.h"

namespace sip {

void UiContoller::BaskitBtns() {
    World& w = world();
    JuiceBtnCounter = 0;
    NumberOfButton = 0;
    GamePlay::Cheking = false;
    HoldDiscardButton();
    GamePlay& play = w.object("DemoScene").require<GamePlay>();
    for (bool* flag : {&play.Match0, &play.Match1, &play.Match2, &play.Match3, &play.Match4, &play.Match5,
                       &play.Match6, &play.Match7, &play.MatchAll})
        *flag = false;

    GameObject& trash = w.object(station::kDiscardPicture);
    if (ScaleBtnEffect* pulse = trash.get<ScaleBtnEffect>()) trash.remove(*pulse);
    w.tweens().kill(trash);
    trash.setLocalScale({1, 1, 1});

    // The glass and everything in it go; the drink's slots empty with it.
    w.object("GameUI").require<UiContoller>().OrderButtonNumbers.fill("");
    emptyPlayersGlass(w);

    // The check runs again on the cleared drink: the same order is matched afresh.
    GamePlay::Cheking = true;
    LockToppingButtons();
    for (const char* name : station::kGlassButtons) w.object(name).button().interactable = true;
    for (const char* name : station::kJuiceButtons) w.object(name).button().interactable = false;
    // On the first level the hints start again with the drink: from the glass.
    if (guidedFlow(w) && w.object("OrderGenerate").require<OrderGenerate>().orders[slot::kGlass] == "Glass0")
        play.downArrow(GamePlay::kGlassHint.x, GamePlay::kGlassHint.y);
}

}  // namespace sip
