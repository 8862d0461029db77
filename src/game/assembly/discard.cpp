// The discard: the drink goes in the bin and the same order starts again from the glass.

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

    const auto hide = [&w](const std::string& name) { w.object(name).sprite().color = Color::white(0); };
    hide("MainGlass");
    hide("MGlassF1");
    w.object("GameUI").require<UiContoller>().OrderButtonNumbers.fill("");
    for (const char* layer : {"MainGlassLiquid0", "MainGlassLiquid1"}) w.object(layer).sprite().size = Vec2{0.71f, 0};
    hide("MainFruit");
    hide("MainCream");
    for (int i = 1; i <= 8; ++i) hide("MCandy" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) {
        hide("MainIce" + std::to_string(i));
        hide("MFIce" + std::to_string(i));
    }
    hide("SpriralStraw");
    hide("MainStraw");

    // The check sees the cleared drink from its next frame on: the match starts afresh.
    GamePlay::Cheking = true;
    LockToppingButtons();
    for (const char* name : station::kGlassButtons) w.object(name).button().interactable = true;
    for (const char* name : station::kJuiceButtons) w.object(name).button().interactable = false;
}

}  // namespace sip
