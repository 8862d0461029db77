// Mistakes shown at once: a press that puts in a part the customer did not order shakes
// the player's glass, marks the part in red and sounds; a drink with every part in that
// still does not match makes the bin glow and a line say to bin it.

#include "gameplay_fixture.h"

namespace sip::testing {
namespace {

// What the customer orders in these tests: every part there is.
const DrinkRecord kOrder = {"Juice0", "Juice1", "Fruit0", "Cream1", "Candy1", "Ice0", "Straw0", "Glass0"};

struct Press {
    const char* button;
    double wait;  // seconds after it: the step's animation or pour
};

class MistakesShown : public GameplayTest {
protected:
    // Level 20, every button unlocked, the first customer arrived with `order` (set
    // while the glass slides in, before the check first looks).
    void arrive(const DrinkRecord& order = kOrder) {
        open({.level = 20, .activeLevel = 20});
        run(2.05);
        ASSERT_FALSE(GamePlay::Cheking);
        generator().orders = order;
        run(0.5);
        ASSERT_TRUE(GamePlay::Cheking);
    }
    void press(const std::vector<Press>& presses) {
        for (const Press& p : presses) {
            tapAt(p.button);
            run(p.wait);
        }
    }
    std::vector<int> marksShown() {
        std::vector<int> shown;
        for (int slot = 0; slot < 8; ++slot)
            if (alpha("WrongMark" + std::to_string(slot)) > 0) shown.push_back(slot);
        return shown;
    }
    int sounds() { return obj("WrongPartSound").audio().playCount(); }
    float tilt() { return obj("MainGlass").localEulerAngles().z; }
    bool binGlows() { return obj("BinAlert").activeInHierarchy(); }
    bool binHint() { return obj("BinHint").activeInHierarchy(); }
};

// The drink made right up to the press, as each case needs it.
const std::vector<Press> kGlass = {{"Glass1Btn", 0}};
const std::vector<Press> kFirstJuice = {{"Glass1Btn", 0}, {"MangoJuiceBtn", 2.55}};
const std::vector<Press> kJuices = {{"Glass1Btn", 0}, {"MangoJuiceBtn", 2.55}, {"CarrotJuiceBtn", 2.55}};

TEST_F(MistakesShown, AWrongPressMarksItsPartAtOnceWithAShakeAndASound) {
    struct Case {
        const char* what;
        std::vector<Press> before;
        const char* wrong;  // the press that puts in a part not ordered
        const char* right;  // what the order wanted instead
        int slot;
        DrinkRecord order = kOrder;
    };
    DrinkRecord noCream = kOrder, noCandy = kOrder;
    noCream[3] = noCream[4] = "";
    noCandy[4] = "";
    const Case cases[] = {
        {"the glass", {}, "Glass2Btn", "Glass1Btn", 7},
        {"the first juice", kGlass, "OrangeJuiceBtn", "MangoJuiceBtn", 0},
        {"the second juice", kFirstJuice, "MilkBtn", "CarrotJuiceBtn", 1},
        {"the fruit", kJuices, "KiviToppingBtn", "OrangeToppingBtn", 2},
        {"the ice", kJuices, "FlavouredIceBtn", "IceBtn", 5},
        {"the straw", kJuices, "SprialStrawBtn", "StrawBtn", 6},
        {"cream on a drink without", kJuices, "CreamBtn", nullptr, 3, noCream},
        {"candy on a drink without", {kJuices[0], kJuices[1], kJuices[2], {"CreamBtn", 1.1}}, "CandyToppingBtn", nullptr,
         4, noCandy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* pressed : {c.right, c.wrong}) {
            if (!pressed) continue;
            const bool wrong = pressed == c.wrong;
            SCOPED_TRACE(wrong ? "wrong" : "right");
            arrive(c.order);
            press(c.before);
            ASSERT_EQ(marksShown(), std::vector<int>{});
            ASSERT_TRUE(obj(pressed).button().interactable);
            tapAt(pressed);  // the slot is written and compared in this frame
            EXPECT_EQ(marksShown(), wrong ? std::vector<int>{c.slot} : std::vector<int>{});
            EXPECT_EQ(sounds(), wrong ? 1 : 0);
            EXPECT_EQ(tilt() != 0, wrong) << "the glass shakes";
            run(0.5);
            EXPECT_EQ(tilt(), 0) << "a short shake";
            EXPECT_EQ(obj("WrongMark" + std::to_string(c.slot)).localScale(), (Vec3{1, 1, 1}));
        }
    }
}

TEST_F(MistakesShown, TheMarksGoWithTheDrink) {
    arrive();
    press({{"Glass2Btn", 0}, {"OrangeJuiceBtn", 2.55}});
    ASSERT_EQ(marksShown(), (std::vector<int>{0, 7}));
    tapAt("BaskitBtn");
    EXPECT_EQ(marksShown(), std::vector<int>{});

    // A drink served with a part the order does not have (cream, which no match looks
    // at once the empty slots have matched) leaves the glass clean for the next one.
    DrinkRecord plain = kOrder;
    plain[3] = plain[4] = plain[5] = "";
    arrive(plain);
    press({kJuices[0], kJuices[1], kJuices[2], {"OrangeToppingBtn", 1.1}, {"CreamBtn", 1.1}, {"StrawBtn", 1.4}});
    EXPECT_EQ(marksShown(), std::vector<int>{3});
    run(2.1);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 50) << "served";
    EXPECT_EQ(marksShown(), std::vector<int>{});
}

TEST_F(MistakesShown, ACompleteWrongDrinkMakesTheBinGlowAndSaysToBinIt) {
    arrive();
    // A wrong fruit, then every other part as ordered.
    press({kJuices[0], kJuices[1], kJuices[2], {"LemonToppingBtn", 1.1}, {"IceBtn", 1}, {"CreamBtn", 1.1}});
    EXPECT_FALSE(binGlows()) << "not while parts are missing";
    tapAt("CandyToppingBtn");
    run(1);
    EXPECT_FALSE(binGlows());
    ASSERT_TRUE(obj("StrawBtn").button().interactable);
    tapAt("StrawBtn");
    run(0.5);
    EXPECT_FALSE(binGlows()) << "not while the bin is shut by the straw's animation";
    run(1);
    ASSERT_TRUE(obj("BaskitBtn").button().interactable);
    EXPECT_TRUE(binGlows());
    EXPECT_TRUE(binHint());
    EXPECT_EQ(textOf("BinHintText"), "Wrong drink! Tap the bin.");
    const float first = obj("BinAlert").localScale().x;
    run(0.15);
    EXPECT_GT(obj("BinAlert").localScale().x, first) << "the glow pulses";
    EXPECT_GT(obj("BinAlert").localScale().x, 1.15f) << "harder than the bin's own pulse";

    tapAt("BaskitBtn");
    EXPECT_FALSE(binGlows());
    EXPECT_FALSE(binHint());
    EXPECT_EQ(obj("BinAlert").localScale(), (Vec3{1, 1, 1}));
}

TEST_F(MistakesShown, ARightDrinkIsServedWithoutAWord) {
    arrive();
    press({kJuices[0], kJuices[1], kJuices[2], {"OrangeToppingBtn", 1.1}, {"IceBtn", 1}, {"CreamBtn", 1.1},
           {"CandyToppingBtn", 1}, {"StrawBtn", 0}});
    for (int i = 0; i < 90; ++i) {
        frame();
        ASSERT_FALSE(binGlows());
    }
    EXPECT_EQ(marksShown(), std::vector<int>{});
    EXPECT_EQ(sounds(), 0);
    run(2.1);
    EXPECT_EQ(GamePlay::CollectedCoinsCount, 50);
}

}  // namespace
}  // namespace sip::testing
