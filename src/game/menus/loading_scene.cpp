#include "game/menus/loading_scene.h"

#include "platform/world.h"

namespace sip {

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

void routeThroughLoading(World& world, const std::string& target) {
    LoadingScene::PreviousScene = world.sceneName();
    LoadingScene::SceneName = target;
    world.openScene("LoadingScene");
}

}  // namespace sip
