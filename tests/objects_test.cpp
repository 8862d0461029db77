// Scene objects: the name index, the hierarchy and its transforms, destruction, and
// references that notice destruction.

#include <gtest/gtest.h>

#include <algorithm>

#include "support.h"

namespace sip::test {
namespace {

// Builds small worlds by hand or from a JSON scene, changes the objects in them, and checks what
// name lookup, transforms, references and the log then say. The Lab owns the world and the log;
// Probe components write lines to that log, and a test empties it with take() before the step it
// wants to look at. Much turns on when things go: destroy() leaves an object findable until the
// frame ends, while destroyNow() takes it out at once and leaves its memory until then. So tests
// step lab.frames() between destroying and checking, and must not use a plain reference after that
// step.
class Objects : public ::testing::Test {
protected:
    // A root object placed as given.
    GameObject& placed(const std::string& name, Vec3 position, float degrees, Vec3 scale) {
        // The object is a root, so the local values given here are its world values too.
        // KeepsTheWorldTransform relies on that when it compares child.position() with the case's
        // childPosition.
        GameObject& o = world.create(name);
        o.setLocalPosition(position);
        o.setLocalEulerAngles({0, 0, degrees});
        o.setLocalScale(scale);
        return o;
    }
    Lab lab;
    // Declared after lab, because members are initialised in order and this reference is taken
    // from lab.
    World& world = lab.world;
};

// ---- the name index --------------------------------------------------------------------

TEST_F(Objects, NameIndexFollowsCreateRenameAndDestroy) {
    GameObject& a = world.create("Lemon");
    GameObject& child = world.create("Peel", &a);
    EXPECT_EQ(world.find("Lemon"), &a);
    EXPECT_EQ(world.find("Peel"), &child);

    // A rename has to drop the old entry as well as add the new one, so both names are looked up.
    a.setName("Lime");
    EXPECT_EQ(world.find("Lemon"), nullptr);
    EXPECT_EQ(world.find("Lime"), &a);

    world.destroyNow(a);  // takes its children with it
    EXPECT_EQ(world.find("Lime"), nullptr);
    EXPECT_EQ(world.find("Peel"), nullptr);
    // The two lookups differ on a missing name: find() answers null, object() throws.
    EXPECT_THROW(world.object("Lime"), SetupError);
}

TEST_F(Objects, DestroyWaitsForTheEndOfTheFrame) {
    GameObject& a = world.create("Cup");
    a.add<Probe>().loud = true;
    // The id is copied now because `a` dangles once the frame below has ended; afterwards the
    // lookup goes by this number.
    const std::uint64_t id = a.id();
    lab.log.take();

    world.destroy(a);
    EXPECT_TRUE(a.destroyed());
    EXPECT_EQ(world.find("Cup"), &a) << "still there until the frame ends";
    lab.frames(1);
    EXPECT_EQ(lab.log.take(), (std::vector<std::string>{"start Cup", "update Cup"}))
        << "a destroyed object still runs the frame it was destroyed in";
    // From here on `a` refers to freed memory, so the checks go through the name, the saved id and
    // the count of live probes.
    EXPECT_EQ(world.find("Cup"), nullptr);
    EXPECT_EQ(world.objectById(id), nullptr);
    EXPECT_EQ(Probe::live, 0);
}

TEST_F(Objects, DestroyNowTakesTheObjectOutAtOnceAndFreesItAtTheEndOfTheFrame) {
    GameObject& a = world.create("Cup");
    a.add<Probe>().loud = true;
    lab.log.take();

    world.destroyNow(a);
    EXPECT_EQ(world.find("Cup"), nullptr);
    EXPECT_EQ(Probe::live, 1) << "a component may be destroying its own object: memory goes later";
    lab.frames(1);
    EXPECT_TRUE(lab.log.take().empty()) << "no handler runs on a destroyed object";
    EXPECT_EQ(Probe::live, 0);
}

TEST_F(Objects, FindAnswersTheOldestOfObjectsSharingAName) {
    GameObject& first = world.create("Twin");
    GameObject& second = world.create("Twin");
    EXPECT_EQ(world.find("Twin"), &first);

    // A rename away and back does not make the first object the younger one.
    first.setName("Away");
    EXPECT_EQ(world.find("Twin"), &second);
    // The index has to order by age, not by when a name was taken: one that appended the renamed
    // object last would answer `second` here.
    first.setName("Twin");
    EXPECT_EQ(world.find("Twin"), &first);

    world.destroyNow(first);
    EXPECT_EQ(world.find("Twin"), &second);
}

// A kept object and its copy in the reloaded scene share a name for a moment: find()
// answers the kept one, and the copy that destroys itself in its awake() is gone at once,
// before any later object of the scene looks.
TEST_F(Objects, KeptObjectAndItsCopyFromAReloadedScene) {
    // The order in the file matters: Keeper's copy wakes first and destroys itself, so Looker's
    // awake() already meets a target that is gone.
    lab.scene("Alpha", R"([
        {"name": "Keeper", "keep": true, "components": [{"type": "Probe", "unique": true}]},
        {"name": "Looker", "components": [{"type": "Probe", "target": "Keeper"}]}
    ])");
    world.openSceneNow("Alpha");
    GameObject* kept = world.find("Keeper");
    ASSERT_NE(kept, nullptr);
    lab.log.take();

