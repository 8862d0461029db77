// Customer orders: the unlock schedule, the draws, the log lines and the dress of the
// customer's glass.

#include <cmath>
#include <set>

#include "gameplay_fixture.h"

namespace sip::testing {
namespace {

using SlotValues = std::array<std::set<std::string>, 8>;

// Builds the names with indices 0 up to count - 1, so numbered("Ice", 2) gives {"Ice0", "Ice1"}. A
// count of 0 gives an empty set, not a set holding the empty string.
std::set<std::string> numbered(const std::string& word, int count) {
    std::set<std::string> codes;
    for (int i = 0; i < count; ++i) codes.insert(word + std::to_string(i));
    return codes;
}

// One row of the schedule. Each count says how many indices, starting at 0, may turn up in an
// order. The rows below fill these fields by position, so reordering two fields of the same type
// would still compile and silently change the cases.
struct ScheduleCase {
    int level;
    int glassKinds, juices, fruits, straws, iceKinds;
    bool cream, candy;
    std::vector<std::string> locksGone;

    // Turns the counts into the exact set of values each slot may take, in the slot order of
    // DrinkRecord. The empty string stands for "none". Cream and candy stay optional once
    // unlocked, so their sets hold both "" and the name.
    SlotValues expected() const {
        SlotValues v;
        // Both juice layers draw from the same unlocked juices, hence one set for two slots.
        v[0] = v[1] = numbered("Juice", juices);
        v[2] = numbered("Fruit", fruits);
        v[3] = cream ? std::set<std::string>{"", "Cream1"} : std::set<std::string>{""};
        v[4] = candy ? std::set<std::string>{"", "Candy1"} : std::set<std::string>{""};
        // Level 12, for example, has cream but no candy: this slot becomes {"", "Cream1"} and the
        // next one stays {""}.
        v[5] = iceKinds ? numbered("Ice", iceKinds) : std::set<std::string>{""};
        v[6] = numbered("Straw", straws);
        // Unlike cream, ice is in every order once it is unlocked: with one kind the set is
        // {"Ice0"}, without "". The zero case needs its own branch because numbered() would return
        // an empty set, while the slot is still seen holding "".
        v[7] = numbered("Glass", glassKinds);
        return v;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScheduleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ScheduleCase& c, std::ostream* out) { *out << "stored level " << c.level; }

// The locks the schedule test looks at, both for being gone and for still being there. A lock
// missing from this list is never checked, even if a kLocks list names it. By level 19 all twenty
// are gone.
const std::vector<std::string> kAllLocks = {
    "Lock0Bg",      "Lock1Bg",      "Lock2Bg",      "Lock3Bg",      "Lock4Bg",    "Lock5Bg",
    "ToppingLock0", "ToppingLock1", "ToppingLock2", "ToppingLock3", "ToppingLock4", "ToppingLock5",
    "Glass1Lock",   "Glass2Lock",   "Glass3Lock",   "StrawLock",    "SprialStrawLock", "IceLock",
    "FlavouredIceLock", "CreamLock"};

// Takes the list by value, so the list of the earlier level stays as it was and the longer copy is
// returned.
std::vector<std::string> plus(std::vector<std::string> locks, std::initializer_list<const char*> more) {
    locks.insert(locks.end(), more.begin(), more.end());
    return locks;
}

// The locks gone by each level: those of the level before and the ones it adds.
const std::vector<std::string> kLocks1 = {"Glass1Lock", "Lock0Bg", "Lock1Bg", "ToppingLock0", "ToppingLock1", "StrawLock"};
// Each list is built from the one above it when the program starts. Objects of one source file are
// initialised from top to bottom, so these definitions must keep their order. Levels without a
// list of their own, such as 4 or 7, add nothing and use the previous one.
const auto kLocks2 = plus(kLocks1, {"ToppingLock2"});
const auto kLocks3 = plus(kLocks2, {"IceLock"});
const auto kLocks5 = plus(kLocks3, {"Lock2Bg"});
const auto kLocks6 = plus(kLocks5, {"Glass2Lock"});
const auto kLocks8 = plus(kLocks6, {"Lock3Bg"});
const auto kLocks9 = plus(kLocks8, {"ToppingLock3"});
const auto kLocks11 = plus(kLocks9, {"Glass3Lock"});
const auto kLocks12 = plus(kLocks11, {"CreamLock"});
const auto kLocks13 = plus(kLocks12, {"FlavouredIceLock"});
// ToppingLock5 goes before ToppingLock4: in the table candy arrives at level 14, and the fifth
// fruit only at 17.
const auto kLocks14 = plus(kLocks13, {"ToppingLock5"});
const auto kLocks17 = plus(kLocks14, {"ToppingLock4", "SprialStrawLock"});
const auto kLocks18 = plus(kLocks17, {"Lock4Bg"});
const auto kLocks19 = plus(kLocks18, {"Lock5Bg"});

class UnlockSchedule : public GameplayTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(UnlockSchedule, OrdersOfferWhatTheStoredLevelUnlocks) {
    const ScheduleCase& c = GetParam();
    // The active level is 2 in every case, so the stored level alone makes the difference between
    // them.
    open({.level = c.level, .activeLevel = 2});
    SlotValues seen;
    // Collects every value seen in each slot. The sets are compared for equality later, so a value
    // that never turns up fails just like one that should still be locked. The count has to be
    // large enough for rare values: with six equally likely juices, 300 draws would miss a given
    // one with a chance of (5/6)^300, about 2e-24.
    for (int n = 0; n < 300; ++n) {
        const DrinkRecord& order = nextOrder();
        for (std::size_t s = 0; s < 8; ++s) seen[s].insert(order[s]);
        // The sets per slot lose which values came together, so the rule that candy needs cream
        // has to be checked on each order.
        if (order[slot::kCandy] == "Candy1") {
            ASSERT_EQ(order[slot::kCream], "Cream1");
        }
    }
    const SlotValues expected = c.expected();
    for (std::size_t s = 0; s < 8; ++s) EXPECT_EQ(seen[s], expected[s]) << "slot " << s;
    frame();
    for (const std::string& lock : kAllLocks) {
        // Tested in both directions: a listed lock must no longer exist, and one that is not
        // listed must still be in the scene.
        const bool gone = std::find(c.locksGone.begin(), c.locksGone.end(), lock) != c.locksGone.end();
        EXPECT_EQ(exists(lock), !gone) << lock;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, UnlockSchedule,
    ::testing::Values(  // level, glass kinds, juices, fruits, straws, ice kinds, cream, candy, locks gone
        ScheduleCase{1, 1, 1, 1, 1, 0, false, false, kLocks1},  // juice 0 and fruit 0 only
        ScheduleCase{2, 1, 2, 3, 1, 0, false, false, kLocks2},
        ScheduleCase{3, 1, 2, 3, 1, 1, false, false, kLocks3},
        ScheduleCase{4, 1, 2, 3, 1, 1, false, false, kLocks3},
        ScheduleCase{5, 1, 3, 3, 1, 1, false, false, kLocks5},
        ScheduleCase{6, 2, 3, 3, 1, 1, false, false, kLocks6},
        ScheduleCase{7, 2, 3, 3, 1, 1, false, false, kLocks6},
        ScheduleCase{8, 2, 4, 3, 1, 1, false, false, kLocks8},
        ScheduleCase{9, 2, 4, 4, 1, 1, false, false, kLocks9},
        ScheduleCase{10, 2, 4, 4, 1, 1, false, false, kLocks9},
        ScheduleCase{11, 3, 4, 4, 1, 1, false, false, kLocks11},
        ScheduleCase{12, 3, 4, 4, 1, 1, true, false, kLocks12},
        ScheduleCase{13, 3, 4, 4, 1, 2, true, false, kLocks13},
        ScheduleCase{14, 3, 4, 4, 1, 2, true, true, kLocks14},
        ScheduleCase{15, 3, 4, 4, 1, 2, true, true, kLocks14},
        ScheduleCase{16, 3, 4, 4, 1, 2, true, true, kLocks14},
        ScheduleCase{17, 3, 4, 5, 2, 2, true, true, kLocks17},
        ScheduleCase{18, 3, 5, 5, 2, 2, true, true, kLocks18},
        ScheduleCase{19, 3, 6, 5, 2, 2, true, true, kLocks19},
        ScheduleCase{20, 3, 6, 5, 2, 2, true, true, kLocks19},
        // A hand-edited save outside 1 to 20 orders as the nearest level.
        ScheduleCase{25, 3, 6, 5, 2, 2, true, true, kLocks19},
        ScheduleCase{-3, 1, 1, 1, 1, 0, false, false, kLocks1}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the minus sign
        // is spelled out: -3 becomes "LevelMinus3".
        const int level = info.param.level;
        return level < 0 ? "LevelMinus" + std::to_string(-level) : "Level" + std::to_string(level);
    });

// Orders treat 25 like 20 and -3 like 1, as the last rows of the table show, but that limit must
// not be written back to the save.
TEST_F(GameplayTest, AStoredLevelOutsideTheTableIsLeftAsItIs) {
    open({.level = 25, .activeLevel = 2});
    nextOrder();
    EXPECT_EQ(storedInt("level"), 25);
    open({.level = -3, .activeLevel = 2});
    nextOrder();
    EXPECT_EQ(storedInt("level"), -3);
}

TEST_F(GameplayTest, TheSameSeedDrawsTheSameOrders) {
    // Opens a new session for each call, so the draws start again from the seed. The orders are
    // stored as copies and stay comparable after the next session replaces this one.
    const auto ordersOf = [this](std::uint64_t seed) {
        open({.level = 20, .activeLevel = 20}, seed);
        std::vector<DrinkRecord> orders;
        for (int n = 0; n < 3; ++n) orders.push_back(nextOrder());
        return orders;
    };
    const auto first = ordersOf(1);
    // Pins the first order of seed 1. Adding, removing or reordering random draws can change this
    // record even when the rules for orders stay the same.
    EXPECT_EQ(first[0], (DrinkRecord{"Juice4", "Juice2", "Fruit4", "Cream1", "Candy1", "Ice0", "Straw0", "Glass1"}));
    EXPECT_EQ(ordersOf(1), first);
    EXPECT_NE(ordersOf(2), first);
}

// At level 1 each slot has a single possible value, so repeated draws give the same record. The
// one log line still has to appear for each of them.
TEST_F(GameplayTest, TheTutorialOrderLogsTheStrawDraw) {
    open({.level = 1, .activeLevel = 1});
    for (int n = 0; n < 3; ++n) {
        // Remembers the length of the log, so that linesSince() returns only what this one draw
        // wrote.
        const std::size_t before = log.lines.size();
        EXPECT_EQ(nextOrder(), (DrinkRecord{"Juice0", "Juice0", "Fruit0", "", "", "", "Straw0", "Glass0"}));
        EXPECT_EQ(linesSince(before), (std::vector<std::string>{"0"}));
    }
}

// Rebuilds the expected log from the order itself. A Glass1 order with cream and candy gives "1",
// "Glass1", "123", "abcd 1", "yes", "1234"; a Glass0 order with neither gives just "0", "Glass0".
// Comparing whole lists also catches extra lines and a changed sequence.
TEST_F(GameplayTest, EachOrderLogsItsGlassIceAndCandyInOrder) {
    open({.level = 20, .activeLevel = 20}, 7);
    for (int n = 0; n < 100; ++n) {
        const std::size_t before = log.lines.size();
        const DrinkRecord& order = nextOrder();
        // Cuts off the five letters of "Glass" and leaves the kind's number.
        const std::string kind = order[slot::kGlass].substr(5);
        std::vector<std::string> expected = {kind, "Glass" + kind};
        if (kind == "1") expected.push_back("123");
        // This line depends on cream, not on candy: an order without cream writes none, and the
        // final digit tells whether candy came with it.
        if (order[slot::kCream] == "Cream1") expected.push_back(order[slot::kCandy] == "Candy1" ? "abcd 1" : "abcd 0");
        if (order[slot::kCandy] == "Candy1") {
            expected.push_back("yes");
            expected.push_back("1234");
        }
        ASSERT_EQ(linesSince(before), expected) << "order " << n;
    }
}

// Level 5 is the last one with a single glass kind in the schedule, so the lines about the glass
// must not appear yet.
TEST_F(GameplayTest, BelowLevelSixOrdersLogNothing) {
    open({.level = 5, .activeLevel = 5});
    const std::size_t before = log.lines.size();
    for (int n = 0; n < 20; ++n) nextOrder();
    EXPECT_TRUE(linesSince(before).empty());
}

// ---- the dress of the customer's glass ------------------------------------------------

struct KindLayout {
    // Path of the glass sprite, and also the stem of two others: the checks append "_front" and
    // "_liquid" to it.
    const char* body;
    Vec2 liquid0Size, liquid1Size;
    // Local positions, each relative to the part's own parent. They can't be compared with one
    // another: candy has an x near -7.19 and cream near -0.007, yet both end up at the same place
    // on the glass. onGlass() brings parts into one frame.
    Vec3 liquid0At, liquid1At, fruit, straw, spiral, cream, candy;
    // Offsets of the five ice pieces, in the order of the children of the ice object.
    std::array<Vec2, 5> ice;
};

// Indexed by the number in the glass name, so "Glass2" uses the third entry. Sizes and positions
// are compared exactly, which is why the long decimals must not be rounded.
const std::array<KindLayout, 3> kKinds = {{
    {"GamePlay/glass/glass0", {0.71f, 0.6910563f}, {0.71f, 1.08f}, {0.004f, -0.646f, 0}, {0.004000187f, -0.646f, 0},
     {0.261f, 0.82f, 0}, {0.14f, -0.478f, 0}, {-0.03f, 0.45f, 0}, {-0.007446319f, 0.589f, 0}, {-7.186889f, -0.676f, 0},
     {{{5.634f, 0.654f}, {5.719f, 0.153f}, {5.904f, 0.28f}, {5.657f, 0.407f}, {5.821f, 0.545f}}}},
    {"GamePlay/glass/glass1", {0.8664756f, -0.4878f}, {0.8549035f, 0.76f}, {0, 0, 0}, {0, -0.483f, 0},
     {0.329f, 0.669f, 0}, {0.008f, -0.397f, 0}, {-0.04f, 0.6f, 0}, {-0.007446319f, 0.45f, 0}, {-7.186889f, -0.8f, 0},
     {{{5.579f, 0.665f}, {5.791f, 0.288f}, {5.951f, 0.382f}, {5.602f, 0.424f}, {6.003f, 0.597f}}}},
    {"GamePlay/glass/glass2", {0.9313006f, -0.6262135f}, {0.9313006f, 1.018303f}, {0, 0, 0}, {0, -0.635f, 0},
     {0.365f, 0.803f, 0}, {0.089f, -0.544f, 0}, {-0.05f, 0.48f, 0}, {-0.007446319f, 0.589f, 0}, {-7.186889f, -0.67f, 0},
     {{{5.555f, 0.574f}, {5.772f, 0.164f}, {5.951f, 0.306f}, {5.573f, 0.338f}, {6.008f, 0.573f}}}},
}};

// The tolerance is a little less than one step of an 8-bit colour channel (1/255 is about 0.0039).
// Alpha has to match exactly.
void expectNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 0.003f);
    EXPECT_NEAR(a.g, b.g, 0.003f);
    EXPECT_NEAR(a.b, b.b, 0.003f);
    EXPECT_EQ(a.a, b.a);
}

// Colour difference as the eye sees it: the distance in CIE L*a*b* (D65).
float perceivedDistance(Color a, Color b) {
    const auto lab = [](Color c) {
        // Undoes the sRGB transfer curve, which is linear near black and a power curve above that.
        // The weighted sums that follow are only valid for linear light.
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        const float r = linear(c.r), g = linear(c.g), bl = linear(c.b);
        // The divisions by the D65 white point make white come out as about 1 in x, y and z. The
        // weights of y already add up to 1, so it needs none.
        const float x = (0.4124f * r + 0.3576f * g + 0.1805f * bl) / 0.95047f;
        const float y = 0.2126f * r + 0.7152f * g + 0.0722f * bl;
        const float z = (0.0193f * r + 0.1192f * g + 0.9505f * bl) / 1.08883f;
        // A cube root, replaced by a straight line near zero, where the root would be too steep.
        // For white f is 1 for all three values, which gives L = 100, a = 0 and b = 0.
        const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
        return std::array<float, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST_F(GameplayTest, EveryJuiceReadsApartFromTheOthersAndFromAnEmptyGlass) {
    open({.level = 20, .activeLevel = 20});
    const std::vector<Color>& juices = generator().OrderFlavourColorDefault;
    // Used in the failure messages by the same index as the catalogue colours, so both must keep
    // the same order and length.
    const char* names[] = {"mango", "carrot", "orange", "strawberry", "coffee", "milk"};
    // What an empty glass shows (its tint) and what lies in it besides juice (ice).
    const std::pair<const char*, Color> empty[] = {{"an empty glass", {0.8745f, 0.9647f, 1, 1}},
                                                   {"ice", {1, 1, 1, 1}}};
    constexpr float kApart = 25;  // well past "a shade of the same"
    // The inner loop starts at i + 1, so each pair is measured once and no juice against itself.
    // Six juices make 15 pairs, plus 12 comparisons with the empty glass and the ice.
    for (std::size_t i = 0; i < juices.size(); ++i) {
        for (std::size_t k = i + 1; k < juices.size(); ++k)
            EXPECT_GE(perceivedDistance(juices[i], juices[k]), kApart) << names[i] << " and " << names[k];
        for (const auto& [what, colour] : empty)
            EXPECT_GE(perceivedDistance(juices[i], colour), kApart) << names[i] << " and " << what;
    }
}

class CustomersGlass : public GameplayTest {
protected:
    // Where a part stands on the customer's glass, in the glass's own units.
    // Where a part of the order lies on the customer's glass, in the glass's own units
    // (the scene may draw the glass at any size).
    Vec2 onGlass(const std::string& name) {
        // position() is a point in the world, and the inverse matrix removes the place and scale
        // of the glass. With a glass at x = 2 drawn at scale 2, a part at x = 3 comes out at 0.5.
        const Vec3 part = obj(name).position();
        return obj("Glass").worldMatrix().inverse().apply({part.x, part.y});
    }
    // Compares sprites, sizes, colours and local positions with the layout of this glass kind.
    // Whether those local positions look right on the glass is left to expectOnTheGlass().
    void expectDressedAs(const DrinkRecord& order, int kind) {
        const KindLayout& k = kKinds[static_cast<std::size_t>(kind)];
        EXPECT_EQ(obj("Glass").sprite().sprite.path, k.body);
        EXPECT_EQ(obj("GlassF1").sprite().sprite.path, std::string(k.body) + "_front");
        // Layer 0 shows the juice of slot 0 and layer 1 that of slot 1. The digit after the five
        // letters of "Juice" picks the catalogue colour, so "Juice4" is looked up at index 4.
        for (int layer = 0; layer < 2; ++layer) {
            GameObject& liquid = obj("GlassLiquid" + std::to_string(layer));
            EXPECT_EQ(liquid.sprite().sprite.path, std::string(k.body) + "_liquid");
            EXPECT_EQ(*liquid.sprite().size, layer == 0 ? k.liquid0Size : k.liquid1Size);
            EXPECT_EQ(liquid.localPosition(), layer == 0 ? k.liquid0At : k.liquid1At);
            // The juice's colour in the catalogue.
            expectNear(liquid.sprite().color,
                       generator().OrderFlavourColorDefault.at(std::stoul(order[static_cast<std::size_t>(layer)].substr(5))));
        }
        EXPECT_EQ(obj("OrderFruit").localPosition(), k.fruit);
        EXPECT_EQ(obj("OrderFruit").sprite().sprite.path, "GamePlay/FruitDeco/Fruit" + order[slot::kFruit].substr(5));
        EXPECT_EQ(alpha("OrderFruit"), 1);
        // Both straws stay in the scene and alpha tells them apart, so the one not ordered has to
        // be checked for being invisible.
        const bool spiral = order[slot::kStraw] == "Straw1";
        EXPECT_EQ(obj(spiral ? "OrderSpiralStraw" : "OrderStraw").localPosition(), spiral ? k.spiral : k.straw);
        EXPECT_EQ(alpha("OrderSpiralStraw"), spiral ? 1 : 0);
        EXPECT_EQ(alpha("OrderStraw"), spiral ? 0 : 1);
        const bool cream = order[slot::kCream] == "Cream1", candy = order[slot::kCandy] == "Candy1";
        EXPECT_EQ(alpha("OrderCream"), cream ? 1 : 0);
        // NoCream is the counterpart of OrderCream: exactly one of the two is visible.
        EXPECT_EQ(alpha("NoCream"), cream ? 0 : 1);
        EXPECT_EQ(alpha("Candy"), candy ? 1 : 0);
        if (cream) {
            EXPECT_EQ(obj("OrderCream").localPosition(), k.cream);
        }
        if (candy) {
            EXPECT_EQ(obj("Candy").localPosition(), k.candy);
        }
        // Anything but "Ice1" counts as plain ice, including an empty slot. The helper therefore
        // suits only orders that contain ice, as those of level 20 do.
        const bool flavoured = order[slot::kIce] == "Ice1";
        GameObject& shown = obj(flavoured ? "FlavoredIce" : "GlassIce");
        GameObject& other = obj(flavoured ? "GlassIce" : "FlavoredIce");
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(shown.child(i).localPosition(), (Vec3{k.ice[i].x, k.ice[i].y, 0})) << "ice piece " << i;
            EXPECT_EQ(shown.child(i).sprite().color.a, 1);
            EXPECT_EQ(other.child(i).sprite().color.a, 0);
        }
    }
    // The layout of the scene puts each decoration where it belongs on the glass.
    void expectOnTheGlass(const DrinkRecord& order, int kind) {
        // Half the inner width of each glass kind, in glass units. Ice must keep 0.1 away from the
        // wall, so in kind 0 its x lies between -0.34 and 0.34.
        const float halfWidth = std::array{0.44f, 0.47f, 0.51f}[static_cast<std::size_t>(kind)];
        const GameObject& ice = obj(order[slot::kIce] == "Ice1" ? "FlavoredIce" : "GlassIce");
        for (const GameObject* piece : ice.children()) {
            const Vec2 p = onGlass(piece->name());
            EXPECT_LT(std::abs(p.x), halfWidth - 0.1f) << piece->name();  // inside the walls
            EXPECT_GT(p.y, -0.2f) << piece->name();  // in the top of the drink
            EXPECT_LT(p.y, 0.5f) << piece->name();
        }
        const Vec2 fruit = onGlass("OrderFruit");
        EXPECT_GT(fruit.y, 0.55f);  // on the rim
        EXPECT_LT(std::abs(fruit.x), halfWidth);
        // Candy comes only with cream, so OrderCream is a valid point to measure from here.
        if (order[slot::kCandy] == "Candy1") {
            const Vec2 candy = onGlass("Candy"), cream = onGlass("OrderCream");
            EXPECT_LT(std::abs(candy.x - cream.x), 0.05f);  // on top of the cream
            EXPECT_GT(candy.y - cream.y, 0.1f);
            EXPECT_LT(candy.y - cream.y, 0.3f);
        }
    }
};

TEST_F(CustomersGlass, IsDressedAsTheOrderForEveryGlassKind) {
    open({.level = 20, .activeLevel = 20}, 3);
    std::set<std::string> kindsWithCandy, kindsWithout;
    for (int n = 0; n < 200; ++n) {
        const DrinkRecord order = nextOrder();
        const int kind = std::stoi(order[slot::kGlass].substr(5));
        // The checks sit in shared helpers, so without this trace a failure wouldn't say which
        // order or glass caused it.
        SCOPED_TRACE(::testing::Message() << "order " << n << ", glass kind " << kind);
        expectDressedAs(order, kind);
        expectOnTheGlass(order, kind);
        (order[slot::kCandy] == "Candy1" ? kindsWithCandy : kindsWithout).insert(order[slot::kGlass]);
        // The helpers use EXPECT and carry on after a failure. Stopping here keeps one wrong
        // offset from being reported for up to 200 orders.
        if (HasFailure()) break;
    }
    // Shows that the sample covered all three glass kinds both with and without candy. Otherwise a
    // layout could go unchecked and the test would still pass.
    EXPECT_EQ(kindsWithCandy.size(), 3u);
    EXPECT_EQ(kindsWithout.size(), 3u);
}

TEST_F(CustomersGlass, SlidesInAndOnlyThenIsCompared) {
    open({.level = 5, .activeLevel = 5});
    run(2.0);  // the first order has just been drawn
    // The drink equals the order before the glass has arrived, so only the unfinished slide can
    // hold back the comparison.
    copyOrder();
    // The slide goes from 1.84 to -0.05, a distance of 1.89, in 30 equal steps. One step is 0.063,
    // which puts the glass at about 1.777.
    EXPECT_EQ(obj("Glass").localPosition().x, 1.84f - (1.84f + 0.05f) / 30);  // one frame of the slide
    run(0.4);
    EXPECT_FALSE(GamePlay::Cheking);
    EXPECT_FALSE(play().Match0);
    EXPECT_FALSE(play().timerS);
    run(0.1);  // arrived, and the drink that matched all along is done in the next frame
    EXPECT_EQ(obj("Glass").localPosition(), (Vec3{-0.05f, -0.1550264f, 0}));
    EXPECT_TRUE(play().MatchAll);
    EXPECT_EQ(log.lines.back(), "All is done");
}

TEST_F(CustomersGlass, OnlyTheFirstLevelShowsTheHint) {
    // The active level is the first one, but the stored level is already 2, and that is enough to
    // keep the arrow hidden. The wait runs past the arrival of the glass.
    open({.level = 2, .activeLevel = 1});
    run(2.6);
    EXPECT_EQ(generator().orders[slot::kGlass], "Glass0");
    EXPECT_EQ(alpha("Arrow"), 0);
}

}  // namespace
}  // namespace sip::testing
