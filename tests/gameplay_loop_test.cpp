// The play loop: matching, payment, the unlock rule, the level end, pause, refill
// offers and the rate popup.

#include <map>
#include <set>

#include "game/menus/selection_scene.h"
#include "gameplay_fixture.h"
#include "scene_boxes.h"
#include "station_fixture.h"

namespace sip::testing {
namespace {

// Plays orders without touching the station's buttons: playLevel brings the level to the first
// customer's glass, then serve writes the ordered drink straight into the player's record and
// waits out the payment. Tests that need other conditions change the shared coins or clock between
// the two calls.
class PlayLoop : public GameplayTest {
protected:
    // Opens the level and waits until the first customer's glass has arrived.
    void playLevel(int stored, int active, std::uint64_t seed = 1) {
        open({.level = stored, .activeLevel = active}, seed);
        SelectionScene::MyBtnNumber = active;  // as the level selection leaves it
        // The glass arrives within 2.5 s; three more frames leave a margin. Cheking turns on with
        // the arrival, so it shows that the level got that far.
        run(2.55);
        ASSERT_TRUE(GamePlay::Cheking);
    }
    // Serves the current order and waits for its payment.
    void serve() {
        copyOrder();
        // The match takes the next frame and the payment follows two seconds later; 2.05 s is 123
        // frames, a little more than both need.
        run(2.05);
    }
    // Adds up the plays of the objects numbered 1 to count, so a result of 1 means that one object
    // of the group was played, once. Effects are counted by their particles, sounds by their
    // audio.
    int timesPlayed(const char* prefix, int count, bool particles) {
        int plays = 0;
        for (int n = 1; n <= count; ++n) {
            GameObject& o = obj(prefix + std::to_string(n));
            plays += particles ? o.particles().playCount() : o.audio().playCount();
        }
        return plays;
    }
};

TEST_F(PlayLoop, ASlotThatMatchedOnceStaysMatched) {
    playLevel(2, 2);
    const DrinkRecord order = generator().orders;
    DrinkRecord& drink = station().OrderButtonNumbers;
    drink[0] = order[0];
    frame();
    EXPECT_TRUE(play().Match0);
    drink[0] = "Juice9";  // the player's slot changes afterwards
    frame();
    EXPECT_TRUE(play().Match0);
    EXPECT_FALSE(play().MatchAll);
    // Slot 0 still holds Juice9, so the drink as it stands differs from the order. It passes
    // because Match0 kept its earlier result.
    for (std::size_t s = 1; s < 8; ++s) drink[s] = order[s];
    const std::size_t before = log.lines.size();
    frame();
    EXPECT_EQ(linesSince(before), (std::vector<std::string>{"All is done"}));
    EXPECT_TRUE(play().MatchAll);
    EXPECT_FALSE(GamePlay::Cheking);
    EXPECT_EQ(generator().orders, DrinkRecord{});
    EXPECT_EQ(station().OrderButtonNumbers, DrinkRecord{});
}

TEST_F(PlayLoop, AServedOrderIsPaidTwoSecondsLaterAndTheNextOneComes) {
    playLevel(2, 2);
    // Signs of use are planted in the counters and the glass, so that the values after the payment
    // show a reset and not merely an untouched scene.
    UiContoller::JuiceBtnCounter = 2;
    UiContoller::NumberOfButton = 3;
    obj("MainFruit").sprite().color = Color::white(1);
    obj("MainGlassLiquid0").sprite().size = Vec2{0.71f, 0.69f};
    copyOrder();
    frame();
    const std::size_t before = log.lines.size();
    run(1.95);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 0);
    run(0.05);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 50);
    EXPECT_EQ(textOf("Coins"), "50");
    EXPECT_EQ(linesSince(before), (std::vector<std::string>{"250", "My Coins is 50"}));
    EXPECT_EQ(UiContoller::JuiceBtnCounter, 0);
    EXPECT_EQ(UiContoller::NumberOfButton, 0);
    EXPECT_FALSE(play().MatchAll);
    EXPECT_FALSE(play().Match3);
    // The player's glass is emptied and the next customer's glass is on its way.
    EXPECT_EQ(alpha("MainFruit"), 0);
    EXPECT_EQ(obj("MainGlassLiquid0").sprite().size->y, 0);
    for (const char* part : {"MainCream", "MCandy8", "MainIce5", "MFIce1", "SpriralStraw", "MainStraw", "MainGlass", "MGlassF1"})
        EXPECT_EQ(alpha(part), 0) << part;
    EXPECT_EQ(generator().orders[slot::kGlass], "Glass0");
    // A glass starts its slide at 1.84, so beyond 1.7 it has barely set off, and Cheking stays off
    // until it arrives.
    EXPECT_GT(obj("Glass").localPosition().x, 1.7f);
    EXPECT_FALSE(GamePlay::Cheking);
    // Each served drink is celebrated: one effect, one cheer, one jingle.
    EXPECT_EQ(timesPlayed("TaskP", 14, true), 1);
    EXPECT_EQ(timesPlayed("Front", 11, false), 1);
    EXPECT_EQ(timesPlayed("Task", 12, false), 1);
}

