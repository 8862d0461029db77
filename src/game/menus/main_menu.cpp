#include "game/menus/main_menu.h"

namespace sip {

const ComponentType& MainMenu::Type() {
    static const ComponentType type = ComponentType::of<MainMenu>("MainMenu")
                                          .setting("PrivacyPolicyPanal", &MainMenu::PrivacyPolicyPanal)
                                          .classWide("ExitIsOk", &MainMenu::ExitIsOk)
                                          .resetWith(&MainMenu::resetClassWide);
    return type;
}

void MainMenu::resetClassWide() { ExitIsOk = false; }

}  // namespace sip
