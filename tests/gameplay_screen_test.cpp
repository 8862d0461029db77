// The buttons of the screen and its popups, the hint arrow, the effects and the
// station as the scene starts.

#include <unistd.h>

#include <fstream>

#include "game/menus/loading_scene.h"
#include "game/menus/selection_scene.h"
#include "game/play/effects.h"
#include "gameplay_fixture.h"

namespace sip::testing {
namespace {

// The gameplay scene next to a stand-in loading screen, so that the routing buttons
// really leave the scene.
class WithLoadingScreen : public GameplayTest {
protected:
    // Builds an assets folder of its own with the real gameplay scene and sprites. The process id
    // in its name keeps test processes that run at the same time apart.
    void SetUp() override {
        namespace fs = std::filesystem;
        assets_ = fs::temp_directory_path() / ("sipshop-routing-" + std::to_string(::getpid()));
        fs::create_directories(assets_ / "scenes");
        fs::copy_file(fs::path(SIPSHOP_SOURCE_ASSETS) / "scenes/DemoScene.json", assets_ / "scenes/DemoScene.json");
        // The scene holds a single plain object, so nothing in it moves on to the target and the
        // tests can read where the button wanted to go.
        std::ofstream(assets_ / "scenes/LoadingScene.json") << R"({"objects": [{"name": "StandIn"}]})";
        // A copy, not a link: the game reads no sprite from outside its assets folder.
        fs::copy(fs::path(SIPSHOP_SOURCE_ASSETS) / "sprites", assets_ / "sprites", fs::copy_options::recursive);
    }
    void TearDown() override {
        // The session was opened on this folder, so it is ended before the folder is deleted.
        session.reset();
        std::filesystem::remove_all(assets_);
    }
    std::filesystem::path assets_;
};

// A button, the popup it sits on, the scene it asks for and the time scale expected after the tap,
// which starts from 0.
struct RouteCase {
    const char* button;
    const char* popup;
    const char* target;
    float timeScaleAfter;
};

void PrintTo(const RouteCase& c, std::ostream* out) { *out << c.button; }

class Routing : public WithLoadingScreen, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, EachPopupButtonLeavesThroughTheLoadingScreen) {
    const RouteCase& c = GetParam();
    open({.level = 3, .activeLevel = 3}, 1, assets_);
    run(2.1);
    // Shows the popup directly, so the level needn't be won or lost first.
    obj(c.popup).setActive(true);
    // Starting from 0 separates the buttons that set the time running again from
    // LevelPopupNextBtn, which leaves the scale alone.
    world().time().timeScale = 0;  // as the pause overlay leaves it
    tapAt(c.button);
    EXPECT_EQ(world().sceneName(), "LoadingScene");
    EXPECT_EQ(LoadingScene::PreviousScene, "DemoScene");
    EXPECT_EQ(LoadingScene::SceneName, c.target);
    EXPECT_EQ(world().time().timeScale, c.timeScaleAfter);
    // No route changes the active level, not even the one behind the next button.
    EXPECT_EQ(storedInt("ActiveLevel"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Routing,
    ::testing::Values(RouteCase{"PauseBGHomeBtn", "PauseBG", "MainMenu", 1},
                      RouteCase{"PauseBGSelectionBtn", "PauseBG", "Selection", 1},
                      RouteCase{"LevelPopupHomeBtn", "LevelPopup", "MainMenu", 1},
                      RouteCase{"LevelPopupReplayBtn", "LevelPopup", "DemoScene", 1},
                      RouteCase{"LevelPopupNextBtn", "LevelPopup", "Selection", 0},  // leaves the time scale
                      RouteCase{"GameOverPopupHomeBtn", "GameOverPopup", "MainMenu", 1},
                      RouteCase{"GameOverPopupReplayBtn", "GameOverPopup", "DemoScene", 1},
                      RouteCase{"GameOverPopupSelectionBtn", "GameOverPopup", "Selection", 1}));

TEST_F(WithLoadingScreen, SelectionFromThePauseOverlayClosesIt) {
    open({.level = 3, .activeLevel = 3}, 1, assets_);
    run(2.1);
    // Calls the handlers directly. The overlay and the time scale are checked before the next
    // frame, while the gameplay scene is still open; the requested scene is read after it.
    play().PauseBtn();
    play().SelectionBtn();
    EXPECT_FALSE(active("PauseBG"));
    EXPECT_EQ(world().time().timeScale, 1);
    frame();
    EXPECT_EQ(LoadingScene::SceneName, "Selection");
}

TEST_F(WithLoadingScreen, ReplayAfterAFailedLevelStartsItAfresh) {
    open({.level = 3, .activeLevel = 3}, 1, assets_);
    run(2.55);
    // Leaves traces of a played level behind: collected coins and a nearly empty mango juice. The
    // time left is then cut so far that the level ends within the next 0.1 seconds.
    GamePlay::CollectedCoinsCount = 100;
    obj("mango").sprite().size = Vec2{1.02f, 0.2f};
    SelectionScene::TimeNumber = 1.05f;
    run(0.1);
    // An ASSERT, because without the popup the tap on its replay button would mean nothing.
    ASSERT_TRUE(active("GameOverPopup"));
    tapAt("GameOverPopupReplayBtn");
    ASSERT_EQ(LoadingScene::SceneName, "DemoScene");
    world().openSceneNow(LoadingScene::SceneName);  // what the loading screen does next
    // The time and the coins are static and outlive the scene, so opening it again has to reset
    // them. The juice level belongs to a scene object and comes back at its full height.
    EXPECT_EQ(SelectionScene::TimeNumber, 230);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 0);
    EXPECT_EQ(obj("mango").sprite().size->y, 1.471087f);
    EXPECT_FALSE(active("GameOverPopup"));
}

// ---- the hint arrow and the effects -----------------------------------------------------

TEST_F(GameplayTest, TheArrowBobsWhereItIsSentAndLosesItsSwing) {
    open({.level = 2, .activeLevel = 2});
    GameObject& arrow = obj("Arrow");
    ASSERT_NE(arrow.get<LeftArrowEffect>(), nullptr);  // from the scene
    run(0.5);
    // The swing runs although the arrow is invisible: after half a second it is 2 units to the
    // right of x = 2.7.
    EXPECT_NEAR(arrow.position().x, 2.7f + 2, 1e-3);   // swinging sideways while hidden
    // One call does four things, checked in turn: it removes the sideways swing, adds the bob,
    // moves the arrow and makes it visible. A swing left in place would keep pulling x away from
    // the target.
    play().downArrow(1, 2);
    EXPECT_EQ(arrow.get<LeftArrowEffect>(), nullptr);
    EXPECT_NE(arrow.get<DownArrowEffect>(), nullptr);
    EXPECT_EQ(arrow.position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(alpha("Arrow"), 1);
    run(0.5);
    // The bob goes down by 0.2 in half a second and returns in the next half, so y runs 2, 1.8, 2.
    EXPECT_NEAR(arrow.position().y, 1.8f, 1e-3);
    EXPECT_NEAR(arrow.position().x, 1, 1e-4);
    run(0.5);
    EXPECT_NEAR(arrow.position().y, 2, 1e-3);

    // Sent to y = 0 while the first bob is still active. If that one kept running, it would pull
    // the arrow back towards (1, 2).
    play().downArrow(-3, 0);  // a later hint replaces the bob
    run(0.25);
    const float halfway = arrow.position().y;
    // Only the range is checked halfway, so the test doesn't fix the shape of the easing.
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -0.2f);
    run(0.25);
    EXPECT_NEAR(arrow.position().y, -0.2f, 1e-3);
    EXPECT_NEAR(arrow.position().x, -3, 1e-4);
}

TEST_F(GameplayTest, ThePulseGrowsToATenthMoreAndBack) {
    open({.level = 2, .activeLevel = 2});
    GameObject& trash = obj("trash");
    trash.add<ScaleBtnEffect>();
    float largest = 0;
    // Goes frame by frame to catch the peak. The scale rises above 1.1 and settles there by the
    // thirtieth frame, so a look at the end alone would miss the overshoot.
    for (int f = 0; f < 30; ++f) {
        frame();
        largest = std::max(largest, trash.localScale().x);
    }
    EXPECT_NEAR(trash.localScale().x, 1.1f, 1e-3);
    EXPECT_GT(largest, 1.1f);  // the spring overshoots on the way
    run(0.5);
    EXPECT_NEAR(trash.localScale().x, 1, 1e-3);
}

// ---- the station as the scene starts ---------------------------------------------------

TEST_F(GameplayTest, TheStationStartsClosedWithTheCharacterStanding) {
    // These values are static and survive from one scene to the next. Setting the counter to 2
    // first makes the later check for 0 prove that the scene start resets it.
    UiContoller::JuiceBtnCounter = 2;
    UiContoller::MainGlassNumber = 2;
    open({.level = 20, .activeLevel = 20});
    EXPECT_EQ(UiContoller::JuiceBtnCounter, 0);
    // Level 20 unlocks everything in the schedule, so a button that can't be used here is closed
    // because the station is, not because its ingredient is missing.
    for (const char* b : {"MangoJuiceBtn", "CarrotJuiceBtn", "OrangeJuiceBtn", "StrawberryJuiceBtn", "MilkBtn", "CoffeeBtn",
                          "OrangeToppingBtn", "StrawberryToppingBtn", "PeachToppingBtn", "LemonToppingBtn", "KiviToppingBtn",
                          "CandyToppingBtn", "StrawBtn", "SprialStrawBtn", "IceBtn", "FlavouredIceBtn", "CreamBtn", "BaskitBtn",
                          "Glass1Btn", "Glass2Btn", "Glass3Btn"})
        EXPECT_FALSE(obj(b).button().interactable) << b;
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(active("CoinFill" + std::to_string(i)));
        EXPECT_FALSE(active("VideoFill" + std::to_string(i)));
    }
    EXPECT_TRUE(station().StandingPose->activeSelf());
    // Takes the addresses of the references, so the loop works on the station's own members.
    for (const ObjectRef* pose : {&station().FruitGlassPose, &station().CandyDropPos, &station().ScoopDropPos,
                                  &station().IceDropPos, &station().FlavouredIceDropPos, &station().SprialStrawDropPos,
                                  &station().StrawDropPos})
        EXPECT_FALSE((*pose)->activeSelf()) << (*pose)->name();
    // A default record has an empty string in each slot: nothing has been chosen yet.
    EXPECT_EQ(station().OrderButtonNumbers, DrinkRecord{});
}

TEST_F(GameplayTest, ALockTakesTheTapUntilItsIngredientUnlocks) {
    open({.activeLevel = 1});
    // Names whatever a tap at the centre of the button would hit, which is the lock while one
    // covers it. A miss gives "nothing" instead of reading a null pointer.
    const auto topAt = [this](const char* button) {
        const Vec3 p = obj(button).position();
        GameObject* hit = world().hitTest({p.x, p.y});
        return hit ? hit->name() : std::string("nothing");
    };
    EXPECT_EQ(topAt("Glass1Btn"), "StartPopupDim");  // the start popup takes every tap
    // With the popup out of the way, the next object under the tap is the lock.
    obj("StartPopup").setActive(false);
    EXPECT_EQ(topAt("Glass1Btn"), "Glass1Lock");
    EXPECT_EQ(topAt("MangoJuiceBtn"), "Lock0Bg");
    run(2.1);  // the first order unlocks what level 1 offers
    EXPECT_EQ(topAt("Glass1Btn"), "Glass1Btn");
    EXPECT_EQ(topAt("MangoJuiceBtn"), "MangoJuiceBtn");
    EXPECT_EQ(topAt("StrawberryToppingBtn"), "StrawberryToppingBtn");
    // These unlock later in the schedule: the second glass at level 6, ice at level 3 and Lock4Bg
    // at level 18.
    EXPECT_EQ(topAt("Glass2Btn"), "Glass2Lock");
    EXPECT_EQ(topAt("IceBtn"), "IceLock");
    EXPECT_EQ(topAt("CoffeeBtn"), "Lock4Bg");
}

}  // namespace
}  // namespace sip::testing