TEST_F(PlayLoop, AServedDrinkIsCelebratedInColourWithSparklesAndCoinsFlyingToTheCounter) {
    playLevel(2, 2);
    // Read before serving, because the payment sends the glass back to its starting place for the
    // next customer.
    const Vec3 glass = obj("Glass").position();
    serve();
    int played = 0;
    for (int n = 1; n <= 14; ++n) {
        GameObject& effect = obj("TaskP" + std::to_string(n));
        if (effect.particles().playCount() == 0) continue;
        played = n;
        SCOPED_TRACE(effect.name());
        EXPECT_GE(effect.particles().settings.colors.size(), 4u) << "confetti of many colours";
        ASSERT_FALSE(effect.children().empty());
        for (GameObject* sparkle : effect.children()) EXPECT_EQ(sparkle->particles().playCount(), 1);
    }
    ASSERT_NE(played, 0);
    frame();
    std::set<std::uint32_t> colours;
    // Packs a colour into one number, red above green above blue, so the set counts distinct
    // colours. Red 1, green 0.5 and blue 0 become 255, 127 and 0, or 0xFF7F00.
    for (const auto& p : obj("TaskP" + std::to_string(played)).particles().particles())
        colours.insert(static_cast<std::uint32_t>(p.color.r * 255) << 16 | static_cast<std::uint32_t>(p.color.g * 255) << 8 |
                       static_cast<std::uint32_t>(p.color.b * 255));
    EXPECT_GE(colours.size(), 3u);

    // The coins leave the customer's glass one after another and land on the counter's coin.
    GameObject& first = obj("FlyingCoin1");
    const Vec3 counter = obj("CoinsIcon").position();
    EXPECT_TRUE(first.activeSelf());
    const float start = first.position().x;
    EXPECT_LT(start, glass.x + 0.5f);
    EXPECT_GT(start, counter.x);
    // Caught in flight: after 0.3 s the coin is more than one unit nearer the counter but not
    // there yet. A second later all six are put away and the counter's icon is at its normal size.
    run(0.3);
    EXPECT_LT(first.position().x, start - 1);
    EXPECT_GT(first.position().x, counter.x);
    run(1.0);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(active("FlyingCoin" + std::to_string(i))) << i;
    EXPECT_EQ(obj("CoinsIcon").localScale(), (Vec3{1, 1, 1}));
}

