// The gameplay scene's foundation, through the program: it loads, its ingredient buttons
// are locked at start, the order record is empty, and every stored key and shared value
// exists with its default.

#include <gtest/gtest.h>

#include <algorithm>

#include "support.h"

namespace sip::test {
namespace {

using Lines = std::vector<std::string>;

// Drives the program from outside: a test writes a script, runs it through answersOf and compares
// the answer lines. The test framework makes a new fixture for each test, so keys stored by one
// test do not reach another, while two runs inside one test share the data folder and with it the
// stored progress.
class GameplayScene : public ::testing::Test {
protected:
    // A bad exit status is reported with the program's error text, but the answers are still
    // returned: ASSERT_EQ would not compile in a function that returns a value. Callers that index
    // the answers therefore check their count first.
    Lines answersOf(const std::string& script) {
        const RunResult r = runScript(script, data.path());
        EXPECT_EQ(r.status, 0) << r.err;
        return answers(r.outLines());
    }
    TempDir data;
};

// Keep MangoJuiceBtn at index 1: the test below reads its answer by that position.
constexpr const char* kLockedAtStart[] = {
    "BaskitBtn", "MangoJuiceBtn", "CarrotJuiceBtn", "OrangeJuiceBtn", "StrawberryJuiceBtn", "MilkBtn",
    "CoffeeBtn", "OrangeToppingBtn", "StrawberryToppingBtn", "PeachToppingBtn", "LemonToppingBtn", "KiviToppingBtn",
    "CandyToppingBtn", "StrawBtn", "SprialStrawBtn", "IceBtn", "FlavouredIceBtn", "CreamBtn"};

TEST_F(GameplayScene, OpensWithItsIngredientButtonsLockedAndTheGlassButtonsAsTheyWere) {
    std::string script = "open DemoScene\n";
    for (const char* name : kLockedAtStart) script += std::string("print obj ") + name + "\n";
    for (const char* name : {"Glass1Btn", "Glass2Btn", "Glass3Btn"}) script += std::string("print obj ") + name + "\n";
    const Lines lines = answersOf(script);
    // Opening the scene gives no answer and each print gives one line, so 18 names and 3 glass
    // buttons make 21 lines. The count must hold before lines[1] is read below.
    ASSERT_EQ(lines.size(), std::size(kLockedAtStart) + 3);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_EQ(line.find(" missing"), std::string::npos) << line;
        // The scene file starts the glass buttons closed too; they open when a glass arrives.
        EXPECT_NE(line.find(" interactable=0"), std::string::npos) << line;
    }
    // Searching backwards from position 0 can match at the start alone, so this tests a prefix.
    // The name in it shows that answers come in script order.
    EXPECT_EQ(lines[1].rfind("> obj MangoJuiceBtn active=1 ", 0), 0u) << lines[1];
}

TEST_F(GameplayScene, TheOrderRecordStartsAsEightEmptySlots) {
    // Seven commas part eight slots. The second print shows that the wait ends before the first
    // order is made; the level start tests see that happen about two seconds in.
    EXPECT_EQ(answersOf("open DemoScene\nprint orders\nprint value OrderGenerate.orders\nwait 1\nprint orders\n"),
              (Lines{"> orders = [, , , , , , , ]", "> value OrderGenerate.orders = [, , , , , , , ]",
                     "> orders = [, , , , , , , ]"}));
}

TEST_F(GameplayScene, StoredKeysHaveTheirDefaultsAndLastAcrossRuns) {
    // Twelve commands give eleven answers, as setting a key prints none. It stands last so that
    // the prints before it see an untouched data folder.
    const Lines fresh = answersOf(
        "print key level\nprint key ActiveLevel\nprint key rate\nprint key Privacy\nprint key ConsentSet\n"
        "print keyf MangoJuice\nprint keyf CarrotJuice\nprint keyf OrangeJuice\nprint keyf StrawberryJuice\n"
        "print keyf CoffeeJuice\nprint keyf MilkJuice\nset level 3\n");
    EXPECT_EQ(fresh, (Lines{"> key level = 0", "> key ActiveLevel = 0", "> key rate = 0", "> key Privacy = 0",
                            "> key ConsentSet = 0", "> keyf MangoJuice = 0", "> keyf CarrotJuice = 0",
                            "> keyf OrangeJuice = 0", "> keyf StrawberryJuice = 0", "> keyf CoffeeJuice = 0",
                            "> keyf MilkJuice = 0"}));
    EXPECT_EQ(answersOf("print key level\n"), Lines{"> key level = 3"}) << "a new run with the same data folder";
}

TEST_F(GameplayScene, SharedValuesStartAtTheirDefaults) {
    const std::pair<const char*, const char*> values[] = {
        {"GamePlay.Cheking", "false"},
        {"GamePlay.CollectedCoinsCount", "0"},
        {"GamePlay.PerOrderCoins", "0"},
        {"GamePlay.VideoBtnPressNumber", "0"},
        {"SelectionScene.MyBtnNumber", "0"},
        {"SelectionScene.TimeNumber", "0"},
        {"BtnLevel.TotalCoins", "0"},
        {"LoadingScene.SceneName", ""},
        {"LoadingScene.PreviousScene", ""},
        {"MainMenu.ExitIsOk", "false"},
        {"GameManager.addcount", "1"},
        {"Time.timeScale", "1"},
    };
    std::string script;
    Lines expected;
    for (const auto& [name, value] : values) {
        script += std::string("print value ") + name + "\n";
        expected.push_back(std::string("> value ") + name + " = " + value);
    }
    // This stays last, so the values above are read before a scene has opened.
    // GameManager.addcount, for one, is 1 here but 2 once a level has started.
    script += "print scene\n";
    expected.push_back("> scene MainMenu");
    EXPECT_EQ(answersOf(script), expected) << "shared values need no scene: the first one opens with print scene";
}

TEST_F(GameplayScene, ControllerFieldsStartAtTheirDefaults) {
    // The scene is opened first, as these fields belong to its controllers. DefaultIceTopping is
    // checked by exact content here and by size in the next test.
    const std::pair<const char*, const char*> values[] = {
        {"GamePlay.timerS", "false"},        {"GamePlay.Match0", "false"},       {"GamePlay.Match1", "false"},
        {"GamePlay.Match2", "false"},        {"GamePlay.Match3", "false"},       {"GamePlay.Match4", "false"},
        {"GamePlay.Match5", "false"},        {"GamePlay.Match6", "false"},       {"GamePlay.Match7", "false"},
        {"GamePlay.MatchAll", "false"},      {"OrderGenerate.GlassRandom", "0"}, {"OrderGenerate.JuiceFlavourNumber", "0"},
        {"OrderGenerate.FruitRandom", "0"},  {"OrderGenerate.StrawRendom", "0"}, {"OrderGenerate.IceRandom", "0"},
        {"OrderGenerate.CreamRemdom", "0"},  {"OrderGenerate.CandiesRandom", "0"},
        {"OrderGenerate.GlassSprite", "[]"}, {"OrderGenerate.GlassSpriteF", "[]"},
        {"OrderGenerate.OrderFlavourColor", "[]"}, {"OrderGenerate.OrderFruits", "[]"},
        {"OrderGenerate.OrderOtherTopping", "[]"}, {"OrderGenerate.OrderIceTopping", "[]"},
        {"OrderGenerate.OrderStraw", "[]"},
        {"OrderGenerate.DefaultIceTopping", "[GlassIce, FlavoredIce]"},
    };
    std::string script = "open DemoScene\n";
    Lines expected;
    for (const auto& [name, value] : values) {
        script += std::string("print value ") + name + "\n";
        expected.push_back(std::string("> value ") + name + " = " + value);
    }
    EXPECT_EQ(answersOf(script), expected);
}

TEST_F(GameplayScene, TheCatalogueIsFilledFromTheScene) {
    const std::pair<const char*, std::size_t> lists[] = {
        {"GlassSpriteDefault", 3},       {"GlassSpriteFDefault", 3},      {"GlassSpriteInner", 3},
        {"OrderFlavourColorDefault", 6}, {"OrderToppingFruitsDefault", 5}, {"DefaultOrderOtherTopping", 2},
        {"DefaultIceTopping", 2},        {"DefaultOrderStraw", 2},
    };
    std::string script = "open DemoScene\n";
    for (const auto& [name, size] : lists) script += std::string("print value OrderGenerate.") + name + "\n";
    script += "print value OrderGenerate.Fruits\nprint value OrderGenerate.Candy\n";
    const Lines lines = answersOf(script);
    ASSERT_EQ(lines.size(), std::size(lists) + 2);
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        const std::string& line = lines[i];
        const auto open = line.find(" = [");
        ASSERT_NE(open, std::string::npos) << line;
        // Keeps what lies between the brackets: 4 skips the text up to the opening one and 5 also
        // drops the closing one. For DefaultIceTopping, open is 39 and the line has 65 characters,
        // so 21 are kept: GlassIce, FlavoredIce.
        const std::string items = line.substr(open + 4, line.size() - open - 5);
        EXPECT_FALSE(items.empty()) << line;
        // One comma makes two entries, as in GlassIce, FlavoredIce. Two colours of four numbers
        // hold seven commas and would count as 8, enough to pass the minimum of 6 wrongly, hence
        // the second way of counting.
        std::size_t entries = 1 + static_cast<std::size_t>(std::count(items.begin(), items.end(), ','));
        // Colours print as (r,g,b,a): count the entries by their opening brackets instead.
        if (items.front() == '(') entries = static_cast<std::size_t>(std::count(items.begin(), items.end(), '('));
        EXPECT_GE(entries, lists[i].second) << line;
        EXPECT_EQ(line.find("none"), std::string::npos) << line;
    }
    // Answers 8 and 9, counted from 0, are Fruits and Candy, asked after the eight lists. They are
    // checked for being set, not for a size.
    EXPECT_NE(lines[std::size(lists)].find(" = "), std::string::npos);
    EXPECT_EQ(lines[std::size(lists)].find("none"), std::string::npos) << "Fruits is set in the scene";
    EXPECT_EQ(lines[std::size(lists) + 1].find("none"), std::string::npos) << "Candy is set in the scene";
}

