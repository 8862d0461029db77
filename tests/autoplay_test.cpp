// The autoplayer: it reads the order from the customer's glass, plays the levels from the
// main menu with taps alone, refills dry jars, bins its wrong drinks and reports each level.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "adsim/ad_simulator.h"
#include "app/session.h"
#include "autoplay/autoplayer.h"
#include "autoplay/counter_legend.h"
#include "autoplay/drink_plan.h"
#include "gameplay_fixture.h"
#include "runtime/quiet_log.h"
#include "support.h"

namespace sip {
namespace {

using test::RunResult;
using test::TempDir;

// Resident memory of this process, in kilobytes.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

bool underSanitizers() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

class Autoplay : public ::testing::Test {
protected:
    // A session on the real game with progress in memory, and a player on it standing
    // at the main menu.
    void start(AutoplaySettings settings, std::uint64_t seed = 1, int storedLevel = 0) {
        session = std::make_unique<Session>(testing::realGame(log, seed));
        if (storedLevel) session->store().setInt("level", storedLevel);
        player = std::make_unique<Autoplayer>(session->world(), settings, [this](const LevelResult& r) {
            results.push_back(r);
            if (afterLevel) afterLevel(r);
        });
        world().openSceneNow("MainMenu");
    }

    // Frames until the player is done; `each` runs before every frame.
    void play(const std::function<void()>& each = {}) {
        for (long frame = 0; frame < kMostFrames && !player->finished(); ++frame) {
            if (each) each();
            player->beforeFrame();
            world().tick(1.0 / 60);
        }
        ASSERT_TRUE(player->finished()) << "still playing after " << kMostFrames << " frames";
    }

    World& world() { return session->world(); }

    static constexpr long kMostFrames = 3'000'000;  // far more than levels 1 to 20 take
    QuietLog log;
    std::unique_ptr<Session> session;
    std::unique_ptr<Autoplayer> player;
    std::vector<LevelResult> results;
    std::function<void(const LevelResult&)> afterLevel;
};

// Coin targets and countdowns of the level table.
constexpr int kTargets[] = {250, 250, 300, 300, 350, 350, 400, 400, 450, 450,
                            500, 500, 550, 550, 600, 600, 650, 650, 700, 750};
constexpr int kSeconds[] = {180, 220, 230, 230, 240, 240, 240, 250, 250, 280,
                            280, 300, 350, 350, 360, 380, 400, 430, 430, 400};

// Every level, one after the other from a new player's first start, within its
// countdown; the memory after the last level is that after the first. More seeds with
// SIPSHOP_AUTOPLAY_SEEDS=N.
TEST_F(Autoplay, ASkilledPlayerCompletesLevelsOneToTwentyWithoutGrowing) {
    const char* env = std::getenv("SIPSHOP_AUTOPLAY_SEEDS");
    const int seeds = env ? std::max(1, std::atoi(env)) : 1;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        results.clear();
        long afterFirst = 0, afterLast = 0;
        afterLevel = [&](const LevelResult& r) {
            if (r.level == 1) afterFirst = residentKilobytes();
            if (r.level == 20) afterLast = residentKilobytes();
        };
        start({}, static_cast<std::uint64_t>(seed));
        play();
        EXPECT_TRUE(player->trouble().empty()) << player->trouble();
        EXPECT_TRUE(player->succeeded());
        ASSERT_EQ(results.size(), 20u);
        for (int level = 1; level <= 20; ++level) {
            const LevelResult& r = results[static_cast<std::size_t>(level - 1)];
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_EQ(r.level, level);
            EXPECT_TRUE(r.complete);
            EXPECT_GE(r.coins, kTargets[level - 1]);
            EXPECT_GE(r.orders * (level == 1 ? 250 : 50), r.coins);
            // The countdown starts when the first customer arrives, 2.5 s in.
            EXPECT_LT(r.seconds, kSeconds[level - 1] + 2.5);
        }
        EXPECT_EQ(session->store().getInt("level", 0), 20);
        // It has put away every new thing's card on the way (the last comes with level
        // 19), and a skilled player earns three stars on most levels.
        EXPECT_EQ(session->store().getInt("Introduced", 0), 19);
        int threeStars = 0;
        for (const LevelResult& r : results) {
            EXPECT_EQ(session->store().getInt("Stars" + std::to_string(r.level), 0), r.stars) << "level " << r.level;
            threeStars += r.stars == 3;
        }
        EXPECT_GE(threeStars, 15);
        const Autoplayer::Tally& t = player->tally();
        EXPECT_EQ(t.drinksBotched, 0);
        EXPECT_EQ(t.discards, 0);
        EXPECT_GT(t.coinRefills, 0);
        EXPECT_EQ(t.advertsClosed, 2 * 19 + 1);  // an interstitial on each way into and out of a level but the first
        // The sanitizers keep freed memory aside for a while, so only the plain build
        // measures.
        if (!underSanitizers()) {
            ASSERT_GT(afterFirst, 0);
            EXPECT_LE(afterLast, afterFirst + afterFirst / 10) << "kB after level 1: " << afterFirst;
        }
    }
}

// With mistakes some drinks are built wrong; each goes in the bin and is made again, on
// the first level too, where the bin stays shut until the fruit is in.
TEST_F(Autoplay, WrongDrinksAreBinnedAndTheLevelsStillEnd) {
    AutoplaySettings settings;
    settings.lastLevel = 4;
    settings.mistakes = 0.5;
    start(settings, 7);
    play();
    EXPECT_TRUE(player->trouble().empty()) << player->trouble();
    const Autoplayer::Tally& t = player->tally();
    EXPECT_GT(t.drinksBotched, 3);
    EXPECT_EQ(t.discards, t.drinksBotched);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back().level, 4);
    EXPECT_TRUE(results.back().complete);
}

