// Opening scenes: at the end of the frame, by name or build number, with kept objects.

#include <gtest/gtest.h>

#include "support.h"

namespace sip::test {
namespace {

using Lines = std::vector<std::string>;

// Both scene files are written before each test, but no scene is open yet, so a test chooses how
// it enters Alpha.
class Scenes : public ::testing::Test {
protected:
    // The name Radio occurs in both scenes on purpose: Alpha's is kept and has a child, Beta's is
    // plain, so the tests can tell which of the two a lookup returned.
    Scenes() {
        lab.scene("Alpha", R"([
            {"name": "Radio", "keep": true, "components": [{"type": "Probe", "loud": true}],
             "children": [{"name": "Speaker"}]},
            {"name": "Counter", "components": [{"type": "Probe"}]}
        ])");
        lab.scene("Beta", R"([
            {"name": "Radio"},
            {"name": "Shelf", "components": [{"type": "Probe", "target": "Radio", "friends": ["Radio", "Shelf"]}]}
        ])");
    }
    Lab lab;
    // A reference into lab, so lab has to stay declared first.
    World& world = lab.world;
};

TEST_F(Scenes, OpenSceneTakesEffectAtTheEndOfTheFrame) {
    world.openSceneNow("Alpha");
    EXPECT_EQ(world.sceneName(), "Alpha");
    GameObject* counter = world.find("Counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->require<Probe>().started()) << "a first scene stands started, before any frame";
    // Emptying the log here leaves only the scene change for the later comparison.
    lab.log.take();

    world.openScene("Beta");
    EXPECT_TRUE(world.sceneChangePending());
    EXPECT_EQ(world.sceneName(), "Alpha");
    EXPECT_EQ(world.find("Counter"), counter);
    lab.frames(1);
    EXPECT_EQ(world.sceneName(), "Beta");
    EXPECT_FALSE(world.sceneChangePending());
    EXPECT_EQ(world.find("Counter"), nullptr);
    // "update Radio" comes from Alpha's loud, kept Radio; Beta's own Radio has no Probe to write
    // anything.
    EXPECT_EQ(lab.log.take(), (Lines{"update Radio", "awake Shelf", "sees target Shelf", "start Shelf"}))
        << "the old scene runs its last frame, then the new scene's objects wake and start before it is drawn";
    lab.frames(1);
    EXPECT_EQ(lab.log.take(), (Lines{"update Radio"}));
}

TEST_F(Scenes, OpenSceneByBuildNumber) {
    world.openSceneNow("Alpha");
    world.openScene(2);
    lab.frames(1);
    EXPECT_EQ(world.sceneName(), "Beta");
    // A number outside the build list throws at the call itself, unlike an unknown name, which is
    // found out only when the frame ends.
    EXPECT_THROW(world.openScene(3), SetupError);
    EXPECT_THROW(world.openScene(-1), SetupError);
}

TEST_F(Scenes, KeptObjectsSurviveWithTheirChildrenAndOthersGo) {
    world.openSceneNow("Alpha");
    GameObject* radio = world.find("Radio");
    const Probe& radioProbe = radio->require<Probe>();
    world.openScene("Beta");
    lab.frames(2);
    EXPECT_EQ(world.find("Radio"), radio) << "the kept one is older than Beta's own Radio";
    EXPECT_NE(world.find("Speaker"), nullptr);
    EXPECT_EQ(world.find("Counter"), nullptr);
    EXPECT_EQ(radio->get<Probe>(), &radioProbe);
    // One update comes from the last frame under Alpha and one from the first full frame under
    // Beta.
    EXPECT_EQ(radioProbe.updates, 2) << "a kept component goes on, with no second awake or start";
    EXPECT_TRUE(world.kept(*world.find("Speaker")));
}

TEST_F(Scenes, KeepingAChildKeepsItsRoot) {
    // With Beta empty, whatever is found after the change must have been carried over.
    lab.scene("Beta", "[]");
    world.openSceneNow("Alpha");
    world.keepAcrossScenes(world.object("Counter"));
    GameObject& tray = world.create("Tray");
    GameObject& cup = world.create("Cup", &tray);
    // Only the child is asked for, yet Tray, its root, must survive too.
    world.keepAcrossScenes(cup);
    world.openScene("Beta");
    lab.frames(1);
    EXPECT_NE(world.find("Counter"), nullptr);
    EXPECT_NE(world.find("Tray"), nullptr);
    EXPECT_NE(world.find("Cup"), nullptr);
}

TEST_F(Scenes, SettingsNameTheNewScenesObjectsEvenWhenAKeptOneSharesTheName) {
    world.openSceneNow("Alpha");
    GameObject* keptRadio = world.find("Radio");
    world.openScene("Beta");
    lab.frames(1);
    const Probe& shelf = lab.probe("Shelf");
    ASSERT_TRUE(shelf.target.alive());
    // A lookup by name would give the older, kept Radio, so the settings of Shelf must be resolved
    // among Beta's own objects.
    EXPECT_NE(shelf.target.get(), keptRadio);
    EXPECT_EQ(shelf.target->parent(), nullptr);
    EXPECT_TRUE(shelf.target->children().empty()) << "Beta's Radio, not the kept one with its Speaker";
    ASSERT_EQ(shelf.friends.size(), 2u);
    EXPECT_EQ(shelf.friends[0].get(), shelf.target.get());
    EXPECT_EQ(shelf.friends[1].get(), &shelf.gameObject());
}

// A script's open (say after a call that asked for a scene change) is the last word.
TEST_F(Scenes, OpeningASceneAtOnceDropsAChangeAskedForEarlier) {
    world.openSceneNow("Alpha");
    world.openScene("Beta");
    // If the earlier request were still pending, the next frame would end in Beta.
    world.openSceneNow("Alpha");
    lab.frames(1);
    EXPECT_EQ(world.sceneName(), "Alpha");
    EXPECT_NE(world.find("Counter"), nullptr);
}

TEST_F(Scenes, AMissingSceneFailsBeforeTheOpenSceneGoes) {
    world.openSceneNow("Alpha");
    world.openScene("Nowhere");
    try {
        lab.frames(1);
        FAIL() << "no throw";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(std::string(e.what()), (lab.dir / "scenes/Nowhere.json").string() + ": (file): no such scene file");
    }
    EXPECT_EQ(world.sceneName(), "Alpha");
    EXPECT_NE(world.find("Counter"), nullptr);
    // The failed request is dropped, so the next frame does not try it again.
    EXPECT_FALSE(world.sceneChangePending());
}

TEST_F(Scenes, SceneNamesCannotLeaveTheSceneFolder) {
    // The file does exist at the path the name leads to, so the throw comes from the name and not
    // from a missing file.
    lab.dir.write("Outside.json", R"({"objects": []})");
    EXPECT_THROW(world.openSceneNow("../Outside"), SceneFileError);
    EXPECT_THROW(world.openSceneNow(""), SceneFileError);
}

TEST_F(Scenes, TheSceneSetsTheCamera) {
    // This replaces the fixture's Alpha with the object form of a scene file, which has room for a
    // camera beside the objects.
    lab.dir.write("scenes/Alpha.json", R"({"camera": {"aspect": 1.5, "background": "#ff000080"}, "objects": []})");
    world.openSceneNow("Alpha");
    EXPECT_FLOAT_EQ(world.camera().aspect, 1.5f);
    EXPECT_FLOAT_EQ(world.camera().background.r, 1);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(world.camera().background.a, 128 / 255.0f, 1e-6);
}

}  // namespace
}  // namespace sip::test
