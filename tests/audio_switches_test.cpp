// The player's sound and music switches in front of a back end's audio: what reaches
// the back end, what it is told to stop, and what the game is told still plays.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/audio_switches.h"

namespace sip {
namespace {

// A back end whose clips sound until they are stopped.
class FakeBackEnd final : public AudioOut {
public:
    int play(const std::string& clip, float, bool) override {
        sounding[next] = clip;
        ++started[clip];
        return next++;
    }
    // Erasing a voice that is not there does nothing, so stopping twice is allowed.
    void stop(int voice) override { sounding.erase(voice); }
    bool playing(int voice) const override { return sounding.contains(voice); }
    // Searches by clip name, because the tests hold only the voice numbers given out by the
    // switches, not those of the back end.
    bool sounds(const std::string& clip) const {
        for (const auto& [voice, c] : sounding)
            if (c == clip) return true;
        return false;
    }
    std::map<int, std::string> sounding;
    // Counts starts and never goes down, so a clip that was stopped and started again shows 2.
    std::map<std::string, int> started;
    int next = 100;
};

class Switches : public ::testing::Test {
protected:
    FakeBackEnd out;
    // Must stay below out: it is built on a reference to it, and members are created in order of
    // declaration.
    AudioSwitches audio{out};
};

TEST_F(Switches, MusicOffStopsTheTuneAtOnceAndOnStartsItAgain) {
    const int tune = audio.play("music/menu", 0.6f, true);
    // This clip loops as the tune does, so looping alone cannot be what marks a clip as music.
    const int pour = audio.play("sfx/pour", 1, true);
    audio.setMusicOn(false);
    EXPECT_FALSE(out.sounds("music/menu"));
    EXPECT_FALSE(audio.playing(tune));
    EXPECT_TRUE(audio.playing(pour)) << "music off leaves the other sounds";
    audio.setMusicOn(true);
    EXPECT_TRUE(out.sounds("music/menu"));
    // The back end gave the tune 100 and the pour 101, so the restarted tune is 102 there. The
    // switches have to lead the game's old number to the new voice.
    EXPECT_TRUE(audio.playing(tune)) << "the game's voice plays again under its old number";
    EXPECT_EQ(out.started["music/menu"], 2);
}

TEST_F(Switches, ATuneAskedForWhileMusicIsOffStartsWhenItComesOn) {
    audio.setMusicOn(false);
    const int tune = audio.play("music/play", 0.6f, true);
    // Uses count() because reading with [] would add the clip to the map.
    EXPECT_EQ(out.started.count("music/play"), 0u);
    audio.setMusicOn(true);
    EXPECT_TRUE(audio.playing(tune));
}

TEST_F(Switches, ATuneTheGameStoppedStaysStopped) {
    const int tune = audio.play("music/menu", 0.6f, true);
    audio.setMusicOn(false);
    // The back end has nothing left to stop at this point; the call must make the switches forget
    // the tune they would bring back.
    audio.stop(tune);
    audio.setMusicOn(true);
    EXPECT_FALSE(out.sounds("music/menu"));
    EXPECT_FALSE(audio.playing(tune));
}

TEST_F(Switches, OnlyTheLastTuneComesBack) {
    audio.play("music/menu", 0.6f, true);
    const int second = audio.play("music/play", 0.6f, true);
    audio.setMusicOn(false);
    audio.setMusicOn(true);
    // The first tune was replaced by the second, so it keeps its single start while the second is
    // started twice.
    EXPECT_EQ(out.started["music/menu"], 1);
    EXPECT_EQ(out.started["music/play"], 2);
    EXPECT_TRUE(audio.playing(second));
}

TEST_F(Switches, SoundOffSilencesEveryOtherClipButNotTheMusic) {
    const int tune = audio.play("music/menu", 0.6f, true);
    const int pour = audio.play("sfx/pour", 1, true);
    audio.setSoundOn(false);
    EXPECT_FALSE(out.sounds("sfx/pour")) << "what still sounds stops at once";
    EXPECT_FALSE(audio.playing(pour));
    // A refused clip still gets a voice number, which the game may ask about or stop like any
    // other.
    const int click = audio.play("sfx/click", 1, false);
    EXPECT_EQ(out.started.count("sfx/click"), 0u);
    EXPECT_FALSE(audio.playing(click));
    audio.stop(click);  // stopping a clip that never sounded is harmless
    EXPECT_TRUE(audio.playing(tune));
    audio.setSoundOn(true);
    EXPECT_FALSE(out.sounds("sfx/pour")) << "a silenced clip does not come back";
    audio.play("sfx/click", 1, false);
    // One start in all: the click refused earlier was neither passed on nor kept for later.
    EXPECT_EQ(out.started["sfx/click"], 1);
}

// The clips that have ended are forgotten now and then; the tune never is.
TEST_F(Switches, AfterManyShortClipsTheSwitchesStillReachTheTune) {
    const int tune = audio.play("music/menu", 0.6f, true);
    for (int i = 0; i < 200; ++i) {
        audio.play("sfx/click", 1, false);
        // The voice just given out is next - 1. It is ended in the back end directly, so the
        // switches are not told and have to find out by asking.
        out.stop(out.next - 1);  // each click ends by itself
    }
    audio.setMusicOn(false);
    EXPECT_FALSE(out.sounds("music/menu"));
    audio.setMusicOn(true);
    EXPECT_TRUE(audio.playing(tune));
}

TEST(SilentAudio, OnlyALoopingClipPlaysAndOnlyUntilItIsStopped) {
    SilentAudio silent;
    const int click = silent.play("sfx/click", 1, false);
    const int tune = silent.play("music/menu", 1, true);
    // No time has passed since play(), so a clip that does not loop must count as ended from the
    // start.
    EXPECT_FALSE(silent.playing(click));
    EXPECT_TRUE(silent.playing(tune));
    silent.stop(tune);
    EXPECT_FALSE(silent.playing(tune));
}

}  // namespace
}  // namespace sip
