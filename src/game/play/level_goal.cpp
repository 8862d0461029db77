/*
 * Polls the shared coin count and target on every update and rewrites the texts, the target's
 * colour and the badge's alpha from them. awake() has to run first, because it saves the colour
 * restored whenever the coins fall short.
 */
#include "game/play/level_goal.h"

#include <string>

#include "game/menus/selection_scene.h"
#include "game/play/game_play.h"
#include "game/play/level_table.h"
#include "platform/world.h"

namespace sip {

const ComponentType& LevelGoal::Type() {
    using G = LevelGoal;
    static const ComponentType type = ComponentType::of<G>("LevelGoal")
                                          .setting("target", &G::target)
                                          .setting("level", &G::level)
                                          .setting("reached", &G::reached)
                                          .setting("reachedColour", &G::reachedColour);
    return type;
}

void LevelGoal::awake() {
    colour_ = target->text().color;
    reached->sprite().color.a = 0;
}

void LevelGoal::update() {
    const int goal = BtnLevel::TotalCoins;
    target->text().text = "/ " + std::to_string(goal);
    const int number = world().store().getInt("ActiveLevel", 0);
    // A level the table has no row for shows no number.
    level->text().text = levelRow(number) ? "Level " + std::to_string(number) : "";
    // A goal of 0 never counts as reached, although 0 coins would pass the comparison.
    const bool now = goal > 0 && GamePlay::CollectedCoinsCount >= goal;
    target->text().color = now ? reachedColour : colour_;
    reached->sprite().color.a = now ? 1.0f : 0.0f;
    // Only the step from short to reached starts the pop, or the scale would restart at 0.2 on
    // every update.
    if (now && !wasReached_) {
        reached->setLocalScale({0.2f, 0.2f, 1});
        world().tweens().scale(*reached, {1, 1, 1}, 0.6f).setElastic(1.2f, 0.25f);
    }
    wasReached_ = now;
}

}  // namespace sip
