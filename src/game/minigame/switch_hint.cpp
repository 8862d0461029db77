#include "game/minigame/switch_hint.h"

#include <algorithm>

#include "game/minigame/buttons.h"
#include "game/minigame/drag.h"
#include "platform/errors.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr double kHintSeconds = 2.5;
constexpr float kPulseSeconds = 0.4f;
constexpr float kPulseScale = 1.06f;
}  // namespace

const ComponentType& SwitchHint::Type() {
    using S = SwitchHint;
    static const ComponentType type = ComponentType::of<S>("SwitchHint")
                                          .setting("bowl", &S::bowl)
                                          .setting("place", &S::place)
                                          .setting("hint", &S::hint)
                                          .setting("message", &S::message)
                                          .setting("waitMessage", &S::waitMessage);
    return type;
}

void SwitchHint::awake() {
    const std::string where = "SwitchHint on \"" + gameObject().name() + "\": ";
    if (!dropRectangle(bowl->name()))
        throw SetupError(where + "\"" + bowl->name() + "\" is not a bowl that is dropped on a machine");
    // The drop rectangle is in the bowl's parent's space, and so is the place lit for it.
    if (place->parent() != bowl->parent())
        throw SetupError(where + "\"" + place->name() + "\" must lie beside \"" + bowl->name() + "\"");
    place->sprite().color.a = 0;
}

void SwitchHint::start() { hint->require<HintLine>(); }

void SwitchHint::update() {
    if (litLeft_ <= 0) return;
    litLeft_ -= world().time().deltaTime;
    if (litLeft_ > 0) return;
    world().tweens().kill(*place);
    place->setLocalScale({1, 1, 1});
    place->sprite().color.a = 0;
}

double SwitchHint::changesIn() const {
    return litLeft_ > 0 ? world().realSecondsFor(litLeft_) : kNothingDue;
}

// Buttons, added after this component when the switch is armed, hears the tap after it.
void SwitchHint::onTap() {
    if (gameObject().get<Buttons>()) return;
    // A dropped bowl has lost its hit area: it is on the machine, pouring.
    const bool pouring = !bowl->hasCollider();
    hint->require<HintLine>().show(pouring ? waitMessage : message);
    if (!pouring) lightPlace();
}

void SwitchHint::lightPlace() {
    const Rect r = *dropRectangle(bowl->name());
    GameObject& p = *place;
    p.setLocalPosition({(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2, 0});
    p.sprite().size = Vec2{r.max.x - r.min.x, r.max.y - r.min.y};
    p.sprite().color.a = 1;
    world().tweens().kill(p);
    p.setLocalScale({1, 1, 1});
    world().tweens().scale(p, {kPulseScale, kPulseScale, 1}, kPulseSeconds).setEase(Ease::OutSine).setEndlessYoyo();
    litLeft_ = kHintSeconds;
}

const ComponentType& HintLine::Type() {
    static const ComponentType type = ComponentType::of<HintLine>("HintLine").setting("text", &HintLine::text);
    return type;
}

void HintLine::awake() {
    text->text();  // a set-up error now rather than at the first hint
    gameObject().setActive(false);
}

void HintLine::update() {
    left_ -= world().time().deltaTime;
    if (left_ <= 0) gameObject().setActive(false);
}

double HintLine::changesIn() const { return world().realSecondsFor(left_); }

void HintLine::show(const std::string& line) {
    text->text().text = line;
    gameObject().setActive(true);
    left_ = kHintSeconds;
}

}  // namespace sip
