/*
 * Clears the glass by making sprites transparent and giving the liquid layers zero height; no
 * object is removed, so the next drink shows the same ones again.
 */
#include "game/assembly/players_glass.h"

namespace sip {

void emptyPlayersGlass(World& w) {
    // The width need not fit the glass, since GlassBtns sets both layer sizes for the next one.
    for (const char* layer : {"MainGlassLiquid0", "MainGlassLiquid1"}) w.object(layer).sprite().size = Vec2{0.71f, 0};
    const auto hide = [&w](const std::string& name) { w.object(name).sprite().color = Color::white(0); };
    hide("MainFruit");
    hide("MainCream");
    for (int i = 1; i <= 8; ++i) hide("MCandy" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) {
        hide("MainIce" + std::to_string(i));
        hide("MFIce" + std::to_string(i));
    }
    hide("SpriralStraw");
    hide("MainStraw");
    hide("MainGlass");
    hide("MGlassF1");
    for (int slot = 0; slot < 8; ++slot) hide("WrongMark" + std::to_string(slot));
}

}  // namespace sip
