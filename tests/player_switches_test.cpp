// The player's own switches, sound, music and the colour aid, on the main menu and in
// the pause popup: what they store, what the music object and the other sounds do at
// once, what stays across scenes and restarts, and how each switch shows its state.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "game/menus/setting_switch.h"
#include "headless/tap_point.h"
#include "support.h"

namespace sip::test {
namespace {

// Every clip the game starts, in order; a looping one plays until it is stopped.
class RecordingAudio final : public AudioOut {
public:
    // Only looping clips are remembered as playing; a one-shot counts as over the moment it
    // starts, though it stays in `started`.
    int play(const std::string& clip, float, bool loop) override {
        started.push_back(clip);
        // Inserted before `next` moves on, so the set holds the same number the caller gets back.
        if (loop) looping.insert(next);
        return next++;
    }
    // Erasing a voice that is not in the set, such as a one-shot, does nothing.
    void stop(int voice) override { looping.erase(voice); }
    bool playing(int voice) const override { return looping.contains(voice); }
    long count(const std::string& clip) const { return std::count(started.begin(), started.end(), clip); }
    std::vector<std::string> started;
    std::set<int> looping;
    int next = 1;
};

constexpr float kTravel = 0.31f;  // where the knob rests, either side of the middle

// Runs the real game session against a temporary data directory and a recording audio device.
// start() can be called again within a test to act as a restart: the saved data and the list of
// started clips carry over, the session does not.
class PlayerSwitches : public ::testing::Test {
protected:
    // A run of the game on saved progress that outlives it, as a restart sees it.
    void start(const std::string& scene) {
        // The old session goes before the new one is built. Assigning over it would keep both
        // alive for a moment on the same data directory.
        session.reset();
        SessionSettings s;
        s.assets = SIPSHOP_SOURCE_ASSETS;
        s.dataDir = data.path();
        s.audio = &audio;
        s.log = &log;
        s.errors = &errors;
        session = std::make_unique<Session>(s);
        world().store().setInt("Privacy", 1);  // the privacy notice was acknowledged long ago
        world().openSceneNow(scene);
    }
    World& world() { return session->world(); }
    GameObject& obj(const std::string& name) { return world().object(name); }
    void run(double seconds) {
        // Rounded, not cut off: a product such as 1.0 / 60 * 60 that fell just under a whole
        // number would otherwise lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) world().tick(1.0 / 60);
    }
    void tap(const std::string& name) {
        // The tap is queued and then handled by the one frame that follows, so checks right after
        // tap() see the state of that very frame.
        queueTap(world(), tapPoint(world(), obj(name)));
        run(1.0 / 60);
    }
    // -1 stands for a key that was never written, which keeps it apart from a stored 0 for off.
    int stored(const char* key) { return world().store().getInt(key, -1); }
    bool musicPlaying() { return obj("BgMusic").audio().isPlaying(); }

    // The switch `prefix + "Switch"` shows `on` at a glance: its track, its knob resting
    // on that side, the slash over its icon only while off.
    void expectShows(const std::string& prefix, bool on) {
        SCOPED_TRACE(prefix + (on ? " on" : " off"));
        EXPECT_EQ(obj(prefix + "Switch").sprite().sprite.path, on ? "UI/switch_on" : "UI/switch_off");
        // Holds only once the knob has come to rest, so after a tap a test runs 0.3 seconds before
        // calling this.
        EXPECT_NEAR(obj(prefix + "Knob").localPosition().x, on ? kTravel : -kTravel, 1e-4);
        EXPECT_EQ(obj(prefix + "Slash").sprite().color.a, on ? 0 : 1);
    }

