// SDL events into the game's input: pointer positions in a window of another shape than
// the play area and on a doubled display, touch standing in for the mouse, the back key,
// window actions.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "../scene_boxes.h"
#include "scratch_assets.h"
#include "sdl/window_events.h"

namespace sip::test {
namespace {

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = id;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class WindowInput : public ::testing::Test {
protected:
    WindowInput() {
        assets.scene("S", R"({"name": "Target", "position": [-8.35, 4.5], "collider": {"size": [1, 1]}, "button": {}})");
        world().openSceneNow("S");
    }
    World& world() { return assets.session().world(); }
    // A 1600 x 720 window: the play area is 1275 x 720 in its middle, 162 from each side,
    // and the world goes on to the window's edges.
    PointerSpace wide() {
        PointerSpace s;
        s.view = wholeOutput(1600, 720);
        s.windowPoints = {1600, 720};
        world().camera().setScreenSize({static_cast<float>(s.view.w), static_cast<float>(s.view.h)});
        return s;
    }
    void frame() {
        world().tick(1.0 / 60);
        events.afterFrame(world().input());
    }

    ScratchAssets assets;
    WindowEvents events;
};

TEST_F(WindowInput, MousePositionsBecomeViewPixelsFromTheBottomLeft) {
    struct Case {
        Vec2 pixelsPerPoint, windowPoints;
        int x, y;
        Vec2 view;
    } cases[] = {
        {{1, 1}, {1600, 720}, 0, 720, {0, 0}},           // the window's bottom-left corner
        {{1, 1}, {1600, 720}, 1600, 0, {1600, 720}},     // its top-right corner
        {{1, 1}, {1600, 720}, 800, 360, {800, 360}},     // the middle
        {{2, 2}, {800, 360}, 400, 180, {800, 360}},      // a doubled display: points are two pixels
    };
    for (const Case& c : cases) {
        PointerSpace space = wide();
        space.pixelsPerPoint = c.pixelsPerPoint;
        space.windowPoints = c.windowPoints;
        events.handle(mouse(SDL_MOUSEMOTION, c.x, c.y), world(), space);
        frame();
        EXPECT_EQ(world().input().pointerPosition(), c.view) << c.x << "," << c.y;
    }
}

TEST_F(WindowInput, APressInAWideWindowHitsTheObjectUnderIt) {
    const PointerSpace space = wide();
    // "Target" covers world x -8.85..-7.85, y 4..5: the play area's top-left corner.
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 162 + 10, 10), world(), space);
    frame();
    EXPECT_TRUE(world().input().pointerHeld());
    EXPECT_TRUE(world().object("Target").button().pressed);
    events.handle(mouse(SDL_MOUSEBUTTONUP, 162 + 10, 10), world(), space);
    frame();
    EXPECT_FALSE(world().object("Target").button().pressed);
    // The same spot of the window without the offset is on the world left of the play
    // area, where nothing is.
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), world(), space);
    frame();
    EXPECT_FALSE(world().object("Target").button().pressed);
}

TEST_F(WindowInput, TouchDrivesThePointerOnceAndLaterFingersAreIgnored) {
    const PointerSpace space = wide();
    // SDL also reports a touch as a mouse press from the touch mouse: that copy is dropped.
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 800, 360, SDL_TOUCH_MOUSEID), world(), space);
    frame();
    EXPECT_FALSE(world().input().pointerHeld());

    events.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7), world(), space);
    events.handle(finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8), world(), space);
    frame();
    EXPECT_TRUE(world().input().pointerHeld());
    EXPECT_EQ(world().input().pointerPosition(), (Vec2{800, 360}));
    events.handle(finger(SDL_FINGERUP, 0.9f, 0.9f, 8), world(), space);  // the ignored finger
    frame();
    EXPECT_TRUE(world().input().pointerHeld());
    events.handle(finger(SDL_FINGERMOTION, 0.25f, 0.5f, 7), world(), space);
    frame();
    EXPECT_EQ(world().input().pointerPosition(), (Vec2{400, 360}));
    events.handle(finger(SDL_FINGERUP, 0.25f, 0.5f, 7), world(), space);
    frame();
    EXPECT_FALSE(world().input().pointerHeld());
}

