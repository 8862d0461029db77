// The committed sounds are what our synthesiser makes, and every clip the art guide
// names is there.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "run_game.h"

namespace sip::test {
namespace {

namespace fs = std::filesystem;

// Names are paths relative to the folder with the extension dropped, so sfx/cheer1.ogg becomes
// sfx/cheer1, the form the art guide uses; that lets the three sets be compared directly.
std::set<std::string> clipFiles(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().extension() == ".ogg") names.insert(fs::relative(e.path(), dir).replace_extension().string());
    return names;
}

// Clip names in the sound table of docs/art.md; "`sfx/cheer1` ... `sfx/cheer11`" is a range.
std::set<std::string> clipsInArtGuide() {
    const std::string text = slurp(fs::path(SIPSHOP_SOURCE_ASSETS) / "../docs/art.md");
    std::set<std::string> clips;
    const auto start = text.find("## Sounds");
    // With no later heading, find gives npos and substr clamps the huge count to the end of the
    // text. A missing Sounds heading makes substr throw, which fails the test.
    std::istringstream lines(text.substr(start, text.find("\n## ", start + 1) - start));
    std::string line;
    // The trailing digits are a group of their own, empty for an unnumbered clip, so that a range
    // can be counted.
    const std::regex name("`([a-z]+/[a-z]+)([0-9]*)`");
    while (std::getline(lines, line)) {
        if (line.rfind("| `", 0) != 0) continue;
        std::vector<std::pair<std::string, std::string>> found;
        for (std::sregex_iterator it(line.begin(), line.end(), name), end; it != end; ++it)
            found.emplace_back((*it)[1], (*it)[2]);
        // A range takes its stem from the first name: cheer1 and cheer11 give i from 1 to 11, both
        // ends included, so eleven clips.
        if (line.find("...") != std::string::npos && found.size() == 2 && !found[0].second.empty()) {
            for (int i = std::stoi(found[0].second); i <= std::stoi(found[1].second); ++i)
                clips.insert(found[0].first + std::to_string(i));
        } else {
            for (const auto& [stem, number] : found) clips.insert(stem + number);
        }
    }
    return clips;
}

TEST(Sounds, EveryClipOfTheArtGuideIsCommittedAndCurrent) {
    const fs::path committed = fs::path(SIPSHOP_SOURCE_ASSETS) / "sounds";
    const fs::path fresh = fs::temp_directory_path() / ("sipshop-sounds-" + std::to_string(::getpid()));
    const std::string command = std::string("'") + SIPSHOP_SFXGEN + "' '" + fresh.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::set<std::string> made = clipFiles(fresh);
    // Set equality catches a stale committed clip as well as a missing one.
    EXPECT_EQ(clipFiles(committed), made) << "run: cmake --build build/release --target sounds";
    for (const std::string& clip : made)
        EXPECT_EQ(slurp(committed / (clip + ".ogg")), slurp(fresh / (clip + ".ogg")))
            << clip << " differs from what the synthesiser makes; run the sounds target";
    const std::set<std::string> named = clipsInArtGuide();
    // Without this count, a table that parsed to nothing would pass, since the loop below would
    // have no names to check.
    EXPECT_EQ(named.size(), 41u);  // the table's rows, ranges counted out
    for (const std::string& clip : named) EXPECT_TRUE(made.count(clip)) << clip << " is not made";
    fs::remove_all(fresh);
}

}  // namespace
}  // namespace sip::test
