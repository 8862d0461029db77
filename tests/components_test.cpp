// The component lifecycle: awake, start, update, removal, delayed calls by name, events.

#include <gtest/gtest.h>

#include "support.h"

namespace sip::test {
namespace {

using Lines = std::vector<std::string>;

// Removes the Probe of its target object in its update(), for "removal is at once".
class Remover : public ComponentOf<Remover> {
public:
    // The descriptor is a local static, so it is built on the first call and later calls return
    // the same object.
    static const ComponentType& Type() {
        static const ComponentType type = ComponentType::of<Remover>("Remover");
        return type;
    }
    // Not owned. While it is null update() does nothing, so a test can let a first frame pass
    // before it names the target.
    GameObject* victim = nullptr;
    void update() override {
        if (!victim) return;
        // get() answers null once the probe has been removed, so frames after the removal find
        // nothing to do.
        if (Probe* p = victim->get<Probe>()) victim->remove(*p);
    }
};

// googletest builds a new fixture for each test, so no test sees another's objects or log lines.
// Probe::live is static and shared by all of them: a count of exactly 1 holds only if the probes
// of earlier worlds are gone.
class Components : public ::testing::Test {
protected:
    Lab lab;
    // Declared after lab because members are initialised in declaration order and this one is
    // taken from lab.
    World& world = lab.world;
};

TEST_F(Components, AwakeRunsInsideAddAndStartBeforeTheFirstUpdate) {
    GameObject& o = world.create("Cup");
    Probe& p = o.add<Probe>();
    // take() also empties the log, so each later expectation lists only the lines written since
    // the last take().
    EXPECT_EQ(lab.log.take(), Lines{"awake Cup"}) << "awake has run when add() returns";
    EXPECT_FALSE(p.started());
    // loud adds a line for each update. The start line comes without it, as the quiet probes
    // further down show.
    p.loud = true;
    lab.frames(2);
    EXPECT_EQ(lab.log.take(), (Lines{"start Cup", "update Cup", "update Cup"}));
    EXPECT_EQ(o.get<Probe>(), &p);
}

TEST_F(Components, StartWaitsWhileTheObjectIsInactive) {
    GameObject& parent = world.create("Tray");
    GameObject& o = world.create("Cup", &parent);
    parent.setActive(false);
    Probe& p = o.add<Probe>();
    p.loud = true;
    // Drops what add() logged, so the empty log below speaks for the three frames alone.
    lab.log.take();
    lab.frames(3);
    EXPECT_TRUE(lab.log.take().empty());
    EXPECT_FALSE(p.started());

    parent.setActive(true);
    lab.frames(1);
    // One frame is enough after the tray comes back: start and the first update share it.
    EXPECT_EQ(lab.log.take(), (Lines{"start Cup", "update Cup"}));
}

TEST_F(Components, UpdateRunsOnlyOnObjectsActiveInTheHierarchy) {
    GameObject& parent = world.create("Tray");
    GameObject& o = world.create("Cup", &parent);
    Probe& p = o.add<Probe>();
    lab.frames(2);
    EXPECT_EQ(p.updates, 2);

    parent.setActive(false);
    lab.frames(2);
    EXPECT_EQ(p.updates, 2);
    parent.setActive(true);
    // Now the parent is active and the object's own flag is off. Either one being off must hold
    // the count at 2.
    o.setActive(false);
    lab.frames(2);
    EXPECT_EQ(p.updates, 2);
    o.setActive(true);
    lab.frames(1);
    // One frame adds one update: the four frames missed while inactive are not made up.
    EXPECT_EQ(p.updates, 3);
}

TEST_F(Components, ComponentsAddedDuringAFrameStartOnTheNextOne) {
    GameObject& o = world.create("Cup");
    Probe& first = o.add<Probe>();
    lab.frames(1);
    lab.log.take();
    // As if an update() added it: created now, started next frame.
    Probe& second = o.add<Probe>();
    EXPECT_EQ(lab.log.take(), Lines{"awake Cup"});
    EXPECT_EQ(o.get<Probe>(), &first) << "get() answers the first one";
    lab.frames(1);
    EXPECT_TRUE(second.started());
    EXPECT_EQ(second.updates, 1);
}

TEST_F(Components, RemoveStopsCallsAtOnceAndDeletesAtTheEndOfTheFrame) {
    GameObject& a = world.create("A");
    GameObject& b = world.create("B");
    Remover& remover = a.add<Remover>();
    Probe& p = b.add<Probe>();
    // With a silent probe the empty log below would prove nothing. Loud, a stray update would
    // show.
    p.loud = true;
    // victim is still null here, so this frame only gets the start and first update out of the
    // way.
    lab.frames(1);
    lab.log.take();
    EXPECT_EQ(Probe::live, 1);

    // The remover updates first (creation order) and removes the probe: the probe's own
    // update in the same frame does not run, and it is deleted when the frame ends.
    remover.victim = &b;
    lab.frames(1);
    EXPECT_TRUE(lab.log.take().empty());
    EXPECT_EQ(b.get<Probe>(), nullptr);
    EXPECT_EQ(Probe::live, 0);
}

TEST_F(Components, RemoveHidesTheComponentBeforeTheFrameEnds) {
    GameObject& o = world.create("Cup");
    Probe& p = o.add<Probe>();
    o.remove(p);
    // p may still be read because no frame has ended since remove(). After the frame below it
    // dangles, so the last check uses the static count.
    EXPECT_TRUE(p.removed());
    EXPECT_EQ(o.get<Probe>(), nullptr);
    EXPECT_EQ(world.findComponent<Probe>(), nullptr);
    EXPECT_EQ(Probe::live, 1) << "still in memory until the frame ends";
    EXPECT_THROW(o.require<Probe>(), SetupError);
    lab.frames(1);
    EXPECT_EQ(Probe::live, 0);
}

TEST_F(Components, RemoveDropsDelayedCalls) {
    GameObject& o = world.create("Cup");
    Probe& p = o.add<Probe>();
    p.invoke("Ping", 0.1);
    o.remove(p);
    // 20 frames at 60 a second are about 0.33 s, well past the 0.1 s delay. The probe was removed
    // before its first frame, so no start line appears either.
    lab.frames(20);
    EXPECT_EQ(lab.log.take(), Lines{"awake Cup"});
}

TEST_F(Components, InvokeRunsTheNamedOperationAfterItsTime) {
    GameObject& o = world.create("Cup");
    Probe& p = o.add<Probe>();
    lab.frames(1);
    lab.log.take();
    p.invoke("Ping", 0.5);
    // 29 frames make about 0.483 s, just short of the delay.
    lab.frames(29);
    EXPECT_TRUE(lab.log.take().empty());
    lab.frames(1);
    EXPECT_EQ(lab.log.take(), Lines{"ping Cup"}) << "0.5 s at 60 frames a second: the 30th frame";
    lab.frames(60);
    EXPECT_TRUE(lab.log.take().empty()) << "once";
}

TEST_F(Components, InvokeOfZeroSecondsWaitsForTheNextFrameAndCallsRunInTimeOrder) {
    GameObject& o = world.create("Cup");
    Probe& p = o.add<Probe>();
    lab.log.take();
    // Queued first but due second. Both delays are shorter than one frame of about 0.0167 s, so
    // both calls fall due in the same frame and the due time decides their order.
    p.invoke("Add", 0.01);
    p.invoke("Ping", 0);
    EXPECT_TRUE(lab.log.take().empty());
    lab.frames(1);
    // Start comes before the delayed calls of the same frame. Add takes an int, and invoke() gives
    // none, so it receives 0.
    EXPECT_EQ(lab.log.take(), (Lines{"start Cup", "ping Cup", "add 0 Cup"}));
}

TEST_F(Components, InvokeOfAnUnknownOperationIsASetupError) {
    Probe& p = world.create("Cup").add<Probe>();
    try {
        // The name is checked when invoke() is called, not when the delay is over, so the throw
        // comes without running a frame.
        p.invoke("Nope", 1);
        FAIL() << "no throw";
    } catch (const SetupError& e) {
        EXPECT_STREQ(e.what(), "Probe has no operation \"Nope\" to invoke");
    }
}

TEST_F(Components, DelayedCallsStandStillWhileTimeIsPaused) {
    Probe& p = world.create("Cup").add<Probe>();
    lab.log.take();
    p.invoke("Ping", 0.1);
    world.time().timeScale = 0;
    // The probe still starts during the pause; only the clock that delays are measured on stands
    // still.
    lab.frames(60);
    EXPECT_EQ(lab.log.take(), Lines{"start Cup"});
    world.time().timeScale = 1;
    // Six frames at 60 a second make up the whole 0.1 s, which was still to run after the pause.
    lab.frames(6);
    EXPECT_EQ(lab.log.take(), Lines{"ping Cup"});
}

TEST_F(Components, OperationsAreFoundByNameInTheType) {
    const ComponentType& type = Probe::Type();
    ASSERT_NE(type.findOperation("Add"), nullptr);
    EXPECT_TRUE(type.findOperation("Add")->takesInt);
    EXPECT_FALSE(type.findOperation("Ping")->takesInt);
    EXPECT_EQ(type.findOperation("ping"), nullptr) << "names are case-sensitive";
    Probe& p = world.create("Cup").add<Probe>();
    // A direct call runs at once and needs no frame, so the log has no start line between awake
    // and add.
    World::call(p, *type.findOperation("Add"), 7);
    EXPECT_EQ(lab.log.take(), (Lines{"awake Cup", "add 7 Cup"}));
}

TEST_F(Components, FindComponentAnswersTheFirstLiveOneInCreationOrder) {
    Probe& first = world.create("A").add<Probe>();
    Probe& second = world.create("B").add<Probe>();
    EXPECT_EQ(world.findComponent<Probe>(), &first);
    // No frame follows, so the search must pass over the removed probe while it is still in
    // memory.
    first.gameObject().remove(first);
    EXPECT_EQ(world.findComponent<Probe>(), &second);
}

TEST_F(Components, PostedEventsAndFocusChangesArriveAtTheStartOfTheNextFrame) {
    GameObject& o = world.create("Cup");
    o.add<Probe>().loud = true;
    lab.frames(1);
    lab.log.take();
    world.post([&] { lab.log.info("posted"); });
    world.setFocus(false);
    EXPECT_TRUE(lab.log.lines.empty());
    lab.frames(1);
    // Both arrive before the frame's updates, the posted call ahead of the focus change, in the
    // order they were made.
    EXPECT_EQ(lab.log.take(), (Lines{"posted", "blur Cup", "update Cup"}));
}

}  // namespace
}  // namespace sip::test
