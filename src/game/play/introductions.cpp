#include "game/play/introductions.h"

#include <algorithm>

#include "game/orders/unlock_schedule.h"
#include "game/play/stored_keys.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr const char* kCards = "NewThings";

std::string cardName(const std::string& code) { return "New" + code; }
}  // namespace

const ComponentType& Introductions::Type() {
    static const ComponentType type = ComponentType::of<Introductions>("Introductions")
                                          .op("GotItBtn", &Introductions::GotItBtn)
                                          .setting("cards", &Introductions::cards)
                                          .setting("clip", &Introductions::clip);
    return type;
}

void Introductions::start() {
    World& w = world();
    // The unlocks come from the highest level reached, whichever level is played.
    level_ = scheduleLevel(w.store().getInt(keys::kLevel, 0));
    // A new player starts here, at the first level, and is shown everything after it;
    // a save from before the cards has met everything up to its highest level.
    if (level_ == 1 && w.store().getInt(keys::kIntroduced, 0) < 1) w.store().setInt(keys::kIntroduced, 1);
    const int shown = w.store().getInt(keys::kIntroduced, level_);
    for (int level = std::max(shown + 1, 2); level <= level_; ++level)
        for (std::string& code : firstOrderedAt(level)) due_.push_back(std::move(code));
    for (GameObject* card : cards->children()) card->setActive(false);
    if (due_.empty()) {
        gameObject().setActive(false);
        return;
    }
    showFirst();
}

void Introductions::showFirst() {
    World& w = world();
    w.object(cardName(due_.front())).setActive(true);
    if (!clip.empty()) w.audio().play(clip, 1, false);
}

void Introductions::GotItBtn() {
    if (due_.empty()) return;
    World& w = world();
    w.object(cardName(due_.front())).setActive(false);
    due_.erase(due_.begin());
    if (!due_.empty()) {
        showFirst();
        return;
    }
    w.store().setInt(keys::kIntroduced, level_);
    gameObject().setActive(false);
}

bool introducing(World& world) { return world.object(kCards).require<Introductions>().showing(); }

}  // namespace sip
