/*
 * Gives the engine its list of the game's component types, the settings step for a new world and
 * the scene names. Each class describes itself in its own Type(), and registerGame gathers these
 * descriptions in one registry. GameManager's counter is the exception: its description is put
 * together here from an accessor and a reset function.
 */
#include "game/game.h"

#include "game/ads/mob_ads_network.h"
#include "game/ads/open_app_demo_script.h"
#include "game/ads/rewarded_video.h"
#include "game/ads/video_button.h"
#include "game/assembly/ui_contoller.h"
#include "game/assembly/wrong_drink.h"
#include "game/menus/away_button.h"
#include "game/menus/back_key_button.h"
#include "game/menus/bar_fill.h"
#include "game/menus/bg_sound_controller.h"
#include "game/menus/click_sound.h"
#include "game/menus/concent_and_policy.h"
#include "game/menus/exit_pop_up.h"
#include "game/menus/fill_screen.h"
#include "game/menus/game_manager.h"
#include "game/menus/loading_scene.h"
#include "game/menus/main_menu.h"
#include "game/menus/player_settings.h"
#include "game/menus/screen_edge.h"
#include "game/menus/selection_scene.h"
#include "game/menus/selection_stars.h"
#include "game/menus/setting_switch.h"
#include "game/menus/show_sound.h"
#include "game/menus/switch_scene.h"
#include "game/minigame/buttons.h"
#include "game/minigame/drag.h"
#include "game/minigame/shop.h"
#include "game/minigame/switch_hint.h"
#include "game/orders/lock_ribbon.h"
#include "game/orders/order_generate.h"
#include "game/play/effects.h"
#include "game/play/finale.h"
#include "game/play/game_play.h"
#include "game/play/introductions.h"
#include "game/play/juice_filling_anim.h"
#include "game/play/juice_mark.h"
#include "game/play/level_goal.h"
#include "game/play/stars_earned.h"

namespace sip {

namespace {
// The counter lives inside the GameManager instance, so a function finds its address when asked,
// where UiContoller can simply pass the address of a static member.
int* addcount() { return &GameManager::Instance().addcount; }

// Describes a value and its reset but no component class, under the name GameManager. The static
// is built on the first call, and later calls return the same description.
const ComponentType& gameManagerValues() {
    static const ComponentType type =
        ComponentType::values("GameManager").classWide("addcount", &addcount).resetWith(&GameManager::reset);
    return type;
}
}  // namespace

// The list is written out by hand: a new component class needs its own line here as well as its
// Type().
void registerGame(ComponentRegistry& registry) {
    // Level play
    registry.add(GamePlay::Type());
    registry.add(JuiceFillingAnim::Type());
    registry.add(DownArrowEffect::Type());
    registry.add(LeftArrowEffect::Type());
    registry.add(ScaleBtnEffect::Type());
    registry.add(LevelGoal::Type());
    registry.add(JuiceMark::Type());
    registry.add(StarsEarned::Type());
    registry.add(Introductions::Type());
    registry.add(Finale::Type());
    // Customer orders
    registry.add(OrderGenerate::Type());
    registry.add(LockRibbon::Type());
    // Drink assembly
    registry.add(UiContoller::Type());
    // While a level runs it looks up GamePlay, OrderGenerate and UiContoller on their objects and
    // requires each of them, so it depends on those three entries above.
    registry.add(WrongDrink::Type());
    // Scene flow and menus
    registry.add(LoadingScene::Type());
    registry.add(MainMenu::Type());
    registry.add(ConcentAndPolicy::Type());
    registry.add(ExitPopUp::Type());
    registry.add(BgSoundController::Type());
    registry.add(SelectionScene::Type());
    registry.add(BtnLevel::Type());
    registry.add(BestStars::Type());
    registry.add(StarsTotal::Type());
    registry.add(SwitchScene::Type());
    // Not a component's Type() like its neighbours, but the description built above for the
    // GameManager counter.
    registry.add(gameManagerValues());
    registry.add(ClickSound::Type());
    registry.add(BarFill::Type());
    registry.add(ShowSound::Type());
    registry.add(BackKeyButton::Type());
    // Like BackKeyButton, it taps the button of the object it sits on, one on losing the focus,
    // the other on the back key.
    registry.add(AwayButton::Type());
    registry.add(SettingSwitch::Type());
    registry.add(ScreenEdge::Type());
    registry.add(FillScreen::Type());
    // Ice-crushing and blender mini-game
    registry.add(Shop::Type());
    registry.add(Drag::Type());
    registry.add(Buttons::Type());
    registry.add(SwitchHint::Type());
    registry.add(HintLine::Type());
    // Advertising
    registry.add(MobAdsNetwork::Type());
    registry.add(OpenAppDemoScript::Type());
    registry.add(RewardedVideo::Type());
    registry.add(VideoButton::Type());
}

void prepareWorld(World& world) { applyStoredSettings(world); }

// The position is the build number, counted from 0: MainMenu is 0, DemoScene 2 and ShopScene 4. A
// scene put in the middle would shift the numbers after it, and another one in front would become
// the opening scene.
const std::vector<std::string>& buildScenes() {
    static const std::vector<std::string> scenes = {"MainMenu", "Selection", "DemoScene", "LoadingScene",
                                                    "ShopScene"};
    return scenes;
}

}  // namespace sip
