// The colour aid: with it on, every juice layer of the customer's glass and of the
// player's glass carries the mark of its juice, placed on the part of the layer in
// sight, and each juice button carries the same mark; with it off no mark shows.

#include <array>
#include <set>
#include <string>

#include "autoplay/counter_legend.h"
#include "game/play/juice_mark.h"
#include "gameplay_fixture.h"

namespace sip::testing {
namespace {

constexpr std::array<const char*, 6> kJuiceNames = {"mango", "carrot", "orange", "strawberry", "coffee", "milk"};
constexpr std::array<const char*, 6> kJarMarks = {"MangoJuiceMark",      "CarrotJuiceMark", "OrangeJuiceMark",
                                                  "StrawberryJuiceMark", "CoffeeMark",      "MilkMark"};

std::string markOf(int juice) { return std::string("GamePlay/marks/") + kJuiceNames[static_cast<std::size_t>(juice)]; }
int juiceOf(const std::string& slot) { return std::stoi(slot.substr(5)); }  // "Juice3"

struct Span {
    float min, max;
};

class ColourAid : public GameplayTest {
protected:
    // Level 20, every juice open, the first customer's glass arrived.
    void playLevel20(std::uint64_t seed, bool aid) {
        open({.level = 20, .activeLevel = 20}, seed);
        session->store().setInt("ColourAid", aid ? 1 : 0);
        run(2.6);
        ASSERT_TRUE(GamePlay::Cheking);
    }
    bool markShown(const std::string& name) { return alpha(name) == 1; }
    std::string picture(const std::string& name) { return obj(name).sprite().sprite.path; }
    // Where a sprite lies up its parent's space, and half the mark's height.
    Span upOf(const std::string& name) {
        const GameObject& o = obj(name);
        const SpriteRenderer& s = o.sprite();
        const float h = s.size->y, y = o.localPosition().y - s.pivot.y * h;
        return {std::min(y, y + h), std::max(y, y + h)};
    }
    float halfMark(const std::string& name) { return obj(name).sprite().size->y / 2; }

    std::vector<std::string> allMarks() {
        std::vector<std::string> names = {"GlassMark0", "GlassMark1", "MainGlassMark0", "MainGlassMark1"};
        names.insert(names.end(), kJarMarks.begin(), kJarMarks.end());
        return names;
    }
};

TEST_F(ColourAid, OffByDefaultAndThenNoMarkShows) {
    open({.level = 20, .activeLevel = 20}, 1);
    run(2.6);
    for (const std::string& name : allMarks()) EXPECT_FALSE(markShown(name)) << name;
}

// On every glass kind: the lower juice's mark in the middle of the lower layer, the
// upper juice's above it, where that layer shows over the lower one.
TEST_F(ColourAid, EachLayerOfTheCustomersGlassCarriesItsJuicesMarkWhereItShows) {
    std::set<std::string> kinds;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        playLevel20(seed, true);
        const DrinkRecord& order = generator().orders;
        kinds.insert(order[7]);
        for (int layer = 0; layer < 2; ++layer) {
            const std::string mark = "GlassMark" + std::to_string(layer);
            EXPECT_TRUE(markShown(mark));
            EXPECT_EQ(picture(mark), markOf(juiceOf(order[static_cast<std::size_t>(layer)])));
        }
        const Span lower = upOf("GlassLiquid0"), upper = upOf("GlassLiquid1");
        const float y0 = obj("GlassMark0").localPosition().y, y1 = obj("GlassMark1").localPosition().y;
        EXPECT_NEAR(y0, (lower.min + lower.max) / 2, 1e-4);
        EXPECT_GT(y1, lower.max) << "the upper mark sits on the upper layer's part in sight";
        EXPECT_LT(y1, upper.max);
        EXPECT_GE(y1 - y0, halfMark("GlassMark0") + halfMark("GlassMark1") - 0.05f) << "the marks barely touch";
    }
    EXPECT_EQ(kinds.size(), 3u) << "every glass kind was seen";
}

TEST_F(ColourAid, TheJuiceButtonsCarryTheSameMarks) {
    playLevel20(1, true);
    const auto& layerMark = obj("GlassMark0").require<JuiceMark>();
    for (int juice = 0; juice < 6; ++juice) {
        const std::string name = kJarMarks[static_cast<std::size_t>(juice)];
        EXPECT_TRUE(markShown(name)) << name;
        EXPECT_EQ(picture(name), markOf(juice)) << name;
        EXPECT_EQ(picture(name), layerMark.marks[static_cast<std::size_t>(juice)].path) << name;
    }
}

TEST_F(ColourAid, ThePlayersMarksFollowThePourAndTheDiscard) {
    playLevel20(2, true);
    const DrinkRecord order = generator().orders;
    const int kind = std::stoi(order[7].substr(5));
    tapAt(legend::kGlassButtons[static_cast<std::size_t>(kind)]);
    const int first = juiceOf(order[0]), second = juiceOf(order[1]);
    tapAt(legend::kJuices[static_cast<std::size_t>(first)].button);
    EXPECT_FALSE(markShown("MainGlassMark0")) << "too little juice yet to hold a mark";
    run(2.5);
    EXPECT_TRUE(markShown("MainGlassMark0"));
    EXPECT_EQ(picture("MainGlassMark0"), markOf(first));
    EXPECT_FALSE(markShown("MainGlassMark1"));
    tapAt(legend::kJuices[static_cast<std::size_t>(second)].button);
    run(2.5);
    EXPECT_TRUE(markShown("MainGlassMark1"));
    EXPECT_EQ(picture("MainGlassMark1"), markOf(second));
    tapAt(legend::kDiscardButton);
    run(1.5);
    EXPECT_FALSE(markShown("MainGlassMark0")) << "an emptied glass carries no mark";
    EXPECT_FALSE(markShown("MainGlassMark1"));
}

TEST_F(ColourAid, TheAidComesOnAtOnceFromThePausePopup) {
    playLevel20(3, false);
    tapAt("PauseBtn");
    tapAt("PauseColourAidSwitch");
    EXPECT_EQ(world().time().timeScale, 0);
    EXPECT_EQ(storedInt("ColourAid"), 1);
    for (const char* name : {"GlassMark0", "GlassMark1", "MangoJuiceMark", "MilkMark"})
        EXPECT_TRUE(markShown(name)) << name;
    tapAt("PauseColourAidSwitch");
    EXPECT_FALSE(markShown("GlassMark0"));
}

}  // namespace
}  // namespace sip::testing
