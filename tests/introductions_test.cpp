// What is new, shown: a card on the level-start popup for each thing orders may ask for
// from the highest level on, once, with the start of the level waiting for it; and on
// each lock cover the level it opens at.

#include "game/menus/selection_scene.h"
#include "game/orders/unlock_schedule.h"
#include "game/play/level_table.h"
#include "gameplay_fixture.h"

namespace sip::testing {
namespace {

class Introductions : public GameplayTest {
protected:
    // The cards on screen, tapping "Got it" after each, until none is left (at most 10).
    std::vector<std::string> readCards() {
        std::vector<std::string> seen;
        for (int i = 0; i < 10 && obj("NewThings").activeInHierarchy(); ++i) {
            for (GameObject* card : obj("NewThingsCards").children())
                if (card->activeSelf()) seen.push_back(card->name());
            tapAt("NewThingsOkBtn");
        }
        return seen;
    }
    bool cardUp() { return obj("NewThings").activeInHierarchy(); }
};

// The first level reached that brings each thing, and its cards in the order they come.
struct Brings {
    int level;
    std::vector<std::string> cards;
};
const std::vector<Brings> kNewAt = {
    {2, {"NewJuice1", "NewFruit1", "NewFruit2"}},
    {3, {"NewIce0"}},
    {4, {}},
    {5, {"NewJuice2"}},
    {6, {"NewGlass1"}},
    {7, {}},
    {8, {"NewJuice3"}},
    {9, {"NewFruit3"}},
    {10, {}},
    {11, {"NewGlass2"}},
    {12, {"NewCream1"}},
    {13, {"NewIce1"}},
    {14, {"NewCandy1"}},
    {15, {}},
    {16, {}},
    {17, {"NewFruit4", "NewStraw1"}},
    {18, {"NewJuice4"}},
    {19, {"NewJuice5"}},
    {20, {}},
};

TEST_F(Introductions, EachNewThingIsShownOnceWithTheClockAndTheFirstCustomerWaiting) {
    for (const Brings& b : kNewAt) {
        SCOPED_TRACE("level " + std::to_string(b.level));
        open({.level = b.level, .activeLevel = b.level, .more = {{"Introduced", b.level - 1}}});
        const float clock = levelRow(b.level)->seconds;
        if (b.cards.empty()) {
            EXPECT_FALSE(cardUp());
            run(2.55);
            EXPECT_TRUE(play().timerS) << "with nothing new the level starts as ever";
            continue;
        }
        EXPECT_TRUE(cardUp());
        // However long the player takes, nothing starts under the card.
        run(30);
        EXPECT_TRUE(active("StartPopup"));
        EXPECT_FALSE(play().timerS);
        EXPECT_EQ(SelectionScene::TimeNumber, clock);
        EXPECT_EQ(generator().orders, DrinkRecord{}) << "no customer yet";
        EXPECT_FALSE(obj("Glass1Btn").button().interactable);
        EXPECT_EQ(readCards(), b.cards);
        EXPECT_FALSE(cardUp());
        EXPECT_EQ(storedInt("Introduced"), b.level);
        // The popup goes and the first customer comes as after the usual two seconds.
        frame();
        EXPECT_FALSE(active("StartPopup"));
        run(0.55);
        EXPECT_TRUE(play().timerS);
        EXPECT_NE(generator().orders[7], "");

        // The next time the level starts, nothing is new.
        world().openSceneNow("DemoScene");
        EXPECT_FALSE(cardUp());
        run(2.55);
        EXPECT_TRUE(play().timerS);
    }
}

TEST_F(Introductions, TheCardsComeFromTheHighestLevelReachedWhicheverLevelIsPlayed) {
    struct Case {
        const char* what;
        Progress progress;
        std::vector<std::string> cards;
        int introduced;  // stored afterwards
    };
    const Case cases[] = {
        {"replaying level 1 with level 3 reached", {.level = 3, .activeLevel = 1, .more = {{"Introduced", 2}}},
         {"NewIce0"}, 3},
        {"levels 3 to 6 reached since the last cards", {.level = 6, .activeLevel = 6, .more = {{"Introduced", 2}}},
         {"NewIce0", "NewJuice2", "NewGlass1"}, 6},
        {"a save from before the cards, at level 7", {.level = 7, .activeLevel = 7}, {}, 0},
        {"a new player's first level", {.activeLevel = 1}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.progress);
        EXPECT_EQ(readCards(), c.cards);
        EXPECT_EQ(storedInt("Introduced"), c.introduced);
    }
}

TEST_F(Introductions, ANewPlayerMeetsTheCardsOfTheSecondLevel) {
    open({.activeLevel = 1});
    ASSERT_FALSE(cardUp());
    session->store().setInt("level", 2);  // as completing the first level leaves it
    session->store().setInt("ActiveLevel", 2);
    world().openSceneNow("DemoScene");
    EXPECT_EQ(readCards(), (std::vector<std::string>{"NewJuice1", "NewFruit1", "NewFruit2"}));
}

// Every lock cover still there after the first level's order carries the level that
// removes it, as the unlock schedule has it.
TEST_F(Introductions, EachLockSaysTheLevelItOpensAt) {
    open({.activeLevel = 1});
    run(2.55);  // the first order has removed the first level's covers
    const auto opensAt = [](const std::string& lock) {
        for (int level = kFirstLevel; level <= kLastLevel; ++level)
            for (const std::string& gone : unlockedLocks(unlockRow(level)))
                if (gone == lock) return level;
        return 0;
    };
    int locks = 0;
    for (const char* group : {"GameUI", "JuiceLocks"})
        for (GameObject* o : obj(group).children()) {
            if (!o->hasCollider() || o->name().find("Lock") == std::string::npos) continue;
            SCOPED_TRACE(o->name());
            ++locks;
            const int level = opensAt(o->name());
            ASSERT_GT(level, 1);
            EXPECT_EQ(textOf(o->name() + "OpensText"), "Lv " + std::to_string(level));
        }
    EXPECT_EQ(locks, 14);
}

// Under the start popup, before the first order takes the covers of what is open away,
// a ribbon shows only on a cover whose level is still ahead: "Lv 2" on a cover at level
// 5 would say a thing opens at a level already reached.
TEST_F(Introductions, ARibbonShowsOnlyWhileItsLevelIsAhead) {
    for (const int reached : {1, 2, 5, 12, 19, 20}) {
        SCOPED_TRACE("level " + std::to_string(reached) + " reached");
        open({.level = reached, .activeLevel = reached, .more = {{"Introduced", reached}}});
        run(1);
        ASSERT_TRUE(active("StartPopup"));
        for (const char* group : {"GameUI", "JuiceLocks"})
            for (GameObject* o : obj(group).children()) {
                GameObject* ribbon = world().find(o->name() + "Opens");
                if (!ribbon) continue;
                SCOPED_TRACE(o->name());
                const int opensAt = std::stoi(textOf(o->name() + "OpensText").substr(3));
                EXPECT_EQ(ribbon->activeInHierarchy(), opensAt > reached);
            }
    }
}

}  // namespace
}  // namespace sip::testing
