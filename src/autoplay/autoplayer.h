#pragma once

// A skilled player for the game. Once a frame, before the world runs it, the player
// looks at the screen (what is shown, what labels say, which buttons are open and on
// top) and may queue one tap, as a finger would: through the pointer, on the middle of
// a named object. It never sets a field or writes saved progress; whatever changes, the
// game changes in answer to its taps.
//
// From the main menu it goes through the privacy notice and the consent, the level
// selection and the loading screen, plays each level of its range by copying the
// customer's drink, refills the juice jars it needs (for coins, or by watching a
// rewarded advert), closes the adverts that come up, and moves on to the next level.
// With a mistake rate it now and then builds a wrong drink and throws it away.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "platform/world.h"

namespace sip {

struct DrinkPlan;
struct DrinkStep;

struct AutoplaySettings {
    int firstLevel = 1;
    int lastLevel = 20;
    double mistakes = 0;            // the chance that a drink goes wrong, 0 to 1
    std::uint64_t seed = 1;         // for the player's own choices, not the game's
    double reactionSeconds = 0.25;  // real time from one tap to the next
    int attemptsPerLevel = 3;       // a level that ends over is played again
};

struct LevelResult {
    int level = 0;
    bool complete = false;
    int orders = 0;  // orders served
    int coins = 0;   // coins shown at the end
    double seconds = 0;  // game time from the scene's start to the level's end
    int stars = 0;       // filled on the level-complete popup; 0 for a level over
};

// "> autoplay level 3 complete orders=6 coins=300 seconds=84.2 stars=3"
std::string levelLine(const LevelResult& result);

class Autoplayer {
public:
    using LevelEnded = std::function<void(const LevelResult&)>;

    Autoplayer(World& world, AutoplaySettings settings, LevelEnded onLevelEnd);

    // Looks at the screen and perhaps queues a tap; call before each World::tick.
    void beforeFrame();

    // The last level is done, or the player cannot go on.
    bool finished() const { return finished_; }
    // Every level of the range completed; with no mistakes allowed, each at the first go.
    bool succeeded() const { return finished_ && trouble_.empty(); }
    // Else why not: stuck, a locked level, a level over.
    const std::string& trouble() const { return trouble_; }

    // What the player did, for tests and curious readers.
    struct Tally {
        int taps = 0;
        int discards = 0;
        int coinRefills = 0;
        int advertRefills = 0;
        int advertsClosed = 0;
        int drinksBotched = 0;
    };
    const Tally& tally() const { return tally_; }

private:
    void sceneOpened();
    void watchLevel();
    // The end popup has been read: the line is reported and the player moves on.
    void levelRead();
    int starsShown() const;
    bool advert();
    bool mainMenu();
    bool selection();
    bool gameplay();
    bool makeDrink();
    bool refill(int juice, bool& waiting);
    bool botch(const DrinkPlan& plan, const DrinkStep& step);
    bool tapStep(const DrinkStep& step, const char* button);
    bool tap(std::string_view name);
    bool tappable(const GameObject* object);
    void stop(std::string trouble);

    World& world_;
    AutoplaySettings settings_;
    LevelEnded onLevelEnd_;
    std::mt19937_64 random_;

    std::string scene_;
    double now_ = 0;            // real time of this frame
    double actAt_ = 0;          // no tap before this real time
    double lastProgress_ = 0;   // real time of the last tap or scene change
    double lastTap_ = 0;
    std::string waitingFor_;    // what the player waits for, when stuck

    int level_;
    int attempts_ = 0;          // goes at the current level
    bool levelEnded_ = false;   // the end popup of this go is up
    bool levelComplete_ = false;
    bool levelRead_ = false;    // its stars have been counted and the line reported
    LevelResult result_;        // of this go, once it ended
    int starsSeen_ = 0;
    double starsChanged_ = 0;   // game time the stars last changed
    double levelStart_ = 0;     // game time
    int orders_ = 0;
    std::optional<int> coinsSeen_;

    // The drink in the making.
    bool attemptDrawn_ = false;  // the mistake for this drink has been drawn
    int layersPoured_ = 0;       // juices poured into this glass
    int botchAt_ = -1;           // the step that goes wrong, if any
    bool discardDue_ = false;    // a wrong drink waits to be thrown away
    int refilling_ = -1;         // the juice whose jar is being refilled
    std::array<bool, 6> advertFailed_{};

    bool finished_ = false;
    int firstOver_ = 0;  // the first level that ended over with no mistakes made
    std::string trouble_;
    Tally tally_;
};

}  // namespace sip
