// The loading screen, the main menu and the level selection, in process on the real
// scene files with the simulated advert network.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "game/game.h"
#include "game/menus/bg_sound_controller.h"
#include "game/menus/game_manager.h"
#include "game/menus/loading_scene.h"
#include "game/menus/main_menu.h"
#include "game/menus/selection_scene.h"
#include "game/play/game_play.h"
#include "platform/audio_out.h"

namespace sip {
namespace {

using adstest::AdsRun;
using adstest::contains;
using adstest::countOf;
using adstest::Lines;

// Every sound the game starts, by clip.
class RecordingAudio final : public AudioOut {
public:
    // Returns the number of clips so far as the handle, so the first sound gets 1 and no two
    // sounds share one. Volume and loop flag are not recorded.
    int play(const std::string& clip, float, bool) override {
        played.push_back(clip);
        return static_cast<int>(played.size());
    }
    void stop(int) override {}
    bool playing(int) const override { return false; }
    std::vector<std::string> played;
};

// Gives each test its own simulated run with store, input, adverts and recorded sound. Tests tap
// objects as a player would or call a component's operation by name, then read back the scene, the
// store, the log and the advert journal.
class Menus : public ::testing::Test {
protected:
    void setStored(const char* key, int value) { run.world().store().setInt(key, value); }
    // The default of -1 lets a test tell a key that was never written from one stored as 0.
    int stored(const char* key, int absent = -1) { return run.world().store().getInt(key, absent); }

    // The back key held for one frame.
    void back() {
        // The key is released after the frame, so that the next back() counts as a new press and
        // not as the same one still held.
        run.world().input().setBackKey(true);
        run.frames(1);
        run.world().input().setBackKey(false);
    }
    // Finds the component type by name, the component on the object and the operation on the type;
    // the names must be registered. A failed assertion leaves just this helper, and a scene change
    // asked for here shows only after the next frame, hence the frames(1) that callers add.
    void call(const std::string& object, const char* component, const char* operation, int argument = 0) {
        Component* c = run.world().object(object).get(*run.world().registry().find(component));
        ASSERT_NE(c, nullptr) << object << " has no " << component;
        World::call(*c, *c->type().findOperation(operation), argument);
    }
    const std::string& scene() { return run.world().sceneName(); }
    bool exists(const std::string& name) { return run.world().find(name) != nullptr; }
    long clicks() { return countOf(audio.played, "sfx/click"); }
    bool bannerOnScreen() { return run.ads().screen().bannerShown(); }

    // The main menu of a player who acknowledged the privacy notice before, its
    // adverts initialised and loaded; log and journal taken.
    void menuWithAdverts() {
        // Privacy must be stored before the menu opens, since its start reads the key to decide
        // between the notice and the adverts. The second that follows lets the banner load;
        // emptying log and journal makes later checks see just what the test itself causes.
        setStored("Privacy", 1);
        run.open("MainMenu");
        run.run(1.0);
        run.takeLog();
        run.takeJournal();
    }
    // Runs through a loading screen that shows an interstitial: closed as soon as it is
    // up, so that game time goes on.
    void throughLoadingWithAdvert() {
        // The interstitial comes up after one second, so 1.05 is just past it; with the second run
        // afterwards that makes 2.05 seconds of game time, enough for the change at two. A failed
        // assertion returns from this helper alone, so callers check the scene themselves.
        run.run(1.05);
        ASSERT_EQ(run.ads().fullScreenKind(), AdKind::Interstitial);
        run.ads().close();
        run.run(1.0);
    }

