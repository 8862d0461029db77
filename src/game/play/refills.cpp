// Refilling an empty juice container: for 50 coins at once, or after a rewarded advert.

#include "game/ads/mob_ads_network.h"
#include "game/assembly/ui_contoller.h"
#include "game/play/game_play.h"
#include "game/play/juice_containers.h"
#include "platform/errors.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr int kRefillCoins = 50;
constexpr double kRefillAfterReward = 0.5;

UiContoller& station(World& w) { return w.object("GameUI").require<UiContoller>(); }

// An advert outcome arrives later; by then the scene may be gone, and with it this
// controller.
std::function<void()> onController(GameObject& controller, void (GamePlay::*action)()) {
    return [ref = ObjectRef(&controller), action] {
        if (GameObject* o = ref.get())
            if (GamePlay* play = o->get<GamePlay>()) (play->*action)();
    };
}
}  // namespace

void GamePlay::fillContainer(int container) {
    if (container < 0 || static_cast<std::size_t>(container) >= kJuiceContainers.size())
        throw SetupError("no juice container " + std::to_string(container) + "; containers are 0 to 5");
    World& w = world();
    w.object(kJuiceContainers[static_cast<std::size_t>(container)]).sprite().size = kFullContainer;
}

void GamePlay::AgainFillinBtn(int num) {
    World& w = world();
    CollectedCoinsCount -= kRefillCoins;  // the offer shows from 10 coins, so this may go below 0
    w.object("CoinP").particles().play();
    w.log().info(std::to_string(CollectedCoinsCount));
    w.object("Coins").text().text = std::to_string(CollectedCoinsCount);
    fillContainer(num);
    station(w).coinFill(num).setActive(false);
    station(w).videoFill(num).setActive(false);
}

void GamePlay::VideoAddBtn(int VidioNum) {
    VideoBtnPressNumber = VidioNum;
    VideoAdObject->setActive(true);
}

void GamePlay::YesBtn() {
    VideoAdObject->setActive(false);
    InternetObject->setActive(false);
    // Without the advert manager (the scene opened on its own) no advert can be shown:
    // the player hears so, as for any advert that fails.
    MobAdsNetwork* ads = MobAdsNetwork::instance;
    if (!ads) {
        OnFailed();
        return;
    }
    ads->ShowRewardedAd(onController(gameObject(), &GamePlay::OnSuccess), onController(gameObject(), &GamePlay::OnFailed));
}

void GamePlay::NoBtn() { VideoAdObject->setActive(false); }

void GamePlay::OnSuccess() { invoke("JuiceF", kRefillAfterReward); }

void GamePlay::OnFailed() {
    InternetObject->setActive(true);
    VideoAdObject->setActive(false);
}

void GamePlay::OkBtn() {
    VideoAdObject->setActive(false);
    InternetObject->setActive(false);
}

void GamePlay::JuiceF() {
    World& w = world();
    w.log().info(std::to_string(VideoBtnPressNumber));
    fillContainer(VideoBtnPressNumber);
    InternetObject->setActive(false);
    VideoAdObject->setActive(false);
    w.log().info(std::to_string(VideoBtnPressNumber));
    station(w).coinFill(VideoBtnPressNumber).setActive(false);
    station(w).videoFill(VideoBtnPressNumber).setActive(false);
}

}  // namespace sip