// A jar that runs dry with no coins to pay is refilled by watching a rewarded advert to
// its end; when no advert can be had, the jar pours dry, and the level goes on.
TEST_F(Autoplay, ADryJarWithoutCoinsIsRefilledByAnAdvertOrPouredDry) {
    for (const bool advertsFill : {true, false}) {
        SCOPED_TRACE(advertsFill ? "adverts fill" : "rewarded adverts fail");
        results.clear();
        AutoplaySettings settings;
        settings.firstLevel = settings.lastLevel = 2;
        start(settings, 3, 2);
        if (!advertsFill) session->ads().rules().fail("rewarded", "No fill");
        bool drained = false;
        play([&] {
            // The moment the first customer arrives, both jars of level 2 are empty.
            if (drained || world().sceneName() != "DemoScene") return;
            if (!world().object("Glass1Btn").button().interactable) return;
            for (const char* jar : {"mango", "Carrot"}) world().object(jar).sprite().size = Vec2{1.02f, 0};
            drained = true;
        });
        ASSERT_TRUE(drained);
        EXPECT_TRUE(player->succeeded()) << player->trouble();
        const Autoplayer::Tally& t = player->tally();
        // One advert for each dry jar when adverts pay; a refused one is asked for once.
        EXPECT_EQ(t.advertRefills, 2);
        int rewardedShown = 0;
        for (const std::string& call : session->ads().takeJournal()) rewardedShown += call.rfind("show rewarded ", 0) == 0;
        EXPECT_EQ(rewardedShown, advertsFill ? t.advertRefills : 0);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].complete);
        // Adverts and dry pours cost no coins; only a later refill for coins does.
        EXPECT_EQ(results[0].coins, 250);
        EXPECT_EQ(results[0].orders, 5 + t.coinRefills);
    }
}

// The plan read from the customer's glass names, for every part of the order, the
// button that makes it: checked against the order the game drew, over many orders.
class ReadingTheOrder : public testing::GameplayTest {};

TEST_F(ReadingTheOrder, TheCustomersGlassShowsEveryPartOfTheOrder) {
    const char* glasses[] = {"Glass1Btn", "Glass2Btn", "Glass3Btn"};
    const char* juices[] = {"MangoJuiceBtn", "CarrotJuiceBtn", "OrangeJuiceBtn",
                            "StrawberryJuiceBtn", "CoffeeBtn", "MilkBtn"};
    const char* fruits[] = {"OrangeToppingBtn", "StrawberryToppingBtn", "PeachToppingBtn", "LemonToppingBtn",
                            "KiviToppingBtn"};
    for (const int level : {1, 2, 13, 17, 20}) {
        open({.level = level, .activeLevel = level}, static_cast<std::uint64_t>(level));
        for (int order = 0; order < 60; ++order) {
            generator().orders.fill("");  // as the play loop leaves it after a served order
            generator().GlassMove();
            const DrinkRecord& o = generator().orders;
            const auto index = [&](std::size_t slot, std::string_view word) {
                return std::stoi(o[slot].substr(word.size()));
            };
            std::vector<std::string> expected = {glasses[index(7, "Glass")], juices[index(0, "Juice")],
                                                 juices[index(1, "Juice")], fruits[index(2, "Fruit")]};
            if (o[5] == "Ice0") expected.push_back("IceBtn");
            if (o[5] == "Ice1") expected.push_back("FlavouredIceBtn");
            if (o[3] == "Cream1") expected.push_back("CreamBtn");
            if (o[4] == "Candy1") expected.push_back("CandyToppingBtn");
            expected.push_back(o[6] == "Straw1" ? "SprialStrawBtn" : "StrawBtn");

            const DrinkPlan plan = planDrink(world(), 0);
            std::vector<std::string> read;
            for (int i = 0; i < plan.count; ++i) {
                read.push_back(plan.steps[static_cast<std::size_t>(i)].button);
                EXPECT_FALSE(plan.steps[static_cast<std::size_t>(i)].done);
            }
            EXPECT_EQ(read, expected) << "level " << level << ", order " << order;
        }
    }
}

