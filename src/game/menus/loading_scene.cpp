/*
 * Runs the loading screen as a chain of tween callbacks. start() picks the caption and begins the
 * first bar move; the end of that move begins the second, and the end of the second opens
 * target(). The route travels in SceneName and PreviousScene, which are static because they have
 * to outlive the scene that set them. routeThroughLoading() fills both, and other code should
 * change scene through it.
 */
#include "game/menus/loading_scene.h"

#include <algorithm>

#include "game/ads/mob_ads_network.h"
#include "game/game.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr float kBarY = 0.0283224f;
constexpr float kBarHalfWay = -3.11f;
constexpr float kMoveSeconds = 1.0f;

// PreviousScene is empty when the loading screen was opened without routing; that counts as not
// coming from the main menu.
bool fromMainMenu() { return LoadingScene::PreviousScene == "MainMenu"; }
}  // namespace

const ComponentType& LoadingScene::Type() {
    static const ComponentType type = ComponentType::of<LoadingScene>("LoadingScene")
                                          .setting("Bar", &LoadingScene::Bar)
                                          .setting("loadingAd", &LoadingScene::loadingAd)
                                          .setting("loading", &LoadingScene::loading)
                                          .classWide("SceneName", &LoadingScene::SceneName)
                                          .classWide("PreviousScene", &LoadingScene::PreviousScene)
                                          .resetWith(&LoadingScene::resetClassWide);
    return type;
}

void LoadingScene::resetClassWide() {
    SceneName.clear();
    PreviousScene.clear();
}

std::string LoadingScene::target() {
    const auto& scenes = buildScenes();
    // An empty or misspelt SceneName is not found in the list, so the build's first scene is
    // returned. The list must hold at least one scene, as front() has no meaning on an empty one.
    const bool known = std::find(scenes.begin(), scenes.end(), SceneName) != scenes.end();
    if (known && SceneName != "LoadingScene") return SceneName;
    return scenes.front();
}

void LoadingScene::start() {
    World& w = world();
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->ShowBanner();
    w.camera().aspect = 1.7708334f;
    loading->setActive(false);
    loadingAd->setActive(false);
    // Only the caption looks at the connection; the advert manager makes its own checks.
    const bool advertExpected = w.app().internetReachable() && !fromMainMenu();
    loadingAd->setActive(advertExpected);
    // Exactly one caption is left showing: with a connection and coming from "Selection" it is
    // loadingAd, while offline or coming from "MainMenu" it is loading.
    loading->setActive(!advertExpected);
    // The bar goes from where the scene puts it to x = -3.11 in one second, and onFirstMoveDone()
    // takes it on to 0 in another.
    w.tweens().moveLocal(*Bar, {kBarHalfWay, kBarY, 0}, kMoveSeconds).setEase(Ease::Linear).onComplete([this] {
        onFirstMoveDone();
    });
}

// The bar goes on at once: the interstitial, if one shows, does not hold it back.
void LoadingScene::onFirstMoveDone() {
    if (!fromMainMenu()) {
        if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->ShowInterstitial();
    }
    world().tweens().moveLocal(*Bar, {0, kBarY, 0}, kMoveSeconds).setEase(Ease::Linear).onComplete([this] {
        onSecondMoveDone();
    });
}

void LoadingScene::onSecondMoveDone() {
    // Takes down the banner that start() asked for, before the next scene opens and makes its own
    // choice.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
    world().openScene(target());
}

void routeThroughLoading(World& world, const std::string& target) {
    // Both names are set before the scene is opened, because start() already reads PreviousScene
    // to choose the caption.
    LoadingScene::PreviousScene = world.sceneName();
    LoadingScene::SceneName = target;
    world.openScene("LoadingScene");
}

}  // namespace sip
