#include "game/menus/selection_scene.h"

namespace sip {

const ComponentType& SelectionScene::Type() {
    static const ComponentType type = ComponentType::of<SelectionScene>("SelectionScene")
                                          .setting("LoadingBars", &SelectionScene::LoadingBars)
                                          .state("LevelBackStop", &SelectionScene::LevelBackStop)
                                          .classWide("MyBtnNumber", &SelectionScene::MyBtnNumber)
                                          .classWide("TimeNumber", &SelectionScene::TimeNumber)
                                          .resetWith(&SelectionScene::resetClassWide);
    return type;
}

void SelectionScene::resetClassWide() {
    MyBtnNumber = 0;
    TimeNumber = 0;
}

const ComponentType& BtnLevel::Type() {
    static const ComponentType type = ComponentType::of<BtnLevel>("BtnLevel")
                                          .setting("unlockMeAt", &BtnLevel::unlockMeAt)
                                          .classWide("TotalCoins", &BtnLevel::TotalCoins)
                                          .resetWith(&BtnLevel::resetClassWide);
    return type;
}

void BtnLevel::resetClassWide() { TotalCoins = 0; }

}  // namespace sip