// The player's legend holds the colours the glasses really show, so a juice is read by
// its own colour and not merely by the nearest of stale ones.
TEST_F(ReadingTheOrder, TheLegendKnowsTheColourOfEachJuice) {
    open({.level = 20, .activeLevel = 20});
    const std::vector<Color>& shown = generator().OrderFlavourColorDefault;
    ASSERT_EQ(shown.size(), legend::kJuices.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE(legend::kJuices[k].button);
        const Color& known = legend::kJuices[k].colour;
        EXPECT_NEAR(known.r, shown[k].r, 1.0 / 255);
        EXPECT_NEAR(known.g, shown[k].g, 1.0 / 255);
        EXPECT_NEAR(known.b, shown[k].b, 1.0 / 255);
        EXPECT_EQ(juiceOfColour(shown[k]), static_cast<int>(k));
    }
}

// ---- the program ---------------------------------------------------------------------------

const std::regex kLevelLine(R"(> autoplay level \d+ (complete|over) orders=\d+ coins=-?\d+ seconds=\d+\.\d stars=[0-3])");

TEST(AutoplayProgram, PrintsOneLineALevelAndSavesOnlyInItsOwnFolder) {
    TempDir data, home;
    const RunResult r = test::runSipshop(
        {"--headless", "--autoplay", "--levels", "1-2", "--seed", "5", "--data-dir", data.path().string()},
        {"XDG_DATA_HOME=" + home.path().string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = r.outLines();
    ASSERT_EQ(lines.size(), 2u) << r.out;
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, kLevelLine)) << line;
    EXPECT_EQ(lines[0].rfind("> autoplay level 1 complete orders=1 coins=250 seconds=", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("> autoplay level 2 complete ", 0), 0u) << lines[1];
    EXPECT_EQ(test::runScript("print key level\n", data.path()).out, "> key level = 3\n");

    // Without a folder of its own the run leaves the player's saved game alone.
    const RunResult again = test::runSipshop({"--headless", "--autoplay", "--levels", "1", "--seed", "5"},
                                             {"XDG_DATA_HOME=" + home.path().string()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(std::filesystem::exists(home / "sipshop/progress.db"));
}

// A level the progress has not reached is reached by playing up to it, as a player
// would; only the levels asked for are reported.
TEST(AutoplayProgram, ALockedLevelIsReachedByPlayingTheLevelsBeforeIt) {
    struct Case {
        const char* what;
        int storedLevel;  // 0: a new player
    };
    for (const Case c : {Case{"a new player", 0}, Case{"progress that reached level 3", 3}}) {
        SCOPED_TRACE(c.what);
        TempDir data;
        if (c.storedLevel) test::runScript("set level " + std::to_string(c.storedLevel) + "\n", data.path());
        const RunResult r = test::runSipshop(
            {"--headless", "--autoplay", "--levels", "5-6", "--seed", "4", "--data-dir", data.path().string()});
        EXPECT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = r.outLines();
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(lines[0].rfind("> autoplay level 5 complete ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1].rfind("> autoplay level 6 complete ", 0), 0u) << lines[1];
    }
    // In memory, with no folder given, as well.
    const RunResult r = test::runSipshop({"--headless", "--autoplay", "--levels", "3", "--seed", "4"});
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.outLines().size(), 1u) << r.out;
    EXPECT_EQ(r.outLines()[0].rfind("> autoplay level 3 complete ", 0), 0u) << r.out;
}

struct Ending {
    const char* what;
    std::vector<std::string> args;
    int storedLevel;  // 0: a new player
    std::string err;  // the one line on standard error
    std::size_t lines;
};

TEST(AutoplayProgram, ALevelNotCompletedExitsOne) {
    const Ending endings[] = {
        // Every drink built wrong: the level ends over three times, then the player stops.
        {"a level that times out", {"--levels", "2", "--mistakes", "1"}, 2,
         "sipshop: autoplay: level 2 was not completed in 3 goes\n", 3},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        TempDir data;
        if (e.storedLevel) test::runScript("set level " + std::to_string(e.storedLevel) + "\n", data.path());
        std::vector<std::string> args = {"--headless", "--autoplay", "--seed", "2", "--data-dir", data.path().string()};
        args.insert(args.end(), e.args.begin(), e.args.end());
        const RunResult r = test::runSipshop(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, e.err);
        ASSERT_EQ(r.outLines().size(), e.lines) << r.out;
        for (const std::string& line : r.outLines()) EXPECT_NE(line.find(" over "), std::string::npos) << line;
    }
}

// A player who finds nothing to tap says where it got stuck instead of waiting forever.
TEST(AutoplayProgram, APlayerWithNothingToTapSaysWhereItStuck) {
    TempDir assets;
    std::filesystem::copy(SIPSHOP_SOURCE_ASSETS, assets.path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path menu = assets / "scenes/MainMenu.json";
    std::string scene = test::readFile(menu);
    const std::string call = "\"call\": \"MainMenu.PlayBtn\"";
    const auto at = scene.find(call);
    ASSERT_NE(at, std::string::npos);
    scene.insert(at + call.size(), ", \"interactable\": false");
    std::ofstream(menu) << scene;

    const RunResult r = test::runSipshop({"--headless", "--autoplay", "--seed", "1"},
                                         {"SIPSHOP_ASSETS=" + assets.path().string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "sipshop: autoplay: stuck in MainMenu for 60 s, waiting for PlayBtn\n");
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace sip