TEST_F(PlayLoop, TheFirstLevelIsWonByOneDrink) {
    open({.activeLevel = 1});
    SelectionScene::MyBtnNumber = 1;
    run(2.55);
    const std::size_t before = log.lines.size();
    // Level 1 pays 250 for an order, which is its whole target, so the level ends at the payment
    // instead of by the clock. The log closes with abc in that case.
    serve();
    EXPECT_EQ(linesSince(before), (std::vector<std::string>{"All is done", "250", "My Coins is 250", "abc"}));
    EXPECT_TRUE(active("LevelPopup"));
    EXPECT_FALSE(active("GameOverPopup"));
    EXPECT_FALSE(play().timerS);
    EXPECT_FALSE(play().AgainGlass);
    EXPECT_EQ(storedInt("level"), 2);
    EXPECT_EQ(timesPlayed("TaskP", 14, true), 1);  // still celebrated
    run(3);
    EXPECT_EQ(generator().orders, DrinkRecord{});  // and no next customer
    EXPECT_EQ(obj("Glass").localPosition().x, 1.84f);
}

struct UnlockCase {
    int chosen;  // the level last chosen on the selection screen
    int stored;
    int storedAfter;
};

void PrintTo(const UnlockCase& c, std::ostream* out) { *out << "chosen " << c.chosen << ", stored " << c.stored; }

class UnlockRule : public PlayLoop, public ::testing::WithParamInterface<UnlockCase> {};

// The level played is 1 in each case, so what is unlocked depends on MyBtnNumber and not on
// ActiveLevel: chosen 5 with 5 stored gives 6.
TEST_P(UnlockRule, WinningALevelUnlocksTheNextOnceAndNeverPastTwenty) {
    const UnlockCase& c = GetParam();
    open({.level = c.stored, .activeLevel = 1});  // level 1 is won by one drink
    SelectionScene::MyBtnNumber = c.chosen;
    run(2.55);
    serve();
    ASSERT_TRUE(active("LevelPopup"));
    EXPECT_EQ(storedInt("level"), c.storedAfter);
}

// Replaying a lower level, as 2 with 6 stored, changes nothing. Level 20 with 19 stored gives 20,
// where one more than the chosen level would be 21.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockRule,
                         ::testing::Values(UnlockCase{1, 1, 2}, UnlockCase{5, 5, 6}, UnlockCase{2, 6, 6},
                                           UnlockCase{3, 7, 7}, UnlockCase{19, 19, 20}, UnlockCase{20, 20, 20},
                                           UnlockCase{20, 19, 20}));

struct TimeUpCase {
    int coinsShort;  // below the target
    const char* line;
    const char* popup;
    int storedAfter;
};

void PrintTo(const TimeUpCase& c, std::ostream* out) { *out << c.coinsShort << " coins short"; }

class TimeUp : public PlayLoop, public ::testing::WithParamInterface<TimeUpCase> {};

