// A pause when the player leaves: during a level, the game losing the focus (the window
// unfocused or minimised, the tab hidden) or the back key opens the pause overlay as the
// pause button does, and the back key on the open overlay resumes. A level under its
// start or end popup is left as it is; the main menu and the selection keep their own
// back key.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/menus/loading_scene.h"
#include "gameplay_fixture.h"

namespace sip::testing {
namespace {

class LeavePause : public GameplayTest {
public:
    using GameplayTest::active;
    using GameplayTest::copyOrder;
    using GameplayTest::frame;
    using GameplayTest::play;
    using GameplayTest::run;

    // Level 2, the first customer's glass in and the clock running.
    void playing() {
        open({.level = 2, .activeLevel = 2});
        run(3);
        ASSERT_TRUE(GamePlay::Cheking) << "the first order has not arrived";
    }
    // The back key pressed and let go, as a player's press: held for a frame.
    void backKey() {
        world().input().setBackKey(true);
        frame();
        world().input().setBackKey(false);
        frame();
    }
    void leave() {
        world().setFocus(false);
        frame();
    }
    void comeBack() {
        world().setFocus(true);
        frame();
    }
    bool paused() { return active("PauseBG") && world().time().timeScale == 0; }
};

struct Leaving {
    const char* how;
    std::function<void(LeavePause&)> act;
};

void PrintTo(const Leaving& l, std::ostream* out) { *out << l.how; }

const Leaving kLeavings[] = {
    {"the window loses the focus", [](LeavePause& t) { t.leave(); }},
    {"the window loses the focus and gets it back", [](LeavePause& t) { t.leave(); t.comeBack(); }},
    {"the back key", [](LeavePause& t) { t.backKey(); }},
};

class LeavingALevel : public LeavePause, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingALevel, PausesItAsThePauseButtonDoesAndTheBackKeyResumes) {
    playing();
    const std::string clock = textOf("Timer");
    GetParam().act(*this);
    EXPECT_TRUE(paused());
    run(3);
    EXPECT_EQ(textOf("Timer"), clock);  // the clock waits
    leave();                             // leaving again keeps it paused
    EXPECT_TRUE(paused());
    backKey();
    EXPECT_FALSE(active("PauseBG"));
    EXPECT_EQ(world().time().timeScale, 1);
    run(2);
    EXPECT_NE(textOf("Timer"), clock);  // and goes on
}

TEST_P(LeavingALevel, LeavesTheStartPopupAsItIs) {
    open({.level = 2, .activeLevel = 2});
    frame();
    GetParam().act(*this);
    EXPECT_FALSE(active("PauseBG"));
    EXPECT_TRUE(active("StartPopup"));
    EXPECT_EQ(world().time().timeScale, 1);
    run(2);
    EXPECT_FALSE(active("StartPopup"));  // the level starts as it would have
}

TEST_P(LeavingALevel, LeavesTheEndPopupsAsTheyAre) {
    struct End {
        const char* popup;
        std::function<void(LeavePause&)> reach;
    } ends[] = {
        {"LevelPopup", [](LeavePause& t) { t.copyOrder(); t.run(2.5); }},     // level 1: one drink wins it
        {"GameOverPopup", [](LeavePause& t) { t.run(181); }},                 // the clock runs out
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.popup);
        open({.level = 1, .activeLevel = 1});
        run(3);
        e.reach(*this);
        ASSERT_TRUE(active(e.popup));
        GetParam().act(*this);
        EXPECT_FALSE(active("PauseBG"));
        EXPECT_TRUE(active(e.popup));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, LeavingALevel, ::testing::ValuesIn(kLeavings));

TEST_F(LeavePause, TheResumeButtonResumesALevelPausedByLeaving) {
    playing();
    leave();
    ASSERT_TRUE(paused());
    tapAt("PauseBGResumeBtn");
    EXPECT_FALSE(active("PauseBG"));
    EXPECT_EQ(world().time().timeScale, 1);
}

// The refill offer and its "no advert" answer stand over a level whose clock runs. The
// player who leaves with one open comes back to the level paused, the popup put away as
// its own button does; the back key on one puts it away, and the next pauses.
struct RefillPopup {
    const char* popup;
    std::function<void(GamePlay&)> bringUp;
};
const RefillPopup kRefillPopups[] = {
    {"VideoAdObject", [](GamePlay& p) { p.VideoAddBtn(0); }},
    {"InternetObject", [](GamePlay& p) { p.OnFailed(); }},
};

// Level 2 running, with the popup up over it.
void playingUnder(LeavePause& t, const RefillPopup& r) {
    t.playing();
    r.bringUp(t.play());
    t.frame();
    ASSERT_TRUE(t.active(r.popup));
}

TEST_F(LeavePause, LeavingWithARefillPopupOpenPausesTheLevel) {
    for (const RefillPopup& r : kRefillPopups) {
        SCOPED_TRACE(r.popup);
        playingUnder(*this, r);
        const std::string clock = textOf("Timer");
        leave();
        EXPECT_TRUE(paused());
        EXPECT_FALSE(active(r.popup));
        run(3);
        EXPECT_EQ(textOf("Timer"), clock);
    }
}

TEST_F(LeavePause, TheBackKeyPutsARefillPopupAwayAndThenPauses) {
    for (const RefillPopup& r : kRefillPopups) {
        SCOPED_TRACE(r.popup);
        playingUnder(*this, r);
        backKey();
        EXPECT_FALSE(active(r.popup));
        EXPECT_FALSE(active("PauseBG")) << "one press, one thing";
        backKey();
        EXPECT_TRUE(paused());
    }
}

// The two scenes with back keys of their own keep them: the main menu offers to quit,
// the selection goes back to the main menu; leaving either changes nothing.
TEST_F(LeavePause, TheMenusKeepTheirBackKey) {
    open({.level = 2});
    session->store().setInt("Privacy", 1);
    world().openSceneNow("MainMenu");
    frame();
    leave();
    EXPECT_FALSE(active("ExitPopBg"));
    backKey();
    EXPECT_TRUE(active("ExitPopBg"));

    world().openSceneNow("Selection");
    frame();
    leave();
    EXPECT_EQ(world().sceneName(), "Selection");
    backKey();
    EXPECT_EQ(world().sceneName(), "LoadingScene");  // on its way through the loading screen
    EXPECT_EQ(LoadingScene::SceneName, "MainMenu");
}

}  // namespace
}  // namespace sip::testing
