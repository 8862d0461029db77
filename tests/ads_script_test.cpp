// The headless runner's advert commands, through the real program and a script.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Result {
    // Stays -1 when the program could not be started or did not exit by itself, for example when a
    // signal ended it.
    int status = -1;
    std::string out;  // standard output, then standard error
};

// Runs the game headless on a script; saved progress goes to a fresh folder.
Result runScript(const std::string& script) {
    // The process id keeps test processes running side by side apart. Runs within one process
    // share the name, so removing the folder at the end is what gives the next run fresh progress.
    const fs::path dir = fs::temp_directory_path() / ("sipshop-ads-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "script.txt";
    // The unnamed stream is closed at the end of this statement, so the script is fully written
    // before the program opens it.
    std::ofstream(file) << script;
    const std::string command = std::string(SIPSHOP_BINARY) + " --headless --seed 1 --data-dir " + (dir / "data").string() +
                                " --script " + file.string() + " 2>&1";
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    // The bytes read are appended by count, as the buffer has no terminator; a count of zero ends
    // the loop.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) result.out.append(buffer.data(), n);
    // pclose waits for the program to end, so the folder must not be removed before it. Its result
    // is a wait status, from which the exit code can be taken only after a normal exit.
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    fs::remove_all(dir);
    return result;
}

TEST(AdScript, CommandsSteerTheNetworkAndPrintAdsShowsTheCalls) {
    // Rules can name one unit or a whole kind. Failing only the high interstitial makes the
    // manager move on to the medium one: loads start at 1 second, the high one fails at 1.25, and
    // the medium one arrives within the next half second.
    const Result r = runScript(R"(ads init-latency 1
ads latency 0.25
ads fail test/interstitial-high No fill today
ads fail banner Out of stock
call MobAdsNetwork.InitializeAds
wait 1
print ads
wait 0.5
print ads
call MobAdsNetwork.ShowRewardedAd
ads watch
frames 1
print ads
ads fail-show Internal error
call MobAdsNetwork.ShowRewardedInterstitialAd
frames 1
print ads
ads close
ads watch
print ads
)");
    EXPECT_EQ(r.status, 0);
    // Log lines appear as they happen, while advert calls wait for the next "print ads", so a
    // loaded line can stand above the load that caused it. The last close and watch find no advert
    // open and add nothing.
    EXPECT_EQ(r.out, R"(Package Name IS :com.sipshop.game
> ads load app-open test/app-open
> ads init
> ads load interstitial test/interstitial-high
> ads load banner test/banner
> ads load rewarded test/rewarded
> ads load native test/native
> ads load rewarded-interstitial test/rewarded-interstitial
HandleInterstitialFailedToLoad event received with message: No fill today
HandleFailedToReceiveAd event received with message: Out of stock
RewardedAdLoaded event received
Native ad loaded.
HandleInterstitialLoaded event received
> ads destroy interstitial test/interstitial-high
> ads load interstitial test/interstitial-medium
RewardedAdOpening event received
RewardedAdClosed event received
> ads show rewarded test/rewarded
> ads load rewarded test/rewarded
Rewarded interstitial ad has failed to present.
> ads show rewarded-interstitial test/rewarded-interstitial
> ads load rewarded-interstitial test/rewarded-interstitial
> ads load rewarded-interstitial test/rewarded-interstitial
)");
}

TEST(AdScript, TheAdvertClockPassesTheFourHours) {
    // Four hours are 14400 seconds, so +14401 is just past the limit and the stored advert is
    // loaded anew instead of shown. The later jump of 60 seconds leaves its replacement fresh
    // enough to show.
    const Result r = runScript(R"(wait 0.5
ads clock +14401
call OpenAppDemoScript.ShowOpenAppAd
print ads
open MainMenu
wait 0.5
ads clock +60
call OpenAppDemoScript.ShowOpenAppAd
print ads
print obj AdFullScreenKind
ads close
frames 1
print ads
)");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, R"(Package Name IS :com.sipshop.game
> ads load app-open test/app-open
> ads load app-open test/app-open
> ads show app-open test/app-open
> obj AdFullScreenKind active=1 pos=(0,0.25,0) scale=(1,1,1) rot=0 text="App open"
> ads load app-open test/app-open
)");
}

TEST(AdScript, ABadAdsLineStopsTheRunWithItsUsage) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The lines cover missing and surplus arguments, a word in place of a number, a negative
    // number, and a clock step without its plus sign.
    const Case cases[] = {
        {"ads", "usage: ads fill|fail|latency|init-latency|watch|close|fail-show|clock ..."},
        {"ads fill", "usage: ads fill KIND|UNIT"},
        {"ads fail banner", "usage: ads fail KIND|UNIT TEXT"},
        {"ads latency soon", "S must be a number of seconds, not \"soon\""},
        {"ads init-latency -1", "S must be a number of seconds, not \"-1\""},
        {"ads watch now", "usage: ads watch"},
        {"ads fail-show", "usage: ads fail-show TEXT"},
        {"ads clock 60", "usage: ads clock +S"},
        {"print ads now", "usage: print ads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result r = runScript(std::string(c.line) + "\n");
        EXPECT_EQ(r.status, 2);
        const std::string tail = std::string("script.txt:1: ") + c.message + "\n";  // after the folder
        EXPECT_TRUE(r.out.ends_with(tail)) << r.out;
        // The only newline is the last character, so not even the package name line was printed
        // before the error. Empty output would pass here, with npos on both sides, but fails the
        // check above.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;  // that one line only
    }
}

}  // namespace