TEST_P(TimeUp, EndsTheLevelOnceByTheCoins) {
    const TimeUpCase& c = GetParam();
    playLevel(3, 3);
    // Level 3's target is 300: 299 coins lose and exactly 300 win.
    GamePlay::CollectedCoinsCount = 300 - c.coinsShort;
    // Six frames take the clock from 1.05 to about 0.95. The level ends when less than one second
    // is left, not at zero, so the clock stops above 0 while the timer already reads 00:00.
    SelectionScene::TimeNumber = 1.05f;
    const std::size_t before = log.lines.size();
    run(0.1);
    EXPECT_EQ(linesSince(before), (std::vector<std::string>{c.line}));
    EXPECT_LT(SelectionScene::TimeNumber, 1);
    EXPECT_GT(SelectionScene::TimeNumber, 0);
    EXPECT_EQ(textOf("Timer"), "00:00");
    EXPECT_TRUE(active(c.popup));
    EXPECT_FALSE(active(std::string(c.popup) == "LevelPopup" ? "GameOverPopup" : "LevelPopup"));
    EXPECT_FALSE(active("RatePopup"));
    EXPECT_FALSE(play().timerS);
    EXPECT_FALSE(play().AgainGlass);
    EXPECT_EQ(storedInt("level"), c.storedAfter);
    const float timeLeft = SelectionScene::TimeNumber;
    run(3);
    EXPECT_EQ(linesSince(before).size(), 1u);  // once
    EXPECT_EQ(SelectionScene::TimeNumber, timeLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeUp,
                         ::testing::Values(TimeUpCase{1, "Over", "GameOverPopup", 3},
                                           TimeUpCase{0, "Complete", "LevelPopup", 4}));

// The last drink of a level, finished just before the countdown ends: it is paid before
// the level is judged, and the level ends once, with its coins counted.
struct LastDrinkCase {
    const char* when;
    float clockBefore;  // on the clock in the frame before the straw goes in
    // The drink adds 50 and level 2 asks for 250, so 200 becomes a win and 150 a loss.
    int coinsBefore;
    std::vector<std::string> lines;  // from the match to the end of the level
    const char* popup;
    int storedAfter;
};

void PrintTo(const LastDrinkCase& c, std::ostream* out) { *out << c.when; }

class LastDrink : public StationTest, public ::testing::WithParamInterface<LastDrinkCase> {};

TEST_P(LastDrink, IsPaidBeforeTheLevelIsJudged) {
    const LastDrinkCase& c = GetParam();
    openLevel(2, 2);
    SelectionScene::MyBtnNumber = 2;
    GamePlay::CollectedCoinsCount = c.coinsBefore;
    buildAllButTheStraw(generator().orders);
    // Set after the other parts are in, so frames spent on them take nothing from it. The tap
    // itself costs one frame, which is why two cases add 1/60 s to get 1.63 s.
    SelectionScene::TimeNumber = c.clockBefore;
    const std::size_t before = log.lines.size();
    tapAt("StrawBtn");
    ASSERT_TRUE(play().MatchAll) << "the drink is matched in the frame of its last press";
    run(1.9);
    // In the 1.63 s cases the clock falls below one second after about 0.63 s, yet at 1.9 s
    // nothing is judged, because the payment is still to come.
    EXPECT_FALSE(active("LevelPopup"));
    EXPECT_FALSE(active("GameOverPopup"));
    run(3);

    const std::set<std::string> watched = {"All is done", "250", "My Coins is 200", "My Coins is 250",
                                           "Over", "Complete", "abc"};
    std::vector<std::string> lines;
    // Button presses may log lines of their own. Walking the log and not the set keeps the order
    // and any repeats, so a level ended twice would show.
    for (const std::string& line : linesSince(before))
        if (watched.contains(line)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(textOf("Coins"), std::to_string(c.coinsBefore + 50));
    EXPECT_TRUE(active(c.popup));
    EXPECT_FALSE(active(std::string(c.popup) == "LevelPopup" ? "GameOverPopup" : "LevelPopup"));
    EXPECT_EQ(storedInt("level"), c.storedAfter);
    EXPECT_FALSE(play().timerS);
    EXPECT_FALSE(play().AgainGlass);
    EXPECT_EQ(generator().orders, DrinkRecord{}) << "no customer comes after the level's end";
    EXPECT_EQ(textOf("Timer"), "00:00");
}

// At 1.005 the tap's own frame brings the clock to about 0.988, so match and time-up fall
// together. Complete and Over close a level ended by the clock, abc one ended by a payment.
INSTANTIATE_TEST_SUITE_P(
    Cases, LastDrink,
    ::testing::Values(
        LastDrinkCase{"reaching the target 1.63 s before the end", 1.63f + 1 / 60.0f, 200,
                      {"All is done", "250", "My Coins is 250", "Complete"}, "LevelPopup", 3},
        LastDrinkCase{"short of the target 1.63 s before the end", 1.63f + 1 / 60.0f, 150,
                      {"All is done", "250", "My Coins is 200", "Over"}, "GameOverPopup", 2},
        LastDrinkCase{"in the frame the clock falls below a second", 1.005f, 200,
                      {"All is done", "250", "My Coins is 250", "Complete"}, "LevelPopup", 3},
        LastDrinkCase{"paid while the clock still runs", 2.9f, 200,
                      {"All is done", "250", "My Coins is 250", "abc"}, "LevelPopup", 3}));

TEST_F(PlayLoop, TimeUpFreezesAGlassOnItsWay) {
    playLevel(2, 2);
    copyOrder();
    run(2.05);  // paid; the next glass has just set off
    // One frame is enough to bring this below a second; 50 of 250 coins then lose the level while
    // the glass is still sliding.
    SelectionScene::TimeNumber = 1.01f;
    const float x = obj("Glass").localPosition().x;
    run(1);
    ASSERT_TRUE(active("GameOverPopup"));
    EXPECT_NEAR(obj("Glass").localPosition().x, x, 0.13f);  // a frame or two, then it stops
    EXPECT_GT(obj("Glass").localPosition().x, 1.0f);
    EXPECT_FALSE(GamePlay::Cheking);  // it never arrives
}

TEST_F(PlayLoop, AnOrderServedAfterTheEndIsPaidButBringsNoOther) {
    playLevel(2, 2);
    SelectionScene::TimeNumber = 1.01f;
    run(0.1);
    ASSERT_TRUE(active("GameOverPopup"));
    const std::size_t before = log.lines.size();
    // The unserved order is still in the record after the end, so it can be matched and paid. The
    // 50 coins neither open the other popup nor call a new customer.
    serve();
    EXPECT_EQ(linesSince(before), (std::vector<std::string>{"All is done", "250", "My Coins is 50"}));
    EXPECT_FALSE(active("LevelPopup"));
    EXPECT_EQ(generator().orders, DrinkRecord{});
}

TEST_F(PlayLoop, PauseStopsTheClockTheWaitsAndTheTweens) {
    playLevel(2, 2);
    // Starts the arrow's movement, so there is a tween for the pause to stop.
    play().downArrow(0, 0);
    copyOrder();
    frame();  // done; the payment waits two seconds
    tapAt("PauseBtn");  // from the next frame on
    EXPECT_TRUE(active("PauseBG"));
    EXPECT_EQ(world().time().timeScale, 0);
    const float timeLeft = SelectionScene::TimeNumber;
    const Vec3 arrowAt = obj("Arrow").position();
    run(5);
    EXPECT_EQ(SelectionScene::TimeNumber, timeLeft);
    EXPECT_EQ(obj("Arrow").position(), arrowAt);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 0);
    tapAt("PauseBGResumeBtn");
    EXPECT_FALSE(active("PauseBG"));
    EXPECT_EQ(world().time().timeScale, 1);
    run(2);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 50);
    EXPECT_NEAR(SelectionScene::TimeNumber, timeLeft - 2.0f, 0.04f);
}

