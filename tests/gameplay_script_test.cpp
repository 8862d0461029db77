// The gameplay scene through the real program: a headless script with a fixed seed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Status is the exit code, or -1 if the program couldn't be started or didn't exit normally.
struct Output {
    int status = -1;
    std::vector<std::string> lines;
};

class HeadlessScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder holds the script and the save data. It is removed after each test, so every
        // test begins as a new player.
        dir_ = fs::temp_directory_path() / ("sipshop-script-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the script to a file, runs the game on it and waits for it to finish. Error output is
    // merged into the same stream, so lines holds both.
    Output play(const std::string& script, int seed) {
        const fs::path file = dir_ / "script.txt";
        std::ofstream(file) << script;
        const std::string command = std::string(SIPSHOP_BINARY) + " --headless --seed " + std::to_string(seed) +
                                    " --data-dir " + (dir_ / "data").string() + " --script " + file.string() + " 2>&1";
        Output run;
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) return run;
        std::string text;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
        // pclose() returns a wait status, not an exit code. The code can be read from it only
        // after a normal exit; a program ended by a signal reports -1.
        const int status = ::pclose(out);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
        return run;
    }

    fs::path dir_;
};

TEST_F(HeadlessScript, ANewPlayersFirstLevel) {
    // Sets only the active level. The stored level isn't given, and the last command shows that it
    // ends up as 1.
    const Output run = play(R"(set ActiveLevel 1
open DemoScene
print obj PopupTime
print obj PopupCoins
wait 2.45
print value GamePlay.Cheking
wait 0.05
print value GamePlay.Cheking
print orders
print key level
)",
                         5);
    ASSERT_EQ(run.status, 0);
    // The whole output is compared, so one additional log line anywhere fails the test. The "0"
    // after the popup texts is the straw draw of the first order. Checking starts between 2.45 and
    // 2.5 seconds: the order comes at 2.0 and the slide takes another 0.5.
    EXPECT_EQ(run.lines, (std::vector<std::string>{
                             "0 Yes ",
                             "0",
                             "> obj PopupTime active=1 pos=(0.3,0.2,0) scale=(1,1,1) rot=0 text=\"03:00\"",
                             "> obj PopupCoins active=1 pos=(0.3,-0.75,0) scale=(1,1,1) rot=0 text=\"250\"",
                             "0",
                             "> value GamePlay.Cheking = false",
                             "> value GamePlay.Cheking = true",
                             "> orders = [Juice0, Juice0, Fruit0, , , , Straw0, Glass0]",
                             "> key level = 1",
                         }));
}

TEST_F(HeadlessScript, TheClockEndsTheLevelOnce) {
    // The wait is longer than the clock of this level, so the script runs on after time is up and
    // a second "Over" would show in the count.
    const Output run = play(R"(set level 2
set ActiveLevel 2
open DemoScene
wait 225
print obj GameOverPopup
print obj LevelPopup
print obj Timer
print value GamePlay.timerS
)",
                         9);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "Over"), 1);
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "Complete"), 0);
    // The four print commands come last, so their answers are the final four lines, whatever was
    // logged before them.
    const std::vector<std::string> tail(run.lines.end() - 4, run.lines.end());
    // rfind() with position 0 can match only at the start, which makes this a prefix test. The
    // rest of the line, such as the position, is left open.
    EXPECT_EQ(tail[0].rfind("> obj GameOverPopup active=1", 0), 0u) << tail[0];
    EXPECT_EQ(tail[1].rfind("> obj LevelPopup active=0", 0), 0u) << tail[1];
    EXPECT_NE(tail[2].find("text=\"00:00\""), std::string::npos) << tail[2];
    EXPECT_EQ(tail[3], "> value GamePlay.timerS = false");
}

}  // namespace