    world.openScene("Alpha");
    lab.frames(1);
    EXPECT_EQ(world.find("Keeper"), kept);
    // The kept Keeper is still alive, so the target reported gone is the scene's own copy and not
    // the object find() answers.
    EXPECT_EQ(lab.log.take(),
              (std::vector<std::string>{"duplicate Keeper", "awake Looker", "target gone Looker", "start Looker"}))
        << "the copy is gone before the next awake, and never starts";
    // Counts the roots by hand, because find() would answer the kept object even if a copy were
    // left behind it.
    int keepers = 0;
    for (GameObject* root : world.roots()) keepers += root->name() == "Keeper";
    EXPECT_EQ(keepers, 1);
}

// ---- hierarchy and transforms ------------------------------------------------------------

struct ParentCase {
    const char* name;
    Vec3 parentPosition;
    float parentDegrees;
    Vec3 parentScale;
    Vec3 childLocal;
    // Worked out as scale, then rotation, then the parent's position. For "rotated and mirrored",
    // (1, 0) scaled by -1 is (-1, 0), turned by 90 degrees is (0, -1), and moved by (2, 1) is (2,
    // 0).
    Vec3 childWorld;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam() to the existing fixture without bringing in a second
// ::testing::Test base.
class ChildPosition : public Objects, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(ChildPosition, WorldAndLocalAgree) {
    const ParentCase& c = GetParam();
    GameObject& parent = placed("Parent", c.parentPosition, c.parentDegrees, c.parentScale);
    GameObject& child = world.create("Child", &parent);
    child.setLocalPosition(c.childLocal);
    EXPECT_TRUE(near(child.position(), c.childWorld));