    TempDir data;
    RecordingAudio audio;
    RecordingLog log;
    std::ostringstream errors;
    // Declared last so that it is destroyed first: the session holds pointers to the audio, log
    // and error members above.
    std::unique_ptr<Session> session;
};

TEST_F(PlayerSwitches, AbsentKeysMeanSoundAndMusicOnAndTheColourAidOff) {
    start("MainMenu");
    EXPECT_EQ(stored("Sound"), -1) << "starting writes nothing";
    EXPECT_EQ(stored("Music"), -1);
    EXPECT_EQ(stored("ColourAid"), -1);
    EXPECT_TRUE(world().audio().soundOn());
    EXPECT_TRUE(world().audio().musicOn());
    EXPECT_TRUE(musicPlaying());
    expectShows("Sound", true);
    expectShows("Music", true);
    expectShows("ColourAid", false);
}

TEST_F(PlayerSwitches, TheMusicSwitchStopsTheMusicAtOnceAndStartsItAgain) {
    start("MainMenu");
    tap("MusicSwitch");
    EXPECT_EQ(stored("Music"), 0);
    EXPECT_FALSE(musicPlaying()) << "the music stops in the frame of the tap";
    EXPECT_EQ(obj("MusicSwitch").sprite().sprite.path, "UI/switch_off");
    // One frame after the tap the knob must be strictly between 0.31 and -0.31: it has left one
    // side and not reached the other.
    const float sliding = obj("MusicKnob").localPosition().x;
    EXPECT_LT(sliding, kTravel) << "the knob is on its way";
    EXPECT_GT(sliding, -kTravel);
    run(0.3);
    expectShows("Music", false);
    tap("MusicSwitch");
    EXPECT_EQ(stored("Music"), 1);
    EXPECT_TRUE(musicPlaying());
    run(0.3);
    expectShows("Music", true);
    // Once when the menu opened and once when the switch went back on, so switching on starts the
    // clip anew.
    EXPECT_EQ(audio.count("music/menu"), 2);
}

TEST_F(PlayerSwitches, MusicOffStaysOffAcrossScenes) {
    start("MainMenu");
    tap("MusicSwitch");
    tap("PlayBtn");
    run(3);
    ASSERT_EQ(world().sceneName(), "Selection");
    EXPECT_FALSE(musicPlaying()) << "the kept music object stays quiet";
    world().openScene("MainMenu");
    run(0.5);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(audio.count("music/menu"), 1) << "the menu's second music object never sounds";
    expectShows("Music", false);
}

TEST_F(PlayerSwitches, TheSwitchesAreRememberedAcrossRestarts) {
    start("MainMenu");
    tap("SoundSwitch");
    tap("MusicSwitch");
    tap("ColourAidSwitch");
    // Cleared so that the count below covers the second session alone; the first one did start the
    // music.
    audio.started.clear();
    start("MainMenu");
    EXPECT_EQ(stored("Sound"), 0);
    EXPECT_EQ(stored("Music"), 0);
    EXPECT_EQ(stored("ColourAid"), 1);
    EXPECT_FALSE(world().audio().soundOn());
    EXPECT_FALSE(world().audio().musicOn());
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(audio.count("music/menu"), 0) << "not even for a moment at start";
    expectShows("Sound", false);
    expectShows("Music", false);
    expectShows("ColourAid", true);
}

TEST_F(PlayerSwitches, SoundOffSilencesEveryOtherClipAndTheSwitchStillMoves) {
    start("MainMenu");
    tap("SoundSwitch");
    run(0.3);
    expectShows("Sound", false);
    // Taken after the switch's own tap and slide, so a clip started by those does not count
    // against the silence.
    const std::size_t before = audio.started.size();
    tap("RateBtn");
    tap("ColourAidSwitch");
    world().store().setInt("level", 1);
    world().store().setInt("ActiveLevel", 1);
    world().openSceneNow("DemoScene");
    run(2.6);
    tap("Glass1Btn");
    tap("MangoJuiceBtn");
    run(2.6);
    // Compares the clips themselves, not their number, so a failure prints which ones sounded.
    EXPECT_EQ(std::vector<std::string>(audio.started.begin() + static_cast<long>(before), audio.started.end()),
              std::vector<std::string>{}) << "no click, whoosh or pour";
    EXPECT_TRUE(musicPlaying()) << "the music is the other switch's";
    tap("PauseBtn");
    // The pause popup's switch writes the same "Sound" key that the menu's switch turned off.
    tap("PauseSoundSwitch");
    EXPECT_EQ(stored("Sound"), 1);
    tap("PauseBGResumeBtn");
    EXPECT_GT(audio.started.size(), before) << "a click again";
}

TEST_F(PlayerSwitches, ThePauseSwitchesShowTheStoredStateAndMoveWhileTheGameStandsStill) {
    start("MainMenu");
    tap("MusicSwitch");
    world().store().setInt("ActiveLevel", 3);
    world().openSceneNow("DemoScene");
    // Checked before a frame has run: the switches have to take up the stored state as the scene
    // opens, without sliding there.
    expectShows("PauseSound", true);
    expectShows("PauseMusic", false);
    expectShows("PauseColourAid", false);
    run(2.6);  // the start popup has closed
    tap("PauseBtn");
    ASSERT_EQ(world().time().timeScale, 0);
    tap("PauseMusicSwitch");
    // The time scale is 0 here, so a knob moved by scaled time would never leave the off side.
    run(0.3);
    expectShows("PauseMusic", true);
    EXPECT_EQ(stored("Music"), 1);
    EXPECT_TRUE(musicPlaying()) << "the menu's music, kept across the scenes, plays again";
}

TEST_F(PlayerSwitches, ASwitchForNoSettingIsASetupErrorNamingIt) {
    start("MainMenu");
    GameObject& odd = world().create("VolumeSwitch");
    try {
        // The setting is looked up while the component is being added, so the mistake shows at
        // setup and not at the first tap.
        odd.add<SettingSwitch>();
        FAIL() << "no error";
    } catch (const SetupError& e) {
        EXPECT_NE(std::string(e.what()).find("VolumeSwitch"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace sip::test
