/*
 * Shows one stored setting as a switch and turns it over on a tap. awake() resolves the setting's
 * name to its enum value and sets the picture without motion; Toggle() writes the opposite of the
 * stored value and then slides the knob. The store holds the state and the object keeps no copy,
 * so show() has to be called after each change.
 */
#include "game/menus/setting_switch.h"

#include "platform/errors.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr float kSlideSeconds = 0.18f;
}

const ComponentType& SettingSwitch::Type() {
    using S = SettingSwitch;
    static const ComponentType type = ComponentType::of<S>("SettingSwitch")
                                          .op("Toggle", &S::Toggle)
                                          .setting("setting", &S::setting)
                                          .setting("knob", &S::knob)
                                          .setting("slash", &S::slash)
                                          .setting("onLook", &S::onLook)
                                          .setting("offLook", &S::offLook)
                                          .setting("travel", &S::travel);
    return type;
}

void SettingSwitch::awake() {
    const auto named = playerSettingNamed(setting);
    // A wrong name is reported while the scene is being set up; otherwise which_ would keep its
    // initial value and the button would silently switch Sound.
    if (!named)
        throw SetupError("SettingSwitch on \"" + gameObject().name() + "\": no setting is called \"" + setting +
                         "\" (Sound, Music or ColourAid)");
    which_ = *named;
    show(settingOn(world().store(), which_), false);
}

void SettingSwitch::Toggle() {
    const bool on = !settingOn(world().store(), which_);
    setSetting(world(), which_, on);
    show(on, true);
}

void SettingSwitch::show(bool on, bool slide) {
    gameObject().sprite().sprite = on ? onLook : offLook;
    slash->sprite().color.a = on ? 0.0f : 1.0f;
    Vec3 at = knob->localPosition();
    // With a travel of 0.31 the knob goes to x = 0.31 when on and to -0.31 when off, keeping its y
    // and z.
    at.x = on ? travel : -travel;
    // A second tap can come within the 0.18 seconds of a slide. The old move is ended first, or it
    // would go on pulling the knob to the other side.
    world().tweens().kill(*knob);
    if (slide) world().tweens().moveLocal(*knob, at, kSlideSeconds).setRealTime();
    else knob->setLocalPosition(at);
}

}  // namespace sip
