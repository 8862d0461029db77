// Refilling a juice container after a rewarded advert: the offer, the advert's outcomes,
// and the scene opened on its own, with no advert manager.

#include "adsim/ad_simulator.h"
#include "game/ads/mob_ads_network.h"
#include "station_fixture.h"

namespace sip::testing {
namespace {

class AdvertRefill : public StationTest {
protected:
    // The main menu's advert manager, ready with a rewarded advert, then the level.
    void openWithAdverts() {
        open({.level = 20, .activeLevel = 20});
        world().openSceneNow("MainMenu");
        ASSERT_TRUE(MobAdsNetwork::instance);
        if (!MobAdsNetwork::instance->initializedCalled) MobAdsNetwork::instance->InitializeAds();
        run(1);
        world().openSceneNow("DemoScene");
        run(2.55);
    }
    // Container 2 is empty with no coins: the advert offer shows; the player takes it.
    void askForTheAdvert() {
        obj("Orange").sprite().size = Vec2{1.02f, 0};
        frame();
        ASSERT_TRUE(active("VideoFill2"));
        tapAt("VideoFill2");
        ASSERT_TRUE(active("VideoAdObject"));
        EXPECT_EQ(GamePlay::VideoBtnPressNumber, 2);
        tapAt("VideoAdYesBtn");
        EXPECT_FALSE(active("VideoAdObject"));
    }
    bool orangeFull() { return obj("Orange").sprite().size == Vec2{1.02f, 1.471087f}; }
    AdSimulator& ads() { return session->ads(); }
};

TEST_F(AdvertRefill, NoThanksClosesTheOffer) {
    openLevel();
    obj("Orange").sprite().size = Vec2{1.02f, 0};
    frame();
    tapAt("VideoFill2");
    tapAt("VideoAdNoBtn");
    EXPECT_FALSE(active("VideoAdObject"));
    EXPECT_FALSE(orangeFull());
}

TEST_F(AdvertRefill, AWatchedAdvertFillsTheContainerHalfASecondAfterTheReward) {
    openWithAdverts();
    askForTheAdvert();
    ASSERT_EQ(ads().fullScreenKind(), AdKind::Rewarded);
    const std::size_t before = log.lines.size();
    ads().watch();
    frame();  // the reward arrives
    EXPECT_FALSE(orangeFull());
    run(0.45);
    EXPECT_FALSE(orangeFull());
    run(0.05);
    EXPECT_TRUE(orangeFull());
    const std::vector<std::string> lines = linesSince(before);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2"), 2);  // the container, before and after the refill
    EXPECT_FALSE(active("VideoFill2"));
    EXPECT_FALSE(active("CoinFill2"));
    EXPECT_FALSE(active("InternetObject"));
    frame();
    EXPECT_FALSE(active("VideoFill2"));
}

TEST_F(AdvertRefill, AnAdvertThatCannotBeShownSaysSoAndOkClosesBothPopups) {
    openWithAdverts();
    ads().failNextShow("Internal error");
    askForTheAdvert();
    frame();  // the failure comes as an event
    EXPECT_TRUE(active("InternetObject"));
    EXPECT_FALSE(active("VideoAdObject"));
    tapAt("InternetOkBtn");
    EXPECT_FALSE(active("InternetObject"));
    EXPECT_FALSE(active("VideoAdObject"));
    run(1);
    EXPECT_FALSE(orangeFull());
    EXPECT_TRUE(active("VideoFill2"));  // still offered
}

TEST_F(AdvertRefill, AnAdvertClosedEarlyPaysNothingAndShowsNothing) {
    openWithAdverts();
    askForTheAdvert();
    run(2);
    ads().close();
    run(1);
    EXPECT_FALSE(orangeFull());
    EXPECT_FALSE(active("InternetObject"));
    EXPECT_FALSE(active("VideoAdObject"));
}

TEST_F(AdvertRefill, WithoutTheAdvertManagerThePlayerHearsThatNoAdvertCameUp) {
    openLevel();  // the scene on its own: no manager
    ASSERT_FALSE(MobAdsNetwork::instance);
    askForTheAdvert();
    EXPECT_TRUE(active("InternetObject"));
    run(1);
    EXPECT_FALSE(orangeFull());
}

TEST_F(AdvertRefill, ARewardAfterTheSceneHasGoneReachesNothing) {
    openWithAdverts();
    askForTheAdvert();
    world().openSceneNow("MainMenu");  // the advert's scene is gone when it pays
    ads().watch();
    run(1);
    EXPECT_FALSE(world().find("Orange"));
}

}  // namespace
}  // namespace sip::testing
