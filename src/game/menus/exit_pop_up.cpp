/*
 * Swaps the exit popup with the main page's controls. update() looks at the back key every frame
 * and opens the popup, and from then on the two buttons decide: yes quits the application, no
 * hides the popup and shows the controls again. Whether the popup is open is kept nowhere but in
 * the active flag of ExitPopBg, so code that shows or hides that object also changes what the back
 * key does.
 */
#include "game/menus/exit_pop_up.h"

#include "game/menus/main_menu.h"
#include "platform/world.h"

namespace sip {

const ComponentType& ExitPopUp::Type() {
    using E = ExitPopUp;
    static const ComponentType type = ComponentType::of<E>("ExitPopUp")
                                          .op("YesButton", &E::YesButton)
                                          .op("NoButton", &E::NoButton)
                                          .setting("ExitPopBg", &E::ExitPopBg)
                                          .setting("blackTexture", &E::blackTexture)
                                          .setting("playOfMainPage", &E::playOfMainPage)
                                          .setting("PrivacyOfMainPage", &E::PrivacyOfMainPage)
                                          .setting("buttonAudioSource", &E::buttonAudioSource)
                                          .setting("buttonClickSound", &E::buttonClickSound);
    return type;
}

// Both parts are hidden here in case the scene has them active: update() would take an active
// ExitPopBg for an open popup and ignore the back key.
void ExitPopUp::start() {
    ExitPopBg->setActive(false);
    blackTexture->setActive(false);
}

// Holding the key keeps the popup open: it opens only while it is not shown.
void ExitPopUp::update() {
    if (!MainMenu::ExitIsOk || !world().input().backKey() || ExitPopBg->activeSelf()) return;
    world().log().info("Exit Button Pressed");
    ExitPopBg->setActive(true);
    blackTexture->setActive(true);
    showMainPage(false);
}

void ExitPopUp::YesButton() {
    click();
    world().app().quit();
}

void ExitPopUp::NoButton() {
    click();
    ExitPopBg->setActive(false);
    blackTexture->setActive(false);
    showMainPage(true);
}

void ExitPopUp::click() { buttonAudioSource->audio().playOneShot(buttonClickSound); }

// The two references are tested separately, so a scene may give both, one or neither. The popup's
// own two objects are used without such a test and have to be set.
void ExitPopUp::showMainPage(bool shown) {
    if (playOfMainPage) playOfMainPage->setActive(shown);
    if (PrivacyOfMainPage) PrivacyOfMainPage->setActive(shown);
}

}  // namespace sip
