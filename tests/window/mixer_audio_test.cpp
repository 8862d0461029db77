// Sound through SDL2_mixer: with no device the game goes on silent; with SDL's dummy
// device clips play, loop and stop, and a missing clip is named once.

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "sdl/mixer_audio.h"

namespace sip {
namespace {

int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(MixerAudio, WithoutASoundDeviceTheGameRunsSilent) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::ostringstream errors;
    MixerAudio audio(SIPSHOP_SOURCE_ASSETS "/sounds", errors);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(lines(errors.str()), 1) << errors.str();
    EXPECT_NE(errors.str().find("runs silent"), std::string::npos) << errors.str();
    const int a = audio.play("sfx/click", 1, false);
    const int b = audio.play("music/menu", 1, true);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.playing(b));
    audio.stop(b);
    EXPECT_EQ(lines(errors.str()), 1);
}

TEST(MixerAudio, ClipsPlayLoopAndStop) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ostringstream errors;
    MixerAudio audio(SIPSHOP_SOURCE_ASSETS "/sounds", errors);
    if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy sound device here: " << errors.str();
    const int click = audio.play("sfx/click", 0.5f, false);
    const int music = audio.play("music/menu", 0.6f, true);
    EXPECT_TRUE(audio.playing(click));
    EXPECT_TRUE(audio.playing(music));
    // The click is 80 ms long; the dummy device plays in real time.
    for (int i = 0; i < 100 && audio.playing(click); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(audio.playing(click));
    EXPECT_TRUE(audio.playing(music));
    audio.stop(music);
    EXPECT_FALSE(audio.playing(music));
    // Music streams one tune at a time: a second one takes over.
    const int menu = audio.play("music/menu", 1, true);
    const int play = audio.play("music/play", 1, true);
    EXPECT_FALSE(audio.playing(menu));
    EXPECT_TRUE(audio.playing(play));
    audio.stop(menu);  // an old voice does not stop the new tune
    EXPECT_TRUE(audio.playing(play));
    // A voice that has ended is not confused with a newer one on the same channel.
    const int next = audio.play("sfx/pop", 1, true);
    EXPECT_FALSE(audio.playing(music));
    EXPECT_TRUE(audio.playing(next));
    EXPECT_EQ(errors.str(), "");

    const int lost = audio.play("sfx/no-such-clip", 1, false);
    audio.play("sfx/no-such-clip", 1, false);
    EXPECT_FALSE(audio.playing(lost));
    EXPECT_EQ(lines(errors.str()), 1) << errors.str();
    EXPECT_NE(errors.str().find("sfx/no-such-clip"), std::string::npos);
}

// A sound is read only from inside the sound folder, and only from a regular file.
TEST(MixerAudio, ASoundThatLeadsOutOfItsFolderOrIsNoFileIsNotPlayed) {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("sipshop-sounds-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "assets/sounds/sfx");
    fs::create_directories(scratch / "outside");
    const fs::path click = fs::path(SIPSHOP_SOURCE_ASSETS) / "sounds/sfx/click.ogg";
    fs::copy_file(click, scratch / "outside/click.ogg");
    fs::create_symlink(scratch / "outside/click.ogg", scratch / "assets/sounds/sfx/out.ogg");
    fs::create_symlink(scratch / "outside", scratch / "assets/sounds/linked");
    ASSERT_EQ(mkfifo((scratch / "assets/sounds/sfx/pipe.ogg").c_str(), 0600), 0);
    fs::copy_file(click, scratch / "assets/sounds/sfx/click.ogg");

    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ostringstream errors;
    {
        MixerAudio audio(scratch / "assets/sounds", errors);
        if (audio.hasDevice()) {
            EXPECT_TRUE(audio.playing(audio.play("sfx/click", 1, false)));
            for (const char* clip : {"sfx/out", "linked/click", "sfx/pipe"})
                EXPECT_FALSE(audio.playing(audio.play(clip, 1, false))) << clip;
        }
    }
    const std::string sounds = (scratch / "assets/sounds/").string();
    const std::string said = errors.str();
    fs::remove_all(scratch);
    if (said.find("runs silent") != std::string::npos) GTEST_SKIP() << "SDL has no dummy sound device here: " << said;
    EXPECT_EQ(said, sounds + "sfx/out.ogg: sound \"sfx/out\" leads out of the assets folder\n" + sounds +
                        "linked/click.ogg: sound \"linked/click\" leads out of the assets folder\n" + sounds +
                        "sfx/pipe.ogg: sound \"sfx/pipe\" is not a regular file\n");
}

// The device opens on a thread of its own: asking for sounds meanwhile never waits for
// it. A short sound asked for then is dropped; a looping one starts once it is open,
// unless it was stopped first.
TEST(MixerAudio, SoundsAskedForWhileTheDeviceOpensNeverWait) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ostringstream errors;
    MixerAudio audio(SIPSHOP_SOURCE_ASSETS "/sounds", errors);
    audio.play("sfx/click", 1, false);
    const int music = audio.play("music/menu", 1, true);
    const int stopped = audio.play("sfx/pour", 1, true);
    audio.stop(stopped);
    if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy sound device here: " << errors.str();
    audio.poll();
    EXPECT_TRUE(audio.playing(music));
    EXPECT_FALSE(audio.playing(stopped));
    EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace sip
