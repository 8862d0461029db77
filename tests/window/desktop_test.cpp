// The window's own command-line options, and the links it hands to the desktop.

#include <gtest/gtest.h>

#include "app/options.h"
#include "view/store_links.h"

namespace sip {
namespace {

// The words are the function's own copy, so the pointers in argv hold until it returns. The
// program name goes in before they are taken, since an insert moves the strings, and it fills the
// place main's first argument has.
std::optional<Options> parse(std::vector<std::string> words, std::string& error) {
    words.insert(words.begin(), "sipshop");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(WindowOptions, SizeAndFramesAreReadOrRefused) {
    struct Case {
        std::vector<std::string> words;
        bool ok;
        int width, height;
        long frames;
    } cases[] = {
        {{}, true, 1275, 720, 0},
        {{"--size", "1600x900"}, true, 1600, 900, 0},
        {{"--frames", "30", "--fullscreen"}, true, 1275, 720, 30},
        {{"--size", "1600"}, false, 0, 0, 0},
        {{"--size", "1600x"}, false, 0, 0, 0},
        {{"--size", "x900"}, false, 0, 0, 0},
        {{"--size", "8x8"}, false, 0, 0, 0},
        {{"--size", "1600x900x2"}, false, 0, 0, 0},
        {{"--frames", "0"}, false, 0, 0, 0},
        {{"--frames"}, false, 0, 0, 0},
    };
    // A refused row must say why and has no options to read, so its zeros are only fillers. No
    // words at all gives 0 frames, yet an explicit "--frames 0" is refused; "8x8" is well formed
    // and refused too.
    for (const Case& c : cases) {
        std::string error;
        const auto o = parse(c.words, error);
        ASSERT_EQ(o.has_value(), c.ok) << (c.words.empty() ? "" : c.words.back()) << ": " << error;
        if (!o) {
            EXPECT_NE(error, "");
            continue;
        }
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
        EXPECT_EQ(o->frames, c.frames);
    }
}

TEST(DesktopLinks, StoreLinksOpenTheStoresWebPage) {
    EXPECT_EQ(storeWebLink("market://details?id=com.sipshop.game"),
              "https://play.google.com/store/apps/details?id=com.sipshop.game");
    // A link that is not a market one comes back unchanged, and so does a market link of another
    // kind.
    EXPECT_EQ(storeWebLink("https://example.org/privacy"), "https://example.org/privacy");
    EXPECT_EQ(storeWebLink("market://search?q=x"), "market://search?q=x");  // only the details page is known
}

}  // namespace
}  // namespace sip
