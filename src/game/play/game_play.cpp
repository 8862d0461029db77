#include "game/play/game_play.h"

namespace sip {

const ComponentType& GamePlay::Type() {
    static const ComponentType type =
        ComponentType::of<GamePlay>("GamePlay")
            .setting("RatePopup", &GamePlay::RatePopup)
            .setting("StartPopup", &GamePlay::StartPopup)
            .setting("LevelPopup", &GamePlay::LevelPopup)
            .setting("GameOverPopup", &GamePlay::GameOverPopup)
            .setting("VideoAdObject", &GamePlay::VideoAdObject)
            .setting("InternetObject", &GamePlay::InternetObject)
            .setting("PauseBG", &GamePlay::PauseBG)
            .setting("Mango", &GamePlay::Mango)
            .setting("Carrot", &GamePlay::Carrot)
            .setting("Orange", &GamePlay::Orange)
            .setting("Strawberry", &GamePlay::Strawberry)
            .setting("Coffee", &GamePlay::Coffee)
            .setting("Milk", &GamePlay::Milk)
            .state("AgainGlass", &GamePlay::AgainGlass)
            .state("Match0", &GamePlay::Match0)
            .state("Match1", &GamePlay::Match1)
            .state("Match2", &GamePlay::Match2)
            .state("Match3", &GamePlay::Match3)
            .state("Match4", &GamePlay::Match4)
            .state("Match5", &GamePlay::Match5)
            .state("Match6", &GamePlay::Match6)
            .state("Match7", &GamePlay::Match7)
            .state("MatchAll", &GamePlay::MatchAll)
            .state("timerS", &GamePlay::timerS)
            .state("forRateus", &GamePlay::forRateus)
            .classWide("Cheking", &GamePlay::Cheking)
            .classWide("CollectedCoinsCount", &GamePlay::CollectedCoinsCount)
            .classWide("PerOrderCoins", &GamePlay::PerOrderCoins)
            .classWide("VideoBtnPressNumber", &GamePlay::VideoBtnPressNumber)
            .resetWith(&GamePlay::resetClassWide);
    return type;
}

void GamePlay::resetClassWide() {
    Cheking = false;
    CollectedCoinsCount = 0;
    PerOrderCoins = 0;
    VideoBtnPressNumber = 0;
}

}  // namespace sip