TEST_F(GameplayScene, EveryLockObjectExists) {
    Lines locks;
    // The two loops make twelve names, so with the eight listed below 20 objects are looked up.
    for (int j = 0; j <= 5; ++j) locks.push_back("Lock" + std::to_string(j) + "Bg");
    for (int f = 0; f <= 5; ++f) locks.push_back("ToppingLock" + std::to_string(f));
    for (const char* name : {"Glass1Lock", "Glass2Lock", "Glass3Lock", "StrawLock", "SprialStrawLock", "IceLock",
                             "FlavouredIceLock", "CreamLock"})
        locks.emplace_back(name);
    std::string script = "open DemoScene\n";
    for (const auto& name : locks) script += "print obj " + name + "\n";
    const Lines lines = answersOf(script);
    ASSERT_EQ(lines.size(), locks.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("> obj " + locks[i] + " active=1 ", 0), 0u) << lines[i];
    }
}

TEST_F(GameplayScene, ALockedButtonSwallowsATap) {
    const RunResult r = runScript("open DemoScene\ntap MangoJuiceBtn\ntap Lock0Bg\nprint obj MangoJuiceBtn\n", data.path());
    EXPECT_EQ(r.status, 0) << r.err;
    const Lines lines = answers(r.outLines());
    // Neither tap prints an answer, so the one line is the final state: the button is still closed
    // after a tap on itself and one on Lock0Bg.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" interactable=0"), std::string::npos);
}

}  // namespace
}  // namespace sip::test
