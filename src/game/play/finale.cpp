/*
 * Decides whether the closing popup is due, fills it in and leads on from it. A caller asks due()
 * first, then calls show() with the scene the player was heading for; show() keeps that name until
 * GoOnBtn() routes there through the loading scene.
 */
#include "game/play/finale.h"

#include "game/menus/loading_scene.h"
#include "game/play/level_stars.h"
#include "game/play/level_table.h"
#include "game/play/stored_keys.h"
#include "platform/world.h"

namespace sip {

const ComponentType& Finale::Type() {
    static const ComponentType type = ComponentType::of<Finale>("Finale")
                                          .setting("stars", &Finale::stars)
                                          .setting("line", &Finale::line)
                                          .setting("replayLine", &Finale::replayLine)
                                          .setting("allStarsLine", &Finale::allStarsLine)
                                          .setting("confetti", &Finale::confetti)
                                          .setting("goOnLabel", &Finale::goOnLabel)
                                          .setting("toSelection", &Finale::toSelection)
                                          .setting("toMainMenu", &Finale::toMainMenu)
                                          .setting("toLevel", &Finale::toLevel)
                                          .op("GoOnBtn", &Finale::GoOnBtn);
    return type;
}

bool Finale::due(World& world, int levelCompleted) {
    // A missing key reads as 0, which counts as not yet shown.
    return levelCompleted == kLastLevel && world.store().getInt(keys::kFinale, 0) == 0;
}

void Finale::show(const std::string& scene) {
    World& w = world();
    goesTo_ = scene;
    // Any name other than the two tested gets the selection label, while GoOnBtn() still goes to
    // the name as given.
    goOnLabel->text().text = scene == "MainMenu" ? toMainMenu : scene == "DemoScene" ? toLevel : toSelection;
    const int total = totalStars(w.store());
    stars->text().text = std::to_string(total) + " / " + std::to_string(mostStarsInAll());
    // With 47 of 60 stars the replay line shows; only the full 60 brings the other.
    line->text().text = total < mostStarsInAll() ? replayLine : allStarsLine;
    gameObject().setActive(true);
    confetti->particles().play();
    // Stored on showing rather than on the button press, so due() is false from here on even if
    // the player quits with the popup open.
    w.store().setInt(keys::kFinale, 1);
}

void Finale::GoOnBtn() { routeThroughLoading(world(), goesTo_); }

}  // namespace sip
