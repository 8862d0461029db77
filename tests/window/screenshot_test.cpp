// The smoke test of CI: every scene file renders offscreen, with no display, into a
// picture of the asked size that is not blank. And the command line's answers when
// there is nothing to show.

#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <unordered_set>

#include "run_game.h"

namespace sip::test {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::unordered_set<std::uint32_t> colours;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::vector<std::uint32_t> pixels;
};

Picture readPng(const std::filesystem::path& file) {
    Picture p;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        p.width = cairo_image_surface_get_width(s);
        p.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const std::uint32_t c = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xffffffu;
                p.pixels.push_back(c);
                p.colours.insert(c);
            }
    }
    cairo_surface_destroy(s);
    return p;
}

std::filesystem::path scratchPng(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("sipshop-shot-" + std::to_string(::getpid()) + "-" + name + ".png");
}

TEST(Screenshot, EverySceneRendersOffscreenAndIsNotBlank) {
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SIPSHOP_SOURCE_ASSETS "/scenes")) {
        if (entry.path().extension() != ".json") continue;
        const std::string scene = entry.path().stem().string();
        SCOPED_TRACE(scene);
        ++scenes;
        const auto file = scratchPng(scene);
        const GameRun run = runGame("--screenshot '" + file.string() + "' --scene '" + scene + "' --wait 1 --seed 3");
        ASSERT_EQ(run.status, 0) << run.err;
        const Picture p = readPng(file);
        std::filesystem::remove(file);
        EXPECT_EQ(p.width, 1275);
        EXPECT_EQ(p.height, 720);
        // Art, not a cleared screen: real pictures have thousands of colours.
        EXPECT_GT(p.colours.size(), 200u);
    }
    EXPECT_GT(scenes, 0);
}

TEST(Screenshot, AnotherSizeIsDrawnToItsEdges) {
    const auto file = scratchPng("wide");
    const GameRun run = runGame("--screenshot '" + file.string() + "' --scene MainMenu --size 1600x720 --wait 0");
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture p = readPng(file);
    std::filesystem::remove(file);
    ASSERT_EQ(p.width, 1600);
    ASSERT_EQ(p.height, 720);
    EXPECT_NE(p.at(80, 360), 0u);  // no bars
    EXPECT_NE(p.at(1520, 360), 0u);
    EXPECT_NE(p.at(800, 360), 0u);
}

// With a script the picture shows the scene as the script leaves it: here the first bowl
// of the mini-game held up by the window, away from the counter where it starts.
TEST(Screenshot, AScriptPlaysTheSceneBeforeThePicture) {
    const auto script = std::filesystem::temp_directory_path() / ("sipshop-shot-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "wait 0.6\npress Bowl\nmove -6 2.5\n";
    const auto still = scratchPng("still");
    const auto held = scratchPng("held");
    ASSERT_EQ(runGame("--screenshot '" + still.string() + "' --scene ShopScene --wait 0.6").status, 0);
    const GameRun run = runGame("--screenshot '" + held.string() + "' --scene ShopScene --script '" + script.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture before = readPng(still), after = readPng(held);
    // The bowl's middle at (6.2, -1.9) and at (-6, 2.4), in pixels of 1275 x 720.
    const auto pixel = [](const Picture& p, float x, float y) {
        return p.at(static_cast<int>((x + 8.854167f) / 17.708334f * 1275), static_cast<int>((5 - y) / 10 * 720));
    };
    EXPECT_NE(pixel(before, 6.2f, -2.1f), pixel(after, 6.2f, -2.1f));
    EXPECT_NE(pixel(before, -6.0f, 2.2f), pixel(after, -6.0f, 2.2f));
    EXPECT_EQ(pixel(before, 0, -3.8f), pixel(after, 0, -3.8f)) << "the cupboards stay as they are";

    std::ofstream(script) << "wait soon\n";
    const GameRun bad = runGame("--screenshot '" + held.string() + "' --scene ShopScene --script '" + script.string() + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.rfind(script.string() + ":1: ", 0), 0u) << bad.err;
    std::filesystem::remove(script);
    std::filesystem::remove(still);
    std::filesystem::remove(held);
}

TEST(Screenshot, BadRequestsGetOneLineAndAnExitStatus) {
    struct Case {
        const char* arguments;
        int status;
        const char* says;
    } cases[] = {
        {"--screenshot /tmp/x.png --scene NoSuchScene", 2, "NoSuchScene"},
        {"--screenshot /nonexistent-dir/x.png --scene MainMenu --wait 0", 1,
         "/nonexistent-dir/x.png: cannot write the screenshot: No such file or directory"},
        {"--screenshot / --scene MainMenu --wait 0", 1, "/: cannot write the screenshot: Is a directory"},
        {"--no-such-flag", 2, "--no-such-flag"},
        {"--size 12", 2, "--size"},
        {"", 1, "no display"},  // the window needs one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const GameRun run = runGame(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST(Screenshot, HelpAndVersionAnswerOnStandardOutput) {
    const GameRun help = runGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
    EXPECT_NE(help.out.find("--size WxH"), std::string::npos);
    const GameRun version = runGame("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("sipshop ", 0), 0u) << version.out;
}

TEST(Window, PlaysFramesUnderAVirtualDisplay) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // Its rasters and progress go to a scratch folder, not the user's.
    const auto dir = std::filesystem::temp_directory_path() / ("sipshop-xvfb-" + std::to_string(::getpid()));
    const std::string command = "xvfb-run -a -s '-screen 0 1400x800x24' env SDL_AUDIODRIVER=dummy XDG_CACHE_HOME='" +
                                (dir / "cache").string() + "' '" + SIPSHOP_BINARY +
                                "' --frames 30 --scene MainMenu --data-dir '" + (dir / "data").string() + "' >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "status " << raw;
    std::filesystem::remove_all(dir);
}

// A second start finds its first frame's labels in the cache folder, so SDL_ttf is not
// started while the window opens; the first label the cache lacks (the clock's next
// second) starts it later, on the window's own thread.
TEST(Window, ALabelMissingFromTheCacheIsDrawnAfterAStartFromIt) {
    const auto dir = std::filesystem::temp_directory_path() / ("sipshop-window-" + std::to_string(::getpid()));
    const std::string run = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CACHE_HOME='" +
                            (dir / "cache").string() + "' '" + SIPSHOP_BINARY + "' --scene DemoScene --data-dir '" +
                            (dir / "data").string() + "' >/dev/null 2>&1 --frames ";
    for (const char* frames : {"1", "100"}) {
        const int raw = std::system((run + frames).c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "status " << raw << " with " << frames << " frames";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sip::test