    // And back: setting the world position gives the same local one.
    child.setLocalPosition({});
    // The local position was just reset to zero, so the match below can come only from undoing the
    // parent's transform. For "mirrored", (1, 1.5) less (2, 1) is (-1, 0.5), and dividing by the
    // scale (-1, 1) gives (1, 0.5).
    child.setPosition(c.childWorld);
    EXPECT_TRUE(near(child.localPosition(), c.childLocal));
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, ChildPosition,
    ::testing::Values(ParentCase{"moved", {2, 1, 0}, 0, {1, 1, 1}, {1, 0, 0}, {3, 1, 0}},
                      ParentCase{"rotated", {2, 1, 0}, 90, {1, 1, 1}, {1, 0, 0}, {2, 2, 0}},
                      ParentCase{"scaled", {2, 1, 0}, 0, {2, 2, 1}, {1, 1, 0}, {4, 3, 0}},
                      ParentCase{"mirrored", {2, 1, 0}, 0, {-1, 1, 1}, {1, 0.5f, 0}, {1, 1.5f, 0}},
                      ParentCase{"rotated and mirrored", {2, 1, 0}, 90, {-1, 1, 1}, {1, 0, 0}, {2, 0, 0}},
                      ParentCase{"depth adds", {0, 0, -1}, 0, {1, 1, 1}, {0, 0, -2}, {0, 0, -3}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "rotated and
        // mirrored" becomes rotated_and_mirrored. The cast matters because std::isalnum is
        // undefined for a negative char.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(Objects, GrandchildWorldPositionAndRotationCompose) {
    GameObject& a = world.create("A");
    a.setLocalPosition({1, 0, 0});
    a.setLocalEulerAngles({0, 0, 90});
    GameObject& b = world.create("B", &a);
    b.setLocalPosition({1, 0, 0});
    b.setLocalEulerAngles({0, 0, 90});
    GameObject& c = world.create("C", &b);
    c.setLocalPosition({1, 0, 0});
    c.setLocalEulerAngles({0, 0, 30});
    // b's offset (1, 0) turned by a's 90 degrees is (0, 1), plus a's (1, 0) gives (1, 1). c's
    // offset is turned by 90 + 90 = 180 degrees to (-1, 0), which gives (0, 1).
    EXPECT_TRUE(near(b.position(), {1, 1, 0}));
    EXPECT_TRUE(near(c.position(), {0, 1, 0}));
    EXPECT_FLOAT_EQ(c.eulerAngles().z, 210);
    c.setEulerAngles({0, 0, 0});
    // Angles are sums and differences that are not wrapped: 90 + 90 + 30 stays 210, and a world
    // angle of 0 under a parent at 180 is -180, not 180.
    EXPECT_FLOAT_EQ(c.localEulerAngles().z, -180);
}

TEST_F(Objects, MirroredScaleFlipsTheDrawnImage) {
    GameObject& o = world.create("Arm");
    o.setLocalScale({-1, 1, 1});
    const Affine2 m = o.worldMatrix();
    // The determinant tells a mirror from a turn. A rotation by 180 degrees would also send (1, 0)
    // to (-1, 0), but its determinant is positive.
    EXPECT_LT(m.a * m.d - m.b * m.c, 0) << "negative x scale mirrors";
    EXPECT_TRUE(near(Vec3{m.apply({1, 0}).x, m.apply({1, 0}).y, 0}, {-1, 0, 0}));
}

struct ReparentCase {
    const char* name;
    Vec3 parentPosition;
    float parentDegrees;
    Vec3 parentScale;
    // A world position, since the child starts as a root.
    Vec3 childPosition;
    float childDegrees;
    Vec3 childScale;
};
void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class Reparent : public Objects, public ::testing::WithParamInterface<ReparentCase> {};

// setParent keeps the world position, and the object is drawn exactly as before.
TEST_P(Reparent, KeepsTheWorldTransform) {
    const ReparentCase& c = GetParam();
    GameObject& parent = placed("Parent", c.parentPosition, c.parentDegrees, c.parentScale);
    GameObject& child = placed("Child", c.childPosition, c.childDegrees, c.childScale);
    // The whole matrix is kept because position alone would miss a changed angle, size or
    // mirroring.
    const Affine2 before = child.worldMatrix();

    child.setParent(&parent);
    ASSERT_EQ(child.parent(), &parent);
    ASSERT_EQ(parent.children().back(), &child);
    EXPECT_TRUE(near(child.position(), c.childPosition));
    EXPECT_TRUE(near(child.worldMatrix(), before));

    // Going back to the root has to work out the local values a second time, so an error made in
    // either direction shows in the last two checks.
    child.setParent(nullptr);
    EXPECT_EQ(world.roots().back(), &child);
    EXPECT_TRUE(near(child.position(), c.childPosition));
    EXPECT_TRUE(near(child.worldMatrix(), before));
}

// Each parent's x and y scales have the same size and differ at most in sign. An unequal scale
// combined with a turn between parent and child would shear the child, which a position, an angle
// and a scale cannot express.
INSTANTIATE_TEST_SUITE_P(
    Transforms, Reparent,
    ::testing::Values(
        ReparentCase{"moved_parent", {2, 1, 0}, 0, {1, 1, 1}, {3, 4, 0}, 0, {1, 1, 1}},
        ReparentCase{"rotated_parent", {1, 1, 0}, 90, {1, 1, 1}, {3, 4, 0}, 10, {1, 1, 1}},
        ReparentCase{"scaled_parent", {1, 1, 0}, 30, {2, 2, 1}, {3, 4, 0}, 0, {1, 1, 1}},
        ReparentCase{"mirrored_parent", {1, 0, 0}, 0, {-1, 1, 1}, {3, 4, 0}, 0, {1, 1, 1}},
        ReparentCase{"mirrored_child", {5, 0, 0}, 0, {1, 1, 1}, {3, 4, 0}, 0, {-1, 1, 1}},
        ReparentCase{"mirrored_rotated_child", {5, 0, 0}, 20, {1, 1, 1}, {3, 4, 0}, 35, {-1, 1, 1}},
        ReparentCase{"both_mirrored", {5, 0, 0}, 0, {-1, 1, 1}, {3, 4, 0}, 0, {-1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Objects, SetParentWithoutKeepingTheWorldKeepsTheLocalValues) {
    GameObject& parent = world.create("Parent");
    parent.setLocalPosition({2, 0, 0});
    GameObject& child = world.create("Child");
    child.setLocalPosition({1, 1, 0});
    // With false the local (1, 1) stays and the world position jumps to (2, 0) + (1, 1) = (3, 1).
    child.setParent(&parent, false);
    EXPECT_TRUE(near(child.localPosition(), {1, 1, 0}));
    EXPECT_TRUE(near(child.position(), {3, 1, 0}));
}

TEST_F(Objects, ChildrenKeepTheirOrderAndActiveFlagsCompose) {
    GameObject& parent = world.create("Shelf");
    GameObject& a = world.create("A", &parent);
    GameObject& b = world.create("B", &parent);
    EXPECT_EQ(&parent.child(0), &a);
    EXPECT_EQ(&parent.child(1), &b);
    EXPECT_THROW(parent.child(2), SetupError);

    // activeSelf() is the object's own flag; activeInHierarchy() also asks its ancestors.
    parent.setActive(false);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(a.activeInHierarchy());
    // The parent is switched on again first, so that the disabled canvas alone accounts for the
    // last check.
    parent.setActive(true);
    parent.makeCanvas();
    parent.setCanvasEnabled(false);
    EXPECT_FALSE(b.activeInHierarchy()) << "a disabled canvas hides its subtree";
}

TEST_F(Objects, MissingPartsAreSetupErrorsNamingTheObject) {
    GameObject& o = world.create("Plain");
    // A try block rather than EXPECT_THROW, because the message is checked too: it has to say
    // which object lacks what.
    try {
        o.sprite();
        FAIL() << "no sprite, no throw";
    } catch (const SetupError& e) {
        EXPECT_STREQ(e.what(), "object \"Plain\" has no sprite");
    }
    EXPECT_THROW(o.require<Probe>(), SetupError);
    EXPECT_THROW(o.button(), SetupError);
}

// ---- references ----------------------------------------------------------------------------

TEST_F(Objects, ObjectRefNoticesDestruction) {
    GameObject& a = world.create("Popup");
    ObjectRef ref(&a);
    EXPECT_TRUE(ref.alive());
    EXPECT_EQ(&*ref, &a);

    world.destroy(a);
    EXPECT_TRUE(ref.alive()) << "until the end of the frame";
    lab.frames(1);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(ref.get(), nullptr);
    // isSet() stays true after the object dies, which tells a lost reference from one that was
    // never given an object.
    EXPECT_TRUE(ref.isSet());
    EXPECT_THROW(ref->name(), SetupError);

    GameObject& b = world.create("Popup");
    EXPECT_FALSE(ref.alive()) << "a new object of the same name is a different object";
    ObjectRef refB(&b);
    world.destroyNow(b);
    // Unlike destroy(), destroyNow() makes the reference dead before the frame ends, even though
    // the memory is still held.
    EXPECT_FALSE(refB.alive()) << "at once";

    ObjectRef unset;
    EXPECT_FALSE(unset.isSet());
    EXPECT_THROW(unset->name(), SetupError);
}

}  // namespace
}  // namespace sip::test

namespace sip::test {
namespace {

// Late calls on an object that destroyNow() has already taken out: they must come to
// nothing, not to freed memory when the object goes at the end of the frame.
TEST_F(Objects, WorkStartedOnAnObjectAlreadyDestroyedComesToNothing) {
    GameObject& o = world.create("Popup");
    world.destroyNow(o);
    bool completed = false;
    // `o` may still be used here because its memory is held until the frame ends. The callback
    // must not run at all: a dropped tween is not a finished one.
    world.tweens().moveLocal(o, {1, 0, 0}, 0.1f).onComplete([&] { completed = true; });
    Probe& late = o.add<Probe>();
    late.loud = true;
    lab.log.take();
    // Frees `o` and `late`, so the checks below touch neither.
    lab.frames(20);
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.tweens().count(), 0u);
    EXPECT_TRUE(lab.log.take().empty());
    EXPECT_EQ(Probe::live, 0);
}

TEST_F(Objects, AnObjectCannotBecomeItsOwnAncestor) {
    GameObject& a = world.create("A");
    GameObject& b = world.create("B", &a);
    GameObject& c = world.create("C", &b);
    // a under c would close the ring a, b, c, a, and a walk up the parents would never end. The
    // checks after the throws make sure a refused call has changed nothing.
    EXPECT_THROW(a.setParent(&c), SetupError);
    EXPECT_THROW(a.setParent(&a), SetupError);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_TRUE(a.activeInHierarchy());
}

// A particle effect's sparks come from a stream of their own: a celebration of any size
// leaves the game's draws (the customers' orders) as they would have been. Its emitter
// is also dropped from the frame's work once its object is gone.
TEST(Particles, EffectsNeverTakeFromTheGamesRandomSource) {
    // Each call has a Lab of its own, so both runs begin from the same random state and differ
    // only in the number of sparks.
    const auto drawsAfterFrames = [](int sparks) {
        Lab lab;
        GameObject& fizz = lab.world.create("Fizz");
        fizz.addParticles().settings.burst = sparks;
        fizz.particles().play();
        lab.frames(30);
        // Makes sure the sparks really flew; without them equal draws would prove nothing.
        EXPECT_EQ(fizz.particles().particles().empty(), sparks == 0);
        lab.world.destroy(fizz);
        lab.frames(2);
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i) draws.push_back(lab.world.random().range(0, 1000));
        return draws;
    };
    EXPECT_EQ(drawsAfterFrames(0), drawsAfterFrames(200));
}

// With a palette each spark takes one of its colours; without, the effect's own colour.
TEST(Particles, EachSparkTakesAColourOfThePalette) {
    Lab lab;
    GameObject& fizz = lab.world.create("Fizz");
    ParticleSettings& s = fizz.addParticles().settings;
    // 60 sparks over three colours is about 20 each, so the limit of more than 5 below leaves wide
    // room for chance.
    s.burst = 60;
    s.lifetime = 5;
    const std::vector<Color> palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    s.colors = palette;
    fizz.particles().play();
    lab.frames(1);
    std::vector<int> seen(palette.size(), 0);
    for (const auto& p : fizz.particles().particles()) {
        // An exact comparison is right because a spark takes a palette colour as it is, not a
        // blend of two.
        const auto at = std::find(palette.begin(), palette.end(), p.color);
        ASSERT_NE(at, palette.end());
        ++seen[static_cast<std::size_t>(at - palette.begin())];
    }
    for (int n : seen) EXPECT_GT(n, 5);

    s.colors.clear();
    s.startColor = {1, 1, 0, 1};
    fizz.particles().play();
    lab.frames(1);
    // Sparks of the first burst may still be alive with palette colours, so the check looks at the
    // newest, at the back. Yellow is not in the palette and can come only from startColor.
    EXPECT_EQ(fizz.particles().particles().back().color, (Color{1, 1, 0, 1}));
}

}  // namespace
}  // namespace sip::test