TEST_F(PlayLoop, AnEmptyJarOffersARefillByTheCoins) {
    playLevel(2, 2);
    // A full jar is 1.471087 high and a pour takes 0.3, so five leave 1.471087 - 1.5 = -0.028913,
    // and the jar counts as empty.
    obj("Carrot").sprite().size = Vec2{1.02f, -0.028913f};  // five pours from full
    GamePlay::CollectedCoinsCount = 9;
    frame();
    EXPECT_TRUE(active("VideoFill1"));
    EXPECT_FALSE(active("CoinFill1"));
    // 10 coins are enough for the coin offer, 9 are not, and the jar's two badges replace each
    // other rather than show together.
    GamePlay::CollectedCoinsCount = 10;
    frame();
    EXPECT_TRUE(active("CoinFill1"));
    EXPECT_FALSE(active("VideoFill1"));
    for (int jar : {0, 2, 3, 4, 5}) {
        EXPECT_FALSE(active("CoinFill" + std::to_string(jar)));
        EXPECT_FALSE(active("VideoFill" + std::to_string(jar)));
    }
}

struct RateCase {
    int level;
    bool online;
    int rated;
    bool offered;
};

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << "level " << c.level << (c.online ? " online" : " offline") << ", rate " << c.rated;
}

class RatePopupRule : public PlayLoop, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RatePopupRule, IsOfferedOnlyOnWinningARatingLevelOnline) {
    const RateCase& c = GetParam();
    open({.level = c.level, .activeLevel = c.level, .rate = c.rated});
    run(2.55);
    if (!c.online) world().app().setReachability(Reachability::NotReachable);
    // One drink short of the target: level 4 goes from 250 to 300 with the next payment.
    GamePlay::CollectedCoinsCount = BtnLevel::TotalCoins - 50;
    serve();
    ASSERT_TRUE(active("LevelPopup"));
    EXPECT_EQ(active("RatePopup"), c.offered);
    // Online, the flag is off after the win whether or not the popup came up. Offline the
    // expression is false anyway, so the flag is left unchecked.
    EXPECT_FALSE(play().forRateus && c.online);
}