    RecordingAudio audio;  // before the run, which sends it sounds
    AdsRun run{&audio};
};

// ---- the routing table ----------------------------------------------------------------

struct Route {
    const char* from;
    const char* action;  // what the player does, see act()
    const char* target;
};

void PrintTo(const Route& r, std::ostream* out) { *out << r.from << " " << r.action; }

class MenuRouting : public Menus, public ::testing::WithParamInterface<Route> {
protected:
    // Tries the player's way first: the back key, then a tap if the scene has an object of that
    // name, such as Level3Btn. Other names, such as HomeBtn where no object is called so, are run
    // as operations of GamePlay, and the extra frame lets the scene change happen.
    void act(const std::string& action) {
        if (action == "back") return back();
        if (action.ends_with("Btn") && exists(action)) return run.tap(action);
        call("DemoScene", "GamePlay", action.c_str());
        run.frames(1);
    }
};

// The change is judged in two halves: first the loading screen with its two static fields, which
// say where the player came from and where to go, then the arrival.
TEST_P(MenuRouting, EveryChangeGoesThroughTheLoadingScreenAndArrivesAfterTwoSeconds) {
    const Route& r = GetParam();
    // Set for every row, whether needed or not: without Privacy the notice would cover PlayBtn,
    // and level 3 takes the lock off Level3Btn.
    setStored("Privacy", 1);
    setStored("level", 3);
    run.open(r.from);
    run.frames(1);
    act(r.action);
    EXPECT_EQ(scene(), "LoadingScene");
    EXPECT_EQ(LoadingScene::PreviousScene, r.from);
    EXPECT_EQ(LoadingScene::SceneName, r.target);
    run.run(1.9);
    EXPECT_EQ(scene(), "LoadingScene");
    run.run(0.2);
    EXPECT_EQ(scene(), r.target);
}

// In the ReplayBtn row start and target are the same scene, so there the checks during loading are
// what proves that a change took place.
INSTANTIATE_TEST_SUITE_P(Table, MenuRouting,
                         ::testing::Values(Route{"MainMenu", "PlayBtn", "Selection"},
                                           Route{"Selection", "Level3Btn", "DemoScene"},
                                           Route{"Selection", "back", "MainMenu"},
                                           Route{"DemoScene", "HomeBtn", "MainMenu"},
                                           Route{"DemoScene", "ReplayBtn", "DemoScene"},
                                           Route{"DemoScene", "NextBtn", "Selection"},
                                           Route{"DemoScene", "SelectionBtn", "Selection"}));

// ---- the loading screen ----------------------------------------------------------------

struct Caption {
    const char* previous;
    bool online;
    bool advertCaption;
};

void PrintTo(const Caption& c, std::ostream* out) {
    *out << "from \"" << c.previous << "\" " << (c.online ? "online" : "offline");
}

class LoadingCaptions : public Menus, public ::testing::WithParamInterface<Caption> {};

// Exactly one of the two captions is up: the advert one when online and the previous scene is not
// MainMenu, the plain one otherwise.
TEST_P(LoadingCaptions, TheAdvertCaptionShowsOnlyOnlineAndNotFromTheMainMenu) {
    const Caption& c = GetParam();
    // Connection and previous scene must be set before the scene opens, as the caption is checked
    // straight after it, with no frame between.
    if (!c.online) run.offline();
    LoadingScene::PreviousScene = c.previous;
    LoadingScene::SceneName = "Selection";
    run.open("LoadingScene");
    EXPECT_EQ(run.shown("loadingAd"), c.advertCaption);
    EXPECT_EQ(run.shown("loading"), !c.advertCaption);
    EXPECT_FLOAT_EQ(run.world().camera().aspect, 1.7708334f);
}

INSTANTIATE_TEST_SUITE_P(FromEachScene, LoadingCaptions,
                         ::testing::Values(Caption{"MainMenu", true, false}, Caption{"MainMenu", false, false},
                                           Caption{"Selection", true, true}, Caption{"Selection", false, false},
                                           Caption{"DemoScene", true, true}, Caption{"DemoScene", false, false},
                                           Caption{"", true, true}));  // absent counts as not the menu

TEST_F(Menus, TheBarMovesHalfWayInASecondAndToTheEndInTheNext) {
    LoadingScene::PreviousScene = "MainMenu";
    LoadingScene::SceneName = "Selection";
    run.open("LoadingScene");
    GameObject& bar = run.world().object("Bar");
    const float startX = bar.localPosition().x;
    run.run(0.5);
    // First second: from startX to -3.11, so half a second in the bar is at the mean of the two.
    EXPECT_NEAR(bar.localPosition().x, (startX + -3.11f) / 2, 0.05f);
    run.run(0.5);
    EXPECT_NEAR(bar.localPosition().x, -3.11f, 0.05f);
    EXPECT_NEAR(bar.localPosition().y, 0.0283224f, 1e-6f);
    run.run(0.5);
    // Next second: from -3.11 to 0, so 1.5 seconds in it is at about -1.555.
    EXPECT_NEAR(bar.localPosition().x, -3.11f / 2, 0.05f);
    // The fill follows its head.
    const GameObject& fill = run.world().object("BarFill");
    // The width is the distance from the fill's own x to the bar's, so the fill ends where the bar
    // now stands.
    EXPECT_NEAR(fill.sprite().size->x, bar.localPosition().x - fill.localPosition().x, 0.1f);
}

TEST_F(Menus, AnInterstitialIsAskedForAfterOneSecondWhenNotComingFromTheMainMenu) {
    menuWithAdverts();
    run.tap("PlayBtn");  // from the main menu: none
    run.run(2.1);
    ASSERT_EQ(scene(), "Selection");
    EXPECT_FALSE(contains(run.takeJournal("interstitial"), "show interstitial test/interstitial-high"));
    EXPECT_FALSE(run.ads().fullScreenKind());

    run.tap("Level1Btn");
    // 0.95 is short of one second, 0.1 more makes 1.05 and the advert is up. After the close 0.9
    // brings the sum to 1.95, still loading, and the last 0.1 to 2.05.
    run.run(0.95);
    EXPECT_EQ(run.takeJournal("interstitial"), Lines{});
    run.run(0.1);
    EXPECT_EQ(run.takeJournal("interstitial"), Lines{"show interstitial test/interstitial-high"});
    run.ads().close();
    run.run(0.9);
    EXPECT_EQ(scene(), "LoadingScene");
    run.run(0.1);
    EXPECT_EQ(scene(), "DemoScene");  // two seconds of game time in all
}

// Caption and advert are decided apart: the caption looks at the connection, the request at the
// scene the player came from. The adverts are loaded before the connection goes.
TEST_F(Menus, OfflineTheInterstitialIsStillAskedForUnderThePlainCaption) {
    menuWithAdverts();
    run.open("DemoScene");
    run.offline();
    call("DemoScene", "GamePlay", "HomeBtn");
    run.frames(1);
    EXPECT_TRUE(run.shown("loading"));
    EXPECT_FALSE(run.shown("loadingAd"));
    run.run(1.05);
    EXPECT_TRUE(contains(run.takeJournal("interstitial"), "show interstitial test/interstitial-high"));
}

TEST_F(Menus, TheLoadingScreenShowsTheBannerAndHidesItBeforeItLeaves) {
    menuWithAdverts();
    call("ConcentAndPolicy", "ConcentAndPolicy", "ShowPrivacy");  // hides it
    // The banner has to be down first, so that seeing it after the open can be owed to the loading
    // screen alone.
    ASSERT_FALSE(bannerOnScreen());
    // Coming from the main menu there is no interstitial, which would otherwise hold up the 2.1
    // seconds below.
    LoadingScene::PreviousScene = "MainMenu";
    LoadingScene::SceneName = "DemoScene";
    run.open("LoadingScene");
    EXPECT_TRUE(bannerOnScreen());
    run.run(2.1);
    EXPECT_EQ(scene(), "DemoScene");
    EXPECT_FALSE(bannerOnScreen());
}

// The loading screen opened directly, or sent somewhere that is not a scene of the
// build, goes to the build's first scene rather than nowhere.
class LoadingTargets : public Menus, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(LoadingTargets, TheLoadingScreenOnlyOpensScenesOfTheBuild) {
    LoadingScene::SceneName = GetParam().first;
    run.open("LoadingScene");
    run.run(2.1);
    EXPECT_EQ(scene(), GetParam().second);
}

// An empty name, an unknown one and the loading screen's own all fall back to MainMenu; without
// the last case the screen would keep opening itself. The DemoScene row shows that a valid name is
// kept.
INSTANTIATE_TEST_SUITE_P(Names, LoadingTargets,
                         ::testing::Values(std::pair{"", "MainMenu"}, std::pair{"Nowhere", "MainMenu"},
                                           std::pair{"LoadingScene", "MainMenu"},
                                           std::pair{"DemoScene", "DemoScene"}));

// ChangeScene takes an index into the build's scene list, where 2 is DemoScene, and gets there in
// one frame without the loading screen. The two fields are preset to values that a routed change
// from MainMenu to DemoScene would not write, so touching them would show.
TEST_F(Menus, SwitchSceneOpensByBuildNumberAndLeavesTheRoutingAlone) {
    run.open("MainMenu");
    LoadingScene::PreviousScene = "DemoScene";
    LoadingScene::SceneName = "Selection";
    call("SwitchScene", "SwitchScene", "ChangeScene", 2);
    run.frames(1);
    EXPECT_EQ(scene(), "DemoScene");
    EXPECT_EQ(LoadingScene::PreviousScene, "DemoScene");
    EXPECT_EQ(LoadingScene::SceneName, "Selection");
}

TEST_F(Menus, TheShopButtonOpensTheIceCrusherByItsBuildNumber) {
    run.open("MainMenu");
    // Checks the binding itself instead of tapping: its argument is a position in the build list,
    // so reordering that list would send the button elsewhere. at() throws on a number outside the
    // list, which fails the test as well.
    const ButtonBinding& b = run.world().object("ShopBtn").button().onClick;
    EXPECT_EQ(b.component + "." + b.operation, "SwitchScene.ChangeScene");
    ASSERT_TRUE(b.argument);
    EXPECT_EQ(buildScenes().at(static_cast<std::size_t>(*b.argument)), "ShopScene");
}

// The mini-game goes by one name: its button in the menu reads what its screen is titled.
TEST_F(Menus, TheShopButtonNamesTheMiniGameAsItsScreenIsTitled) {
    setStored("Privacy", 1);
    run.open("MainMenu");
    run.frames(1);
    const std::string button = run.textOf("ShopText");
    run.tap("ShopBtn");
    run.frames(1);
    ASSERT_EQ(scene(), "ShopScene");
    EXPECT_EQ(button, run.textOf("Title"));
    EXPECT_EQ(run.textOf("TitleShadow"), run.textOf("Title"));
}

// ---- the main menu -----------------------------------------------------------------------

TEST_F(Menus, FirstStartShowsThePrivacyNoticeIgnoresTheBackKeyAndAsksForNoBanner) {
    run.open("MainMenu");
    run.run(1.0);
    EXPECT_TRUE(run.shown("PrivacyPanel"));
    EXPECT_FALSE(MainMenu::ExitIsOk);
    // The menu's start stores 1 before the player has answered, so a 1 here does not mean that the
    // question was answered.
    EXPECT_EQ(stored("ConsentSet"), 1);
    back();
    EXPECT_FALSE(contains(run.takeLog(), "Exit Button Pressed"));
    EXPECT_FALSE(run.shown("ExitPopBg"));
    EXPECT_FALSE(run.shown("blackTexture"));
    EXPECT_EQ(run.takeJournal("banner"), Lines{});
    EXPECT_FALSE(run.manager().initialized);
    // The notice lies over the menu: the play button cannot be reached under it.
    run.tap("PlayBtn");
    EXPECT_EQ(scene(), "MainMenu");
}

// OK on the notice stores the key, swaps the notice for the consent question and frees the back
// key at once; the adverts need time, hence the 1.5 seconds before the manager and the banner are
// checked.
TEST_F(Menus, AcknowledgingThePrivacyNoticeBringsUpTheAdvertsAndThenAsksForConsent) {
    run.open("MainMenu");
    run.tap("PrivacyOkBtn");
    EXPECT_EQ(stored("Privacy"), 1);
    EXPECT_FALSE(run.shown("PrivacyPanel"));
    EXPECT_TRUE(run.shown("ConsentPanel"));
    EXPECT_TRUE(MainMenu::ExitIsOk);
    EXPECT_EQ(clicks(), 1);
    run.run(1.5);
    EXPECT_TRUE(run.manager().initialized);
    EXPECT_TRUE(bannerOnScreen());

    // Opened again from the privacy button: the banner goes while it is read, and the
    // consent question is not asked a second time.
    run.tap("ConsentAcceptBtn");
    run.tap("PrivacyBtn");
    EXPECT_TRUE(run.shown("PrivacyPanel"));
    EXPECT_FALSE(MainMenu::ExitIsOk);
    EXPECT_FALSE(bannerOnScreen());
    run.tap("PrivacyOkBtn");
    EXPECT_FALSE(run.shown("ConsentPanel"));
    EXPECT_TRUE(bannerOnScreen());
}

TEST_F(Menus, ALaterStartHidesTheNoticeStartsTheAdvertsAndShowsTheBanner) {
    setStored("Privacy", 1);
    run.open("MainMenu");
    EXPECT_FALSE(run.shown("PrivacyPanel"));
    EXPECT_TRUE(MainMenu::ExitIsOk);
    // Taking the whole journal here removes the `init` entry, so that the second open below can be
    // checked for starting the adverts again.
    EXPECT_TRUE(contains(run.takeJournal(), "init"));
    run.run(1.0);
    EXPECT_TRUE(contains(run.takeJournal("banner"), "load banner test/banner"));
    EXPECT_TRUE(bannerOnScreen());
    // Back on the menu later in the run: the adverts are not started again.
    run.open("MainMenu");
    run.run(0.5);
    EXPECT_FALSE(contains(run.takeJournal(), "init"));
    EXPECT_TRUE(bannerOnScreen());
}

TEST_F(Menus, TheRateButtonOpensTheStorePageAndStoresNothing) {
    menuWithAdverts();
    run.tap("RateBtn");
    EXPECT_EQ(run.world().app().openedLinks(), Lines{"market://details?id=com.sipshop.game"});
    EXPECT_EQ(stored("rate"), -1);
    EXPECT_EQ(clicks(), 1);
}

struct ConsentCase {
    const char* button;
    int stored;
};

void PrintTo(const ConsentCase& c, std::ostream* out) { *out << c.button; }

class ConsentAnswers : public Menus, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentAnswers, EitherAnswerIsStoredClosesThePanelAndStartsTheAdverts) {
    run.open("MainMenu");
    // The panels are switched by hand, as tapping PrivacyOkBtn would bring up the adverts itself;
    // with the journal emptied as well, the one `init` can come from the consent button alone.
    run.world().object("PrivacyPanel").setActive(false);
    run.world().object("ConsentPanel").setActive(true);
    run.takeJournal();
    run.tap(GetParam().button);
    EXPECT_EQ(stored("ConsentSet"), GetParam().stored);
    EXPECT_FALSE(run.shown("ConsentPanel"));
    EXPECT_EQ(run.takeJournal(), Lines{"init"});
    run.open("MainMenu");  // every start stores 1 again
    EXPECT_EQ(stored("ConsentSet"), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswers,
                         ::testing::Values(ConsentCase{"ConsentAcceptBtn", 1}, ConsentCase{"ConsentDeclineBtn", 0}));

TEST_F(Menus, AHeldBackKeyOpensTheExitPopupOnceAndNoClosesIt) {
    menuWithAdverts();
    EXPECT_FALSE(run.shown("ExitPopBg"));
    run.world().input().setBackKey(true);
    // Ten held frames give one log line: the popup answers to the press and is not reopened or
    // toggled while the key stays down.
    run.frames(10);
    run.world().input().setBackKey(false);
    EXPECT_EQ(run.takeLog(), Lines{"Exit Button Pressed"});
    EXPECT_TRUE(run.shown("ExitPopBg"));
    EXPECT_TRUE(run.shown("blackTexture"));
    EXPECT_FALSE(run.shown("PlayControls"));
    EXPECT_FALSE(run.shown("PrivacyBtn"));
    back();  // pressed again while open: no toggle
    EXPECT_EQ(run.takeLog(), Lines{});
    EXPECT_TRUE(run.shown("ExitPopBg"));

    run.tap("ExitNoBtn");
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(run.shown("ExitPopBg"));
    EXPECT_FALSE(run.shown("blackTexture"));
    EXPECT_TRUE(run.shown("PlayControls"));
    EXPECT_TRUE(run.shown("PrivacyBtn"));
    EXPECT_FALSE(run.world().app().quitRequested());
    back();
    EXPECT_EQ(run.takeLog(), Lines{"Exit Button Pressed"});
}

TEST_F(Menus, YesOnTheExitPopupClicksAndQuits) {
    menuWithAdverts();
    back();
    run.tap("ExitYesBtn");
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(run.world().app().quitRequested());
}

// Opening the menu anew brings a BgMusic from the scene file once more, while the one from the
// first visit has stayed through the scene changes. The later copy must give way, which the test
// sees by pointer, by count and by sound.
TEST_F(Menus, TheMenuMusicIsOneObjectForTheWholeRun) {
    menuWithAdverts();
    GameObject* music = run.world().find("BgMusic");
    ASSERT_NE(music, nullptr);
    BgSoundController* first = BgSoundController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(music->audio().loop);
    run.tap("PlayBtn");  // to the gameplay scene ...
    run.run(2.1);
    run.tap("Level1Btn");
    throughLoadingWithAdvert();
    ASSERT_EQ(scene(), "DemoScene");
    EXPECT_EQ(run.world().find("BgMusic"), music);
    call("DemoScene", "GamePlay", "HomeBtn");  // ... and home again
    run.frames(1);
    throughLoadingWithAdvert();
    ASSERT_EQ(scene(), "MainMenu");
    long copies = 0;
    // find() returns one object and would hide a duplicate, so the roots are counted by name; each
    // match adds 1.
    for (const GameObject* root : run.world().roots()) copies += root->name() == "BgMusic";
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(BgSoundController::Instance(), first);
    EXPECT_EQ(countOf(audio.played, "music/menu"), 1);  // never started over
}

// ---- the level selection ---------------------------------------------------------------

struct Locks {
    std::optional<int> level;  // stored "level"; none for a new player
    int open;                  // levels 1 to `open` have lost their locks
};

void PrintTo(const Locks& l, std::ostream* out) { *out << "level " << (l.level ? std::to_string(*l.level) : "none"); }

class SelectionLocks : public Menus, public ::testing::WithParamInterface<Locks> {};

// Lock n must exist exactly when n is greater than `open`: with level 5 stored, Lock1 to Lock5 are
// gone and Lock6 to Lock20 remain.
TEST_P(SelectionLocks, OpenLevelsLoseTheirLocksAndTheOthersKeepThem) {
    if (GetParam().level) setStored("level", *GetParam().level);
    run.open("Selection");
    run.frames(1);
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(exists("Lock" + std::to_string(n)), n > GetParam().open) << "level " << n;
}

INSTANTIATE_TEST_SUITE_P(StoredLevel, SelectionLocks,
                         ::testing::Values(Locks{std::nullopt, 1}, Locks{1, 1}, Locks{5, 5}, Locks{20, 20}));

// The locks of open levels go as the selection starts, before its first frame is drawn
// or takes a tap: a page still making that frame's pictures runs no game frame, and a
// quick tap on level 1 meanwhile (press and release before the next game frame) must
// find the button, not the lock it has lost.
TEST_F(Menus, AnOpenLevelsLockIsGoneBeforeTheSelectionsFirstFrame) {
    setStored("Privacy", 1);
    run.open("MainMenu");
    run.frames(1);
    run.tap("PlayBtn");
    // Steps frame by frame and stops as soon as the scene is Selection, so that no further frame
    // can remove the lock late. The limit of 600 makes a change that does not come fail at the
    // assertion instead of looping forever.
    for (int i = 0; i < 600 && scene() != "Selection"; ++i) run.frames(1);
    ASSERT_EQ(scene(), "Selection");
    EXPECT_FALSE(exists("Lock1"));
    for (const GameObject* o : run.world().drawOrder()) EXPECT_NE(o->name(), "Lock1") << "drawn on the first frame";
    run.tap("Level1Btn");
    EXPECT_EQ(stored("ActiveLevel"), 1) << "the tap before the first game frame was lost";
    EXPECT_EQ(scene(), "LoadingScene");
}

TEST_F(Menus, ALockedLevelCannotBeTapped) {
    run.open("Selection");
    run.frames(1);
    run.tap("Level2Btn");
    EXPECT_EQ(scene(), "Selection");
    EXPECT_EQ(stored("ActiveLevel"), -1);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(Menus, TheSelectionStartsShowingTheBannerWithTheOverlayHidden) {
    menuWithAdverts();
    call("ConcentAndPolicy", "ConcentAndPolicy", "ShowPrivacy");
    ASSERT_FALSE(bannerOnScreen());
    run.open("Selection");
    EXPECT_TRUE(bannerOnScreen());
    EXPECT_FALSE(run.shown("LoadingBars"));
    // True means that the back key still works; tapping a level sets it to false.
    EXPECT_TRUE(run.world().object("SelectionScene").require<SelectionScene>().LevelBackStop);
}

// Tapping level 1 writes a target of 250 and a time of 500 into static fields, which live on
// through the loading screen. The gameplay scene then replaces the time with 180 shortly after its
// start.
TEST_F(Menus, LevelOneSetsItsTargetAndTimeUntilTheGameplaySceneStarts) {
    run.open("Selection");
    run.frames(1);
    run.tap("Level1Btn");
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(stored("ActiveLevel"), 1);
    EXPECT_EQ(SelectionScene::MyBtnNumber, 1);
    EXPECT_EQ(BtnLevel::TotalCoins, 250);
    EXPECT_EQ(SelectionScene::TimeNumber, 500);
    run.run(1.9);
    ASSERT_EQ(scene(), "LoadingScene");
    EXPECT_EQ(SelectionScene::TimeNumber, 500);
    run.run(0.2);
    ASSERT_EQ(scene(), "DemoScene");
    run.frames(1);
    EXPECT_EQ(SelectionScene::TimeNumber, 180);  // the level table's own
}

TEST_F(Menus, OtherLevelsLeaveTargetAndTimeToTheLevelTable) {
    setStored("level", 5);
    // 7 and 9 are markers unlike the 250 and 500 of level 1, so finding them again shows that
    // level 5 leaves both fields alone.
    BtnLevel::TotalCoins = 7;
    SelectionScene::TimeNumber = 9;
    run.open("Selection");
    run.frames(1);
    run.tap("Level5Btn");
    EXPECT_EQ(stored("ActiveLevel"), 5);
    EXPECT_EQ(SelectionScene::MyBtnNumber, 5);
    EXPECT_EQ(BtnLevel::TotalCoins, 7);
    EXPECT_EQ(SelectionScene::TimeNumber, 9);
}

TEST_F(Menus, TheOverlayShowsAndTheBackKeyIsIgnoredOnceALevelIsTapped) {
    run.open("Selection");
    run.frames(1);
    // The back key held in the very frame of the tap: the tap has already closed it.
    run.world().input().setBackKey(true);
    run.tap("Level1Btn");
    run.world().input().setBackKey(false);
    EXPECT_EQ(LoadingScene::SceneName, "DemoScene");
    EXPECT_EQ(scene(), "LoadingScene");

    run.open("Selection");
    run.frames(1);
    SelectionScene& selection = run.world().object("SelectionScene").require<SelectionScene>();
    // Called directly and without a frame, the button's handler leaves the selection open long
    // enough to see the overlay and the flag. back() then runs the frame on which the change goes
    // through, so `selection` is not used after it.
    selection.LevelBtn(1);
    EXPECT_TRUE(run.shown("LoadingBars"));
    EXPECT_FALSE(selection.LevelBackStop);
    back();
    EXPECT_EQ(LoadingScene::SceneName, "DemoScene");
}

struct AddCount {
    int before;
    Lines logged;
    int result;
    int after;
};

void PrintTo(const AddCount& a, std::ostream* out) { *out << "addcount " << a.before; }

class AddFunctionsCount : public Menus, public ::testing::WithParamInterface<AddCount> {};

TEST_P(AddFunctionsCount, SkipsZeroByRaisingTheCount) {
    const AddCount& a = GetParam();
    run.open("Selection");
    run.takeLog();
    GameManager::Instance().addcount = a.before;
    EXPECT_EQ(run.world().object("SelectionScene").require<SelectionScene>().addFunctions(), a.result);
    EXPECT_EQ(run.takeLog(), a.logged);
    EXPECT_EQ(GameManager::Instance().addcount, a.after);
}

// The results fit the remainder by four. 4 gives 0, which is logged but not accepted, so the count
// goes up to 5 and gives 1; 7 gives 3 at once and stays. The raised count is kept, as `after`
// shows.
INSTANTIATE_TEST_SUITE_P(
    Counts, AddFunctionsCount,
    ::testing::Values(AddCount{1, {"add ka lia temp value1"}, 1, 1},
                      AddCount{4, {"add ka lia temp value0", "add ka lia temp value1"}, 1, 5},
                      AddCount{7, {"add ka lia temp value3"}, 3, 7},
                      AddCount{8, {"add ka lia temp value0", "add ka lia temp value1"}, 1, 9}));

// ---- the whole way round ---------------------------------------------------------------

struct WayBack {
    const char* popup;   // shown before the tap; the pause overlay through its button
    const char* button;
    const char* target;
};

void PrintTo(const WayBack& w, std::ostream* out) { *out << w.button; }

class MenuJourney : public Menus, public ::testing::WithParamInterface<WayBack> {};

// One lap for each popup button. From gameplay each way leads through the loading screen with an
// interstitial, and what is checked at the end depends on the target.
TEST_P(MenuJourney, MenuToSelectionToGameplayAndBackThroughEachPopupButton) {
    const WayBack& w = GetParam();
    setStored("level", 3);
    menuWithAdverts();
    EXPECT_TRUE(bannerOnScreen());
    run.tap("PlayBtn");
    run.run(2.1);
    ASSERT_EQ(scene(), "Selection");
    EXPECT_TRUE(bannerOnScreen());
    run.tap("Level2Btn");
    throughLoadingWithAdvert();
    ASSERT_EQ(scene(), "DemoScene");
    EXPECT_EQ(stored("ActiveLevel"), 2);
    run.run(2.1);  // the start popup has gone
    EXPECT_FALSE(bannerOnScreen());

    // The pause overlay has a button to open it; the other popups belong to the end of a level, so
    // they are switched on by hand.
    if (std::string(w.popup) == "PauseBG") run.tap("PauseBtn");
    else run.world().object(w.popup).setActive(true);
    run.tap(w.button);
    EXPECT_EQ(scene(), "LoadingScene");
    EXPECT_EQ(LoadingScene::PreviousScene, "DemoScene");
    throughLoadingWithAdvert();
    ASSERT_EQ(scene(), w.target);
    run.frames(1);
    EXPECT_EQ(bannerOnScreen(), std::string(w.target) != "DemoScene");
    const std::string target = w.target;
    if (target == "MainMenu") {
        EXPECT_FALSE(run.shown("PrivacyPanel"));
        EXPECT_TRUE(MainMenu::ExitIsOk);
    } else if (target == "Selection") {
        EXPECT_FALSE(exists("Lock3"));
    } else {
        EXPECT_EQ(stored("ActiveLevel"), 2);  // the same level again
    }
}

INSTANTIATE_TEST_SUITE_P(PopupButtons, MenuJourney,
                         ::testing::Values(WayBack{"PauseBG", "PauseBGHomeBtn", "MainMenu"},
                                           WayBack{"PauseBG", "PauseBGSelectionBtn", "Selection"},
                                           WayBack{"LevelPopup", "LevelPopupHomeBtn", "MainMenu"},
                                           WayBack{"LevelPopup", "LevelPopupReplayBtn", "DemoScene"},
                                           WayBack{"LevelPopup", "LevelPopupNextBtn", "Selection"},
                                           WayBack{"GameOverPopup", "GameOverPopupHomeBtn", "MainMenu"},
                                           WayBack{"GameOverPopup", "GameOverPopupReplayBtn", "DemoScene"},
                                           WayBack{"GameOverPopup", "GameOverPopupSelectionBtn", "Selection"}));

// What the advert work promised to show in the window: the banner across the top of the
// main menu, and a rewarded advert from the selection watched to the end for its reward.
TEST_F(Menus, TheBannerTopsTheMenuAndTheSelectionsVideoPaysWhenWatched) {
    menuWithAdverts();
    const GameObject& strip = run.world().object("AdBanner");
    EXPECT_TRUE(strip.activeInHierarchy());
    // Centre height plus half the strip's height is its upper edge, which must meet the upper edge
    // of the view, half the world height above 0.
    EXPECT_NEAR(strip.position().y + strip.sprite().size->y / 2, run.world().camera().worldHeight() / 2, 1e-4f);
    run.tap("PlayBtn");
    run.run(2.1);
    ASSERT_EQ(scene(), "Selection");
    run.run(2.0);  // the selection's own rewarded advert loads
    run.takeLog();
    run.tap("RewardedVideoBtn");
    ASSERT_EQ(run.ads().fullScreenKind(), AdKind::Rewarded);
    run.ads().watch();
    run.frames(1);
    EXPECT_TRUE(contains(run.takeLog(), "onSuccess: SS"));
}

// ---- sounds of the gameplay screens --------------------------------------------------------

TEST_F(Menus, GameplayButtonsClickAndTheEndPopupsSoundEachTimeTheyOpen) {
    setStored("level", 3);
    setStored("ActiveLevel", 0);  // no row applies: the clock is out at the first arrival
    run.open("DemoScene");
    run.run(3.0);
    ASSERT_TRUE(run.world().object("LevelPopup").activeSelf());
    EXPECT_EQ(countOf(audio.played, "sfx/win"), 1);
    run.run(1.0);
    EXPECT_EQ(countOf(audio.played, "sfx/win"), 1) << "once per opening, not every frame";
    // Closed for two frames and opened again, the popup must sound once more: the sound goes with
    // the opening, so the count rises from 1 to 2.
    run.world().object("LevelPopup").setActive(false);
    run.frames(2);
    run.world().object("LevelPopup").setActive(true);
    run.frames(1);
    EXPECT_EQ(countOf(audio.played, "sfx/win"), 2);
    EXPECT_EQ(countOf(audio.played, "sfx/fail"), 0);

    const long before = clicks();
    run.tap("LevelPopupReplayBtn");
    EXPECT_EQ(clicks(), before + 1);
}

}  // namespace
}  // namespace sip
