// Natural sprite sizes, read from the SVG files' own width and height.

#include <gtest/gtest.h>

#include <sstream>

#include "runtime/svg_sizes.h"
#include "support.h"

namespace sip::test {
namespace {

// The size is compared only when found is true; rows that expect failure leave it empty.
struct SvgCase {
    const char* text;
    bool found;
    Vec2 size;
};

TEST(SvgPixelSize, ReadsWidthAndHeightElseTheViewBoxAndNeverThrows) {
    // Width and height count only as a pair of positive plain or px numbers; otherwise the
    // viewBox's third and fourth numbers are used. So width 12 with height -3 and viewBox 0 0 5 6
    // gives 5 x 6, and percentages fall through the same way. Names must match whole: stroke-width
    // and xwidth are not width. An unusable width is passed over for a later usable one.
    const SvgCase cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)", true, {120, 80}},
        {R"(<?xml version="1.0"?><svg width='71px' height = "69.1px" viewBox="0 0 1 1">)", true, {71, 69.1f}},
        {R"(<svg viewBox="0 0 300 150">)", true, {300, 150}},
        {R"(<svg width="100%" height="100%" viewBox="-5 -5, 40 20">)", true, {40, 20}},
        {R"(<svg stroke-width="3" viewBox="0 0 12 34">)", true, {12, 34}},
        {R"(<svg width="0" height="10">)", false, {}},
        {R"(<svg viewBox="0 0 . 5">)", false, {}},
        {R"(<svg viewBox="0 0 1e 5">)", false, {}},
        {R"(<svg width="1e999" height="5">)", false, {}},
        {R"(<svg>)", false, {}},
        {R"(<svg width="10")", false, {}},
        {"not svg at all", false, {}},
        {"<svg\twidth=\"12\"\nheight=\"34\">", true, {12, 34}},
        {R"(<svg xwidth="5" width="100%" width="7" height="8">)", true, {7, 8}},
        {R"(<svg width="12" height="-3" viewBox="0 0 5 6">)", true, {5, 6}},
        {R"(<svg viewBox = ' 1,2 , 30,40 '>)", true, {30, 40}},
        {R"(<svg viewBox="0 0 -5 6">)", false, {}},
        {R"(<svg viewBox="0 0 5">)", false, {}},
    };
    for (const SvgCase& c : cases) {
        Vec2 size;
        // Reset for each row, so a throw leaves false here rather than the previous row's answer.
        bool found = false;
        EXPECT_NO_THROW(found = svgPixelSize(c.text, size)) << c.text;
        EXPECT_EQ(found, c.found) << c.text;
        if (c.found) {
            EXPECT_FLOAT_EQ(size.x, c.size.x) << c.text;
            EXPECT_FLOAT_EQ(size.y, c.size.y) << c.text;
        }
    }
}

TEST(SvgSizes, AreInWorldUnitsAndAMissingOrBadSpriteGetsOneLine) {
    TempDir dir;
    // A hundred SVG pixels make one world unit: 150 x 50 becomes 1.5 x 0.5.
    dir.write("GamePlay/cup.svg", R"(<svg width="150" height="50"></svg>)");
    dir.write("GamePlay/bad.svg", R"(<svg viewBox="nothing"></svg>)");
    std::ostringstream errors;
    SvgSizes sizes(dir.path(), errors);
    const Vec2 cup = sizes.naturalSize({"GamePlay/cup"});
    EXPECT_FLOAT_EQ(cup.x, 1.5f);
    EXPECT_FLOAT_EQ(cup.y, 0.5f);
    EXPECT_TRUE(errors.str().empty());

    // Both failures answer 1 x 1 and differ only in the line they write.
    EXPECT_EQ(sizes.naturalSize({"GamePlay/none"}), (Vec2{1, 1}));
    EXPECT_EQ(sizes.naturalSize({"GamePlay/bad"}), (Vec2{1, 1}));
    // Asking again for the same missing sprite must add no third line; the exact list below would
    // show it.
    sizes.naturalSize({"GamePlay/none"});
    EXPECT_EQ(splitLines(errors.str()),
              (std::vector<std::string>{(dir / "GamePlay/none.svg").string() + ": missing sprite \"GamePlay/none\"",
                                        (dir / "GamePlay/bad.svg").string() + ": sprite has no width and height"}))
        << "each sprite is reported once";
}

// A sprite the game names at run time (not in a scene file) is read only from inside
// the sprite folder, and only when it is a regular file.
TEST(SvgSizes, ASpriteThatLeadsOutOfTheFolderOrIsNoFileIsNotRead) {
    TempDir assets, outside;
    const std::filesystem::path sprites = assets / "sprites";
    // Read, this file would measure 9 x 9, so the 1 x 1 answers below show that its size was not
    // used.
    outside.write("big.svg", R"(<svg width="900" height="900"></svg>)");
    assets.write("sprites/GamePlay/cup.svg", R"(<svg width="150" height="50"></svg>)");
    assets.write("sprites/Elsewhere/far.svg", R"(<svg width="900" height="900"></svg>)");
    std::filesystem::create_symlink(outside / "big.svg", sprites / "GamePlay/out.svg");
    std::filesystem::create_symlink(outside.path(), sprites / "Linked");
    // A relative link target resolves from the link's own folder, so this reaches
    // GamePlay/cup.svg.
    std::filesystem::create_symlink("cup.svg", sprites / "GamePlay/same.svg");
    std::filesystem::create_directories(sprites / "GamePlay/folder.svg");
    std::ostringstream errors;
    SvgSizes sizes(sprites, errors);
    EXPECT_EQ(sizes.naturalSize({"GamePlay/out"}), (Vec2{1, 1}));
    EXPECT_EQ(sizes.naturalSize({"Linked/big"}), (Vec2{1, 1}));
    EXPECT_EQ(sizes.naturalSize({"GamePlay/folder"}), (Vec2{1, 1}));
    EXPECT_EQ(sizes.naturalSize({"GamePlay/same"}), (Vec2{1.5f, 0.5f})) << "a link that stays inside is followed";
    // A parent step in the name is accepted while the resolved path stays under the root: this one
    // ends at Elsewhere/far.svg, 900 pixels or 9 units wide.
    EXPECT_EQ(sizes.naturalSize({"GamePlay/../Elsewhere/far"}), (Vec2{9, 9}));
    const auto at = [&](const char* name) { return (sprites / (std::string(name) + ".svg")).string(); };
    // The exact list also proves that the two sprites that were read wrote nothing.
    EXPECT_EQ(splitLines(errors.str()),
              (std::vector<std::string>{
                  at("GamePlay/out") + ": sprite \"GamePlay/out\" leads out of the assets folder",
                  at("Linked/big") + ": sprite \"Linked/big\" leads out of the assets folder",
                  at("GamePlay/folder") + ": sprite \"GamePlay/folder\" is not a regular file",
              }));
}

}  // namespace
}  // namespace sip::test

namespace sip::test {
namespace {

// Text in an SVG is drawn with whatever fonts the machine has, through a font library
// that keeps caches for the life of the process; our art draws its letters as paths.
TEST(SpriteFiles, NoneDrawsTextWithTheMachinesFonts) {
    // The iterator throws when the folder is missing, so a wrong path fails the test instead of
    // passing with nothing looked at.
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(SIPSHOP_SOURCE_ASSETS) + "/sprites")) {
        if (e.path().extension() != ".svg") continue;
        // A plain substring search, so it also catches elements whose names begin with text, such
        // as textPath.
        EXPECT_EQ(readFile(e.path()).find("<text"), std::string::npos) << e.path();
    }
}

}  // namespace
}  // namespace sip::test