// The first case is offered; the next three each change one condition, and each is enough to
// withhold it: rated before, offline, or level 5, which is no rating level.
INSTANTIATE_TEST_SUITE_P(Cases, RatePopupRule,
                         ::testing::Values(RateCase{4, true, 0, true}, RateCase{4, true, 1, false},
                                           RateCase{4, false, 0, false}, RateCase{5, true, 0, false},
                                           RateCase{20, true, 0, true}));

TEST_F(PlayLoop, RatingStoresItOpensTheStoreAndIsNotAskedAgain) {
    open({.level = 4, .activeLevel = 4});
    run(2.55);
    GamePlay::CollectedCoinsCount = 250;
    serve();
    ASSERT_TRUE(active("RatePopup"));
    tapAt("RatePopupRateBtn");
    EXPECT_FALSE(active("RatePopup"));
    EXPECT_EQ(storedInt("rate"), 1);
    EXPECT_EQ(world().app().openedLinks(), (std::vector<std::string>{"market://details?id=com.sipshop.game"}));

    // Level 8 is a rating level too, with a target of 400, so 350 and one drink win it. The popup
    // stays away because the stored rate is now 1.
    session->store().setInt("ActiveLevel", 8);
    world().openSceneNow("DemoScene");
    run(2.55);
    GamePlay::CollectedCoinsCount = 350;
    serve();
    ASSERT_TRUE(active("LevelPopup"));
    EXPECT_FALSE(active("RatePopup"));
}

// The rate popup opens over the level-complete popup: one popup shows at a time, so its
// card hides that popup whole, and nothing on it but its buttons reads as a choice (no
// row of stars to pick from that a tap cannot reach).
TEST_F(PlayLoop, TheRatePopupHidesTheLevelPopupAndOffersNoChoiceButItsButtons) {
    open({.level = 4, .activeLevel = 4});
    run(2.55);
    GamePlay::CollectedCoinsCount = 250;
    serve();
    ASSERT_TRUE(active("RatePopup"));
    ASSERT_TRUE(active("LevelPopup"));
    const auto rectOf = [&](const std::string& name) {
        return test::worldRect(obj(name), test::spriteArea(world(), obj(name)));
    };
    const Rect card = rectOf("RatePopupPanel");
    for (GameObject* part : obj("LevelPopup").children()) {
        if (!part->hasSprite() || part->name() == "LevelPopupDim") continue;
        const Rect r = rectOf(part->name());
        EXPECT_TRUE(test::inside(r, card)) << part->name() << " shows round the rate popup";
    }
    // Counts the plain pictures by image path. A path used twice among them would look like a row
    // to choose from; buttons and pieces with a collider are left out.
    std::map<std::string, int> pictures;
    for (GameObject* part : obj("RatePopup").children()) {
        if (!part->hasSprite() || part->hasButton() || part->hasCollider()) continue;
        pictures[part->sprite().sprite.path] += 1;
    }
    for (const auto& [picture, count] : pictures) EXPECT_EQ(count, 1) << picture << " in a row, as if to pick one";
}

TEST_F(PlayLoop, LaterClosesTheRatePopup) {
    open({.level = 4, .activeLevel = 4});
    run(2.55);
    GamePlay::CollectedCoinsCount = 250;
    serve();
    tapAt("RatePopupLaterBtn");
    EXPECT_FALSE(active("RatePopup"));
    // The rate stays 0, the value with which a won rating level offers the popup, so putting it
    // off does not count as rating.
    EXPECT_EQ(storedInt("rate"), 0);
}

}  // namespace
}  // namespace sip::testing
