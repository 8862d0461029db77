/*
 * Fills a lock ribbon's label with the level that removes its parent cover, and shows the ribbon
 * only while the level reached is lower: a ribbon for 5 shows at level 4 and hides at 5.
 */
#include "game/orders/lock_ribbon.h"

#include <string>

#include "game/orders/unlock_schedule.h"
#include "game/play/stored_keys.h"
#include "platform/errors.h"
#include "platform/world.h"

namespace sip {

const ComponentType& LockRibbon::Type() {
    static const ComponentType type = ComponentType::of<LockRibbon>("LockRibbon").setting("label", &LockRibbon::label);
    return type;
}

void LockRibbon::start() {
    World& w = world();
    const GameObject* cover = gameObject().parent();
    // Zero stands both for a missing parent and for a parent no level removes, so one check
    // catches the two.
    const int opensAt = cover ? levelRemoving(cover->name()) : 0;
    if (opensAt == 0)
        throw SetupError("LockRibbon on \"" + gameObject().name() + "\": its parent is no lock cover a level removes");
    label->text().text = "Lv " + std::to_string(opensAt);
    // The orders take their unlocks from the highest level reached (0 for a new player).
    gameObject().setActive(opensAt > scheduleLevel(w.store().getInt(keys::kLevel, 0)));
}

}  // namespace sip