TEST_F(WindowInput, BackKeyIsHeldForAtLeastOneFrame) {
    const PointerSpace space = wide();
    Input& input = world().input();
    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        // Pressed and let go between two frames: the next frame still sees it.
        events.handle(key(SDL_KEYDOWN, back), world(), space);
        events.handle(key(SDL_KEYUP, back), world(), space);
        EXPECT_TRUE(input.backKey());
        frame();
        EXPECT_FALSE(input.backKey());
        // Held over several frames, released after the frame that sees the key go up.
        events.handle(key(SDL_KEYDOWN, back), world(), space);
        frame();
        frame();
        EXPECT_TRUE(input.backKey());
        events.handle(key(SDL_KEYUP, back), world(), space);
        frame();
        EXPECT_FALSE(input.backKey());
    }
    events.handle(key(SDL_KEYDOWN, SDLK_SPACE), world(), space);
    EXPECT_FALSE(input.backKey());
}

TEST_F(WindowInput, WindowEventsBecomeActions) {
    const PointerSpace space = wide();
    struct Case {
        SDL_Event event;
        WindowAction action;
    } cases[] = {
        {key(SDL_KEYDOWN, SDLK_F11), WindowAction::ToggleFullscreen},
        {key(SDL_KEYDOWN, SDLK_F11, true), WindowAction::None},  // a held key repeats: one toggle
        {window(SDL_WINDOWEVENT_FOCUS_LOST), WindowAction::None},    // the world hears of these
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), WindowAction::None},
        {window(SDL_WINDOWEVENT_CLOSE), WindowAction::Quit},
        {window(SDL_WINDOWEVENT_EXPOSED), WindowAction::Redraw},  // the window was uncovered: draw it whole
        {window(SDL_WINDOWEVENT_RESIZED), WindowAction::None},
    };
    for (const Case& c : cases) EXPECT_EQ(events.handle(c.event, world(), space), c.action) << int(c.event.window.event);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(events.handle(quit, world(), space), WindowAction::Quit);
}

// The window's own events pause a level being played as the pause button does: losing the
// focus, being minimised, Escape; Escape on the open overlay resumes. The start popup is
// left as it is.
TEST(WindowLeaving, FocusLossMinimisingAndEscapePauseARunningLevel) {
    struct Case {
        const char* how;
        std::vector<SDL_Event> events;
    } cases[] = {
        {"focus lost", {window(SDL_WINDOWEVENT_FOCUS_LOST)}},
        {"minimised", {window(SDL_WINDOWEVENT_MINIMIZED)}},
        {"Escape", {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::ostringstream quiet;
        QuietLog log;
        SessionSettings settings = realGameSettings(quiet);
        settings.log = &log;
        Session session(settings);
        session.store().setInt("level", 2);
        session.store().setInt("ActiveLevel", 2);
        World& world = session.world();
        world.openSceneNow("DemoScene");
        WindowEvents events;
        PointerSpace space;
        space.view = wholeOutput(1275, 720);
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                world.tick(1.0 / 60);
                events.afterFrame(world.input());
            }
        };
        const auto send = [&](const std::vector<SDL_Event>& sent) {
            for (const SDL_Event& e : sent) {
                events.handle(e, world, space);
                frames(1);
            }
            frames(1);
        };
        GameObject& overlay = world.object("PauseBG");
        send(c.events);  // under the start popup: nothing
        EXPECT_FALSE(overlay.activeSelf());
        EXPECT_TRUE(world.object("StartPopup").activeSelf());
        frames(180);  // the customer's glass is in, the clock runs
        send(c.events);
        EXPECT_TRUE(overlay.activeSelf());
        EXPECT_EQ(world.time().timeScale, 0);
        frames(10);  // a moment later
        send({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)});
        EXPECT_FALSE(overlay.activeSelf());
        EXPECT_EQ(world.time().timeScale, 1);
    }
}

}  // namespace
}  // namespace sip::test
