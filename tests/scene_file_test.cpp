// Scene files: what a well-formed file sets, and the one line each malformed file gets.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "runtime/shown_text.h"
#include "support.h"

namespace sip::test {
namespace {

namespace fs = std::filesystem;

// The tests hand over the text itself together with this path, and each expected error starts with
// it.
constexpr const char* kPath = "scenes/Test.json";

// Turns the outcome into a string that can be compared. A file that is accepted gives "(no
// error)", so a missing refusal shows up as a readable difference, while an exception of another
// type passes through and fails the test.
std::string parseError(const ComponentRegistry& registry, const std::string& text) {
    try {
        parseSceneFile(text, kPath, "Test", registry);
    } catch (const SceneFileError& e) {
        return e.what();
    }
    return "(no error)";
}

// The expected error starts with a label for where the fault lies: "(file)" when the text is not
// readable JSON, "(scene)" when no named object holds the fault, otherwise the object's name. A
// nameless child is reported under its parent, so the empty object inside Tray gives "Tray: an
// object has no "name"". The members are bare pointers, so the strings behind them must last for
// the whole run.
struct BadFile {
    const char* name;
    const char* text;
    const char* error;  // after "scenes/Test.json: "
};
// Keeps failure output to the case's name; the default would print the struct's pointers or bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// A new `Lab` is built for each case. Its registry knows the `Probe` component, whose settings
// many of the cases get wrong.
class MalformedSceneFile : public ::testing::TestWithParam<BadFile> {
protected:
    Lab lab;
};

TEST_P(MalformedSceneFile, GivesOneLineNamingTheFileAndTheObject) {
    const std::string error = parseError(lab.registry, GetParam().text);
    // Compares the whole message, so a change of wording in the reader has to be made in the table
    // too.
    EXPECT_EQ(error, std::string(kPath) + ": " + GetParam().error);
    // Also catches a line break that has slipped into the expected text, which the comparison
    // above would accept. The case with a break in an object's name depends on it being written as
    // \x0a.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Joins adjacent string literals, so `body` must itself be a literal and the result can be stored
// as a plain pointer. The opening part is 13 characters long, so the body starts at column 14,
// which matters for the cases that expect a column.
#define OBJ(body) "{\"objects\": [" body "]}"

// A number of 5,000 digits: no double holds it.
const std::string kHugeNumberFile = "{\"objects\": [{\"name\": \"Cup\", \"scale\": " + std::string(5000, '9') + "}]}";
// The number starts at column 39 because 38 characters stand before it, and the message quotes its
// first 60 digits followed by dots. The table keeps `c_str()` pointers to this string and the one
// above, so both live at namespace scope; temporaries would leave the cases pointing at freed
// memory.
const std::string kHugeNumberError =
    "(file): number too large at line 1, column 39: \"" + std::string(60, '9') + "...\"";

// Several cases lie just past a type's range. 1e300 fits a double but not a float, so the fault
// belongs to Cup's position; 1e400 fits no double, so it is reported under "(file)" with its line
// and column. 4294967296 is 2^32, which would turn into 0 if cut to 32 bits, and 3000000000 is
// above 2147483647, the largest 32-bit int. -1e39 is beyond a float's limit of about 3.4e38. In
// "a/../../b" the first ".." undoes "a" and the second climbs out of the folder.
INSTANTIATE_TEST_SUITE_P(
    SceneFiles, MalformedSceneFile,
    ::testing::Values(
        BadFile{"bad_json", "{\"objects\": [\n  {\"name\": \"Cup\",}\n]}",
                "(file): malformed JSON at line 2, column 18: syntax error while parsing object key - "
                "unexpected '}'; expected string literal"},
        BadFile{"truncated_json", "{\"objects\": [", "(file): malformed JSON at line 1, column 14: syntax error while "
                                                     "parsing value - unexpected end of input; expected '[', '{', or a literal"},
        BadFile{"not_an_object", "[]", "(scene): the scene must be an object, not a list"},
        BadFile{"no_objects", "{}", "(scene): \"objects\" must be a list of objects"},
        BadFile{"unknown_scene_key", "{\"objects\": [], \"lights\": 1}", "(scene): unknown field \"lights\" in the scene"},
        BadFile{"bad_aspect", "{\"camera\": {\"aspect\": 0}, \"objects\": []}", "(scene): camera aspect must be above 0"},
        BadFile{"nameless_object", OBJ("{\"active\": true}"), "(scene): an object has no \"name\""},
        BadFile{"nameless_child", OBJ("{\"name\": \"Tray\", \"children\": [{}]}"), "Tray: an object has no \"name\""},
        BadFile{"empty_name", OBJ("{\"name\": \"\"}"), "(scene): an object has an empty name"},
        BadFile{"name_not_a_string", OBJ("{\"name\": 3}"), "(scene): name must be a string, not a number"},
        BadFile{"unknown_object_key", OBJ("{\"name\": \"Cup\", \"colour\": \"#fff\"}"),
                "Cup: unknown field \"colour\" in the object"},
        BadFile{"unknown_part_key", OBJ("{\"name\": \"Cup\", \"sprite\": {\"img\": \"a\"}}"),
                "Cup: unknown field \"img\" in sprite"},
        BadFile{"wrong_kind_of_flag", OBJ("{\"name\": \"Cup\", \"active\": \"yes\"}"),
                "Cup: active must be true or false, not a string"},
        BadFile{"short_position", OBJ("{\"name\": \"Cup\", \"position\": [1]}"),
                "Cup: position must be a list of 2 or 3 numbers"},
        BadFile{"bad_colour", OBJ("{\"name\": \"Cup\", \"sprite\": {\"color\": \"red\"}}"),
                "Cup: sprite color must be \"#rrggbb\", \"#rrggbbaa\" or a list of numbers, not \"red\""},
        BadFile{"bad_align", OBJ("{\"name\": \"Cup\", \"text\": {\"align\": \"middle\"}}"),
                "Cup: text align must be \"left\", \"center\" or \"right\", not \"middle\""},
        BadFile{"bad_particles", OBJ("{\"name\": \"Fizz\", \"particles\": {\"lifetime\": 0}}"),
                "Fizz: particles need a burst and rate of 0 to 10000 and a lifetime above 0"},
        BadFile{"bad_palette", OBJ("{\"name\": \"Fizz\", \"particles\": {\"colors\": \"#ff0000\"}}"),
                "Fizz: particles colors must be a list of colours, not a string"},
        BadFile{"particles_by_the_billion", OBJ("{\"name\": \"Fizz\", \"particles\": {\"burst\": 2000000000}}"),
                "Fizz: particles need a burst and rate of 0 to 10000 and a lifetime above 0"},
        BadFile{"position_beyond_a_float", OBJ("{\"name\": \"Cup\", \"position\": [1e300, 0]}"),
                "Cup: position is out of range"},
        BadFile{"number_beyond_a_double", OBJ("{\"name\": \"Cup\", \"position\": [1e400, 0]}"),
                "(file): number too large at line 1, column 43: \"1e400\""},
        BadFile{"number_below_a_double", "{\"objects\": [\n  {\"name\": \"Cup\", \"rotation\": -1e400}]}",
                "(file): number too large at line 2, column 31: \"-1e400\""},
        BadFile{"number_of_five_thousand_digits", kHugeNumberFile.c_str(), kHugeNumberError.c_str()},
        BadFile{"order_of_the_largest_unsigned",
                OBJ("{\"name\": \"Cup\", \"sprite\": {\"order\": 18446744073709551615}}"),
                "Cup: sprite order is out of range"},
        BadFile{"order_of_two_to_the_32", OBJ("{\"name\": \"Cup\", \"sprite\": {\"order\": 4294967296}}"),
                "Cup: sprite order is out of range"},
        BadFile{"float_setting_beyond_a_float",
                OBJ("{\"name\": \"P\", \"components\": [{\"type\": \"Probe\", \"speed\": -1e39}]}"),
                "P: Probe.speed is out of range"},
        BadFile{"sprite_above_the_assets", OBJ("{\"name\": \"Cup\", \"sprite\": {\"image\": \"../../../../../outside\"}}"),
                "Cup: sprite image \"../../../../../outside\" leaves the assets folder"},
        BadFile{"sprite_at_an_absolute_path", OBJ("{\"name\": \"Cup\", \"sprite\": {\"image\": \"/etc/passwd\"}}"),
                "Cup: sprite image \"/etc/passwd\" leaves the assets folder"},
        BadFile{"sprite_setting_above_the_assets",
                OBJ("{\"name\": \"P\", \"components\": [{\"type\": \"Probe\", \"looks\": [\"a\", \"a/../../b\"]}]}"),
                "P: Probe.looks \"a/../../b\" leaves the assets folder"},
        BadFile{"clip_above_the_assets", OBJ("{\"name\": \"Cup\", \"audio\": {\"clip\": \"..\"}}"),
                "Cup: audio clip \"..\" leaves the assets folder"},
        BadFile{"a_long_unknown_field",
                OBJ("{\"name\": \"Cup\", \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\": 1}"),
                "Cup: unknown field \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" in the object"},
        BadFile{"a_line_break_in_a_name", OBJ("{\"name\": \"Cup\\nTwo\", \"colour\": 1}"),
                "Cup\\x0aTwo: unknown field \"colour\" in the object"},
        BadFile{"duplicate_name", OBJ("{\"name\": \"Cup\"}, {\"name\": \"Cup\"}"), "Cup: another object has the same name"},
        BadFile{"duplicate_name_in_a_child",
                OBJ("{\"name\": \"Cup\"}, {\"name\": \"Tray\", \"children\": [{\"name\": \"Cup\"}]}"),
                "Cup: another object has the same name"},
        BadFile{"component_without_type", OBJ("{\"name\": \"Cup\", \"components\": [{}]}"),
                "Cup: each component needs a \"type\""},
        BadFile{"unknown_component", OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Blender\"}]}"),
                "Cup: unknown component \"Blender\""},
        BadFile{"unknown_setting", OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"colour\": 1}]}"),
                "Cup: unknown field \"colour\" of Probe"},
        BadFile{"state_is_not_a_setting", OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"updates\": 1}]}"),
                "Cup: unknown field \"updates\" of Probe"},
        BadFile{"int_setting_given_a_string",
                OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"count\": \"three\"}]}"),
                "Cup: Probe.count must be a whole number, not a string"},
        BadFile{"int_setting_given_a_fraction",
                OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"count\": 2.5}]}"),
                "Cup: Probe.count must be a whole number, not a number"},
        BadFile{"int_setting_out_of_range",
                OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"count\": 3000000000}]}"),
                "Cup: Probe.count is out of range"},
        BadFile{"float_setting_given_a_boolean",
                OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"speed\": true}]}"),
                "Cup: Probe.speed must be a number, not a boolean"},
        BadFile{"bool_setting_given_a_number",
                OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"flag\": 1}]}"),
                "Cup: Probe.flag must be true or false, not a number"},
        BadFile{"list_setting_given_a_string",
                OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"looks\": \"a\"}]}"),
                "Cup: Probe.looks must be a list, not a string"},
        BadFile{"fixed_array_of_the_wrong_length",
                OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"slots\": [\"a\"]}]}"),
                "Cup: Probe.slots must hold exactly 3 strings"},
        BadFile{"reference_to_a_missing_object",
                OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"target\": \"Ghost\"}]}"),
                "Cup: Probe.target names \"Ghost\", but no object has that name"},
        BadFile{"list_reference_to_a_missing_object",
                OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"friends\": [\"Cup\", \"Ghost\"]}]}"),
                "Cup: Probe.friends names \"Ghost\", but no object has that name"},
        BadFile{"reference_given_a_number",
                OBJ("{\"name\": \"Cup\", \"components\": [{\"type\": \"Probe\", \"target\": 7}]}"),
                "Cup: Probe.target must be a string, not a number"},
        BadFile{"button_call_without_a_dot", OBJ("{\"name\": \"Btn\", \"button\": {\"call\": \"Ping\"}}"),
                "Btn: button call must be \"Component.Operation\", not \"Ping\""},
        BadFile{"button_calls_an_unknown_component", OBJ("{\"name\": \"Btn\", \"button\": {\"call\": \"Blender.Go\"}}"),
                "Btn: button calls unknown component \"Blender\""},
        BadFile{"button_calls_an_unknown_operation",
                OBJ("{\"name\": \"Btn\", \"button\": {\"call\": \"Probe.Nope\"}, \"components\": [{\"type\": \"Probe\"}]}"),
                "Btn: button calls Probe.Nope, which Probe does not have"},
        BadFile{"button_on_a_missing_object", OBJ("{\"name\": \"Btn\", \"button\": {\"call\": \"Probe.Ping\", \"on\": \"Ghost\"}}"),
                "Btn: button calls Probe.Ping on \"Ghost\", but no object has that name"},
        BadFile{"button_on_an_object_without_the_component",
                OBJ("{\"name\": \"Btn\", \"button\": {\"call\": \"Probe.Ping\"}}"),
                "Btn: button calls Probe.Ping, but \"Btn\" has no Probe"},
        BadFile{"button_arg_without_a_call", OBJ("{\"name\": \"Btn\", \"button\": {\"arg\": 2}}"),
                "Btn: button has \"arg\" or \"on\" but no \"call\""},
        BadFile{"button_missing_its_arg",
                OBJ("{\"name\": \"Btn\", \"button\": {\"call\": \"Probe.Add\"}, \"components\": [{\"type\": \"Probe\"}]}"),
                "Btn: button calls Probe.Add, which needs an \"arg\""},
        BadFile{"button_arg_for_an_operation_without_one",
                OBJ("{\"name\": \"Btn\", \"button\": {\"call\": \"Probe.Ping\", \"arg\": 2}, \"components\": [{\"type\": \"Probe\"}]}"),
                "Btn: button calls Probe.Ping, which takes no \"arg\""},
        BadFile{"button_arg_of_the_wrong_kind",
                OBJ("{\"name\": \"Btn\", \"button\": {\"call\": \"Probe.Add\", \"arg\": \"2\"}, \"components\": [{\"type\": \"Probe\"}]}"),
                "Btn: button arg must be a whole number, not a string"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef OBJ

// Loads one object that uses many kinds of setting at once, then reads the values back from the
// live objects. It covers the reader, the builder and the linking of references together, so a
// failure here may come from any of the three.
TEST(SceneFile, AWellFormedFileSetsEveryKindOfSetting) {
    Lab lab;
    lab.scene("Alpha", R"([
        {"name": "Cup", "active": false, "position": [1, 2], "rotation": 30, "scale": [-1, 2],
         "sprite": {"image": "GamePlay/glass/glass0", "color": "#ff800040", "size": [0.71, 0.6910563], "order": 7,
                    "pivot": [0.5, 0]},
         "text": {"value": "03:00", "size": 0.4, "align": "left", "bold": true},
         "button": {"call": "Probe.Add", "arg": 3, "interactable": false},
         "components": [{"type": "Probe", "target": "Lid", "friends": ["Lid", "Cup"], "count": -4, "speed": 1.5,
                         "flag": true, "label": "mango", "tint": [0.5, 0.25, 1], "offset": [1, 2, 3],
                         "looks": ["a/b", "c"], "shades": ["#000000", [1, 1, 1, 0.5]], "words": ["x", ""],
                         "slots": ["Juice0", "", "Glass2"], "look": "GamePlay/bgs/1"}],
         "children": [{"name": "Lid", "position": [0, 0.5, -1]}]},
        {"name": "Unset", "components": [{"type": "Probe", "target": null}]}
    ])");
    lab.world.openSceneNow("Alpha");
    GameObject& cup = lab.object("Cup");
    EXPECT_FALSE(cup.activeSelf());
    // A position of two numbers leaves z at 0, while a scale of two numbers leaves z at 1, as
    // checked below; a z scale of 0 would flatten the children's depth.
    EXPECT_TRUE(near(cup.localPosition(), {1, 2, 0}));
    // The single rotation number is in degrees and turns the object about the z axis.
    EXPECT_FLOAT_EQ(cup.localEulerAngles().z, 30);
    EXPECT_TRUE(near(cup.localScale(), {-1, 2, 1}));
    EXPECT_EQ(cup.sprite().sprite.path, "GamePlay/glass/glass0");
    // The colour "#ff800040" is read as pairs of hex digits: 80 is 128 for green and 40 is 64 for
    // alpha, each divided by 255.
    EXPECT_FLOAT_EQ(cup.sprite().color.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(cup.sprite().color.a, 64 / 255.0f);
    // The size is optional, so it has to be checked before the next line dereferences it.
    ASSERT_TRUE(cup.sprite().size.has_value());
    EXPECT_FLOAT_EQ(cup.sprite().size->y, 0.6910563f);
    EXPECT_EQ(cup.sprite().order, 7);
    EXPECT_EQ(cup.text().text, "03:00");
    EXPECT_EQ(cup.text().align, TextAlign::Left);
    EXPECT_FALSE(cup.button().interactable);
    // The button gives no "on", so the call goes to the button's own object.
    EXPECT_EQ(cup.button().onClick.object, "Cup");
    EXPECT_EQ(cup.button().onClick.argument, 3);

    // Components on inactive objects wake with their scene but do not start.
    const Probe& p = *cup.get<Probe>();
    EXPECT_FALSE(p.started());
    // Lid is a child written further down in the file than the component that names it, so
    // references can be linked only once the objects they name exist.
    EXPECT_EQ(p.target.get(), lab.world.find("Lid"));
    ASSERT_EQ(p.friends.size(), 2u);
    // An object may name itself in a reference list, and the list keeps the file's order.
    EXPECT_EQ(p.friends[1].get(), &cup);
    EXPECT_EQ(p.count, -4);
    EXPECT_FLOAT_EQ(p.speed, 1.5f);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.label, "mango");
    EXPECT_FLOAT_EQ(p.tint.g, 0.25f);
    // A colour given as three numbers is opaque: alpha becomes 1.
    EXPECT_FLOAT_EQ(p.tint.a, 1);
    EXPECT_TRUE(near(p.offset, {1, 2, 3}));
    EXPECT_EQ(p.looks, (std::vector<Sprite>{{"a/b"}, {"c"}}));
    ASSERT_EQ(p.shades.size(), 2u);
    // One list may mix hex strings and number lists; the second shade is the one with four
    // numbers, and its last is the alpha.
    EXPECT_FLOAT_EQ(p.shades[1].a, 0.5f);
    // An empty string in a list is kept as an element and not skipped.
    EXPECT_EQ(p.words, (std::vector<std::string>{"x", ""}));
    // The array has a fixed length of three, so the blank entry holds its place and "Glass2" stays
    // in the last slot.
    EXPECT_EQ(p.slots, (std::array<std::string, 3>{"Juice0", "", "Glass2"}));
    EXPECT_EQ(p.look.path, "GamePlay/bgs/1");
    // A null reference is accepted and leaves the target unset, in contrast to a name that no
    // object has, which is an error.
    EXPECT_FALSE(lab.probe("Unset").target.isSet());
    EXPECT_EQ(lab.object("Lid").parent(), &cup);
    // The child's place is scaled, then turned, then moved by its parent. The local (0, 0.5) times
    // the scale (-1, 2) is (0, 1); turned by 30 degrees it is (-0.5, 0.866); adding Cup's (1, 2)
    // gives (0.5, 2.866). The depth is Lid's -1 plus Cup's 0. Another order of the steps would
    // give another point.
    EXPECT_TRUE(near(lab.object("Lid").position(), {0.5f, 2 + 0.8660254f, -1}));
}

// ---- through the real program -------------------------------------------------------------

// A copy of the game's assets in which one scene file can be broken.
class BrokenAssets : public ::testing::Test {
protected:
    // The member folders are built before this body runs, so `assets` can be filled here. The copy
    // is recursive because scenes and sprites lie in subfolders, and the tests then alter the copy
    // while the source assets stay as they are.
    BrokenAssets() {
        std::filesystem::copy(SIPSHOP_SOURCE_ASSETS, assets.path(), std::filesystem::copy_options::recursive);
    }
    // Replaces the first occurrence and leaves later ones alone, so `from` should be long enough
    // to pick out the right place.
    void replaceIn(const std::string& scene, const std::string& from, const std::string& to) {
        const auto file = assets / ("scenes/" + scene + ".json");
        std::string text = readFile(file);
        const auto at = text.find(from);
        // If the game's scene no longer holds the text, this fails and names it, where otherwise
        // the test would run on an unbroken file. The assertion leaves this helper but not the
        // calling test, which carries on with the file unchanged.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        assets.write("scenes/" + scene + ".json", text);
    }
    // The environment variable points the program at the altered copy. Runs within one test share
    // the same data folder.
    RunResult run(const std::string& script) {
        return runScript(script, data.path(), {}, {"SIPSHOP_ASSETS=" + assets.path().string()});
    }
    // The game started from its first scene in each of its modes: a headless script, the
    // autoplayer, a screenshot and the window (on SDL's window-less video driver).
    std::vector<std::pair<std::string, RunResult>> runEveryMode() {
        const std::string assetsVar = "SIPSHOP_ASSETS=" + assets.path().string(), dataDir = data.path().string();
        // The script is written to a file because this mode is started with a path to it.
        const std::string script = data.write("script.txt", "print scene\n").string();
        // A mode that plays on instead of stopping is ended, and fails.
        constexpr int kHang = 60;
        // The entries of a braced list are evaluated from left to right, so the four runs follow
        // one another and can share one data folder. Autoplay and the window would play on if the
        // bad scene were accepted, so those two get the limit. The window run uses SDL's dummy
        // video and audio drivers and keeps its cache inside the data folder, so it needs no
        // display and leaves the user's cache alone.
        return {
            {"headless", runSipshop({"--headless", "--script", script, "--data-dir", dataDir}, {assetsVar})},
            {"autoplay", runSipshop({"--headless", "--autoplay", "--data-dir", dataDir}, {assetsVar}, "", kHang)},
            {"screenshot", runSipshop({"--screenshot", (data / "shot.png").string(), "--data-dir", dataDir}, {assetsVar})},
            {"window", runSipshop({"--data-dir", dataDir},
                                  {assetsVar, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                   "XDG_CACHE_HOME=" + (data / "cache").string()},
                                  "", kHang)},
        };
    }
    // Kept apart from `data`: this folder holds what the program reads, the other what it writes,
    // such as the screenshot.
    TempDir assets;
    TempDir data;
};

// "line L, column C" of the first `what` in a scene file's text, as a fault there is placed.
std::string placeOf(const std::string& text, const std::string& what) {
    // `what` must occur in the text, since the count below would otherwise run past the end, and
    // its first occurrence must be the faulty one.
    const std::size_t at = text.find(what);
    // Looks backwards for the line break before the match; there is none when the match is on the
    // first line.
    const std::size_t lineStart = text.rfind('\n', at);
    const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
    // Columns count from 1. In "ab\ncdX" the X is at index 5 and the break at index 2, so its line
    // starts at 3 and the column is 5 - 3 + 1 = 3. On the first line the start is 0, so index 0
    // gives column 1.
    const std::size_t column = at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

TEST_F(BrokenAssets, ANumberTooLargeForADoubleStopsEveryModeWithOneLine) {
    const fs::path file = assets / "scenes/MainMenu.json";
    const std::string original = readFile(file);
    const std::string aspect = "1.7708334";
    // Stops the test if the scene no longer holds this value, because replacing at a position that
    // was not found would throw.
    ASSERT_NE(original.find(aspect), std::string::npos);
    // Overflow upwards, overflow downwards, and a long run of digits without an exponent, which
    // also makes the quoted number too long to show whole.
    for (const std::string& number : {std::string("1e400"), std::string("-1e400"), std::string(5000, '7')}) {
        SCOPED_TRACE(number.substr(0, 10));
        // Starts again from the original text each time, as the previous round has already
        // replaced the aspect in the file.
        std::string text = original;
        text.replace(text.find(aspect), aspect.size(), number);
        assets.write("scenes/MainMenu.json", text);
        // The line and column are worked out from the altered text, and `quotedWord` puts the
        // number in the form the message uses, so the 5,000 digits need not be spelled out here.
        const std::string line = file.string() + ": (file): number too large at " + placeOf(text, number) + ": " +
                                 quotedWord(number);
        for (const auto& [mode, r] : runEveryMode()) {
            EXPECT_EQ(r.status, 2) << mode << ": " << r.err;
            EXPECT_EQ(r.errLines(), std::vector<std::string>{line}) << mode;
        }
        // The failed screenshot run must not leave a picture behind.
        EXPECT_FALSE(fs::exists(data / "shot.png"));
    }
}

// Every file the game reads from its assets is a regular file inside them, links resolved.
TEST(AssetLinks, ASceneFileOrSpriteThatLeadsOutOfTheAssetsFolderOrIsNoFileIsRefused) {
    // One way of altering a copy of the assets and the result it must have. `change` receives the
    // copy and a second, empty folder that lies outside it.
    struct Case {
        const char* what;
        std::function<void(const fs::path& assets, const fs::path& outside)> change;
        std::string line;  // after "ASSETS/scenes/MainMenu.json: "; empty: the scene opens
        bool wholeLine = true;  // else the end of the line (the first sprite of a folder is named)
    };
    // Leaves the same content reachable under the same path, so the sole difference is that it now
    // lies outside the assets. The recursive option lets this serve for a single file and for a
    // folder alike. The original must be removed before the link is made, since a link cannot take
    // a name that is in use.
    const auto moveOut = [](const fs::path& from, const fs::path& to) {
        fs::copy(from, to, fs::copy_options::recursive);
        fs::remove_all(from);
        fs::create_symlink(to, from);
    };
    const auto pipeAt = [](const fs::path& file) {
        // `mkfifo` fails if the path already exists, so the regular file has to go first.
        fs::remove(file);
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    };
    const Case cases[] = {
        {"a scene file linked from outside",
         [&](const fs::path& a, const fs::path& out) { moveOut(a / "scenes/MainMenu.json", out / "MainMenu.json"); },
         "(file): the scene file leads out of the assets folder"},
        {"a scene file that is a pipe", [&](const fs::path& a, const fs::path&) { pipeAt(a / "scenes/MainMenu.json"); },
         "(file): the scene file is not a regular file"},
        {"a sprite linked to a file of the system",
         [](const fs::path& a, const fs::path&) {
             fs::remove(a / "sprites/MainMenu/logo.svg");
             // The target is an ordinary file on a Unix system, so the refusal has to come from
             // where it lies and not from what kind of file it is.
             fs::create_symlink("/etc/passwd", a / "sprites/MainMenu/logo.svg");
         },
         "Logo: sprite image \"MainMenu/logo\" leads out of the assets folder"},
        {"a sprite that is a pipe", [&](const fs::path& a, const fs::path&) { pipeAt(a / "sprites/MainMenu/logo.svg"); },
         "Logo: sprite image \"MainMenu/logo\" is not a regular file"},
        {"a sprite folder linked from outside",
         [&](const fs::path& a, const fs::path& out) { moveOut(a / "sprites/MainMenu", out / "MainMenu"); },
         " leads out of the assets folder", false},
        {"the sprite folder linked from outside",
         [&](const fs::path& a, const fs::path& out) { moveOut(a / "sprites", out / "sprites"); },
         " leads out of the assets folder", false},
        {"a sprite linked to another file of the assets",
         [](const fs::path& a, const fs::path&) {
             fs::rename(a / "sprites/MainMenu/logo.svg", a / "sprites/MainMenu/logo-art.svg");
             // A relative link is resolved from the folder that holds it, so this one stays within
             // the assets. It shows that links as such are allowed and that their destination
             // decides.
             fs::create_symlink("logo-art.svg", a / "sprites/MainMenu/logo.svg");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New folders for each case, because `change` moves or deletes parts of the copy.
        TempDir assets, outside, data;
        fs::copy(SIPSHOP_SOURCE_ASSETS, assets.path(), fs::copy_options::recursive);
        c.change(assets.path(), outside.path());
        // A pipe read by mistake would hold the run up: it is ended, and fails.
        const RunResult r = runSipshop({"--headless", "--script", "-", "--data-dir", data.path().string()},
                                       {"SIPSHOP_ASSETS=" + assets.path().string()}, "print scene\n", 60);
        // An empty line marks the case that must succeed: the scene opens, the script's question
        // is answered and nothing is written to the error output.
        if (c.line.empty()) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(answers(r.outLines()), std::vector<std::string>{"> scene MainMenu"});
            EXPECT_EQ(r.err, "");
            continue;
        }
        EXPECT_EQ(r.status, 2) << r.err;
        // Asserted rather than expected, because the checks below index the first line.
        ASSERT_EQ(r.errLines().size(), 1u) << r.err;
        const std::string head = (assets / "scenes/MainMenu.json").string() + ": ";
        if (c.wholeLine) {
            EXPECT_EQ(r.errLines()[0], head + c.line);
        } else {
            // Searching backwards from position 0 can match at the very start alone, so this tests
            // for a prefix. With the suffix check below, the sprite's name in between is left
            // open.
            EXPECT_EQ(r.errLines()[0].rfind(head, 0), 0u) << r.err;
            EXPECT_TRUE(r.errLines()[0].ends_with(c.line)) << r.err;
        }
        // The script's command gave no answer, so the run stopped before reaching it.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// A scene is named by a plain name: nothing at all is opened for a path, so a pipe out
// there cannot hold the game up.
TEST(SceneNames, ANameWithAPathIsRefusedBeforeAnyFileIsOpened) {
    TempDir outside, data;
    // The pipe is called Pipe.json while the names below leave the extension out, because the game
    // adds it. Opening the pipe for reading would block, as nothing writes to it.
    ASSERT_EQ(mkfifo((outside / "Pipe.json").c_str(), 0600), 0);
    std::string up;
    // More steps than needed do no harm, since ".." at the root stays at the root. The count has
    // to be no smaller than the depth of the scene folder.
    for (int i = 0; i < 40; ++i) up += "../";  // from the scene folder up to the root
    // The relative part drops the leading slash, as `up` already ends in one.
    const std::string toPipe = up + outside.path().relative_path().string() + "/Pipe";
    // Two of the names lead to the pipe, one by climbing and one from the root. The third leads
    // back to a real scene, so it is the form of the name that is refused and not where it ends
    // up; the last is a bare "..".
    for (const std::string& name : {toPipe, outside.path().string() + "/Pipe", std::string("../scenes/MainMenu"),
                                    std::string("..")}) {
        SCOPED_TRACE(name);
        const RunResult r = runSipshop({"--headless", "--script", "-", "--data-dir", data.path().string()}, {},
                                       "open " + name + "\nprint scene\n", 60);
        EXPECT_EQ(r.status, 2) << r.err;
        // For the name that starts at the root, joining paths discards everything to its left, so
        // the expected line begins with the outside path itself. For the others the name is added
        // to the scene folder unresolved, with its ".." steps still in it.
        EXPECT_EQ(r.errLines(), std::vector<std::string>{
                                    (fs::path(SIPSHOP_SOURCE_ASSETS) / "scenes" / (name + ".json")).string() +
                                    ": (file): a scene is named by a plain name, not a path"});
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST_F(BrokenAssets, AnUnknownComponentStopsTheRunWithOneLineAndStatusTwo) {
    // Changes the component's type and not the object's name, so the error still carries the label
    // OrderGenerate.
    replaceIn("DemoScene", "\"type\": \"OrderGenerate\"", "\"type\": \"OrderGenerater\"");
    const RunResult r = run("print key level\nopen DemoScene\nprint scene\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errLines(), std::vector<std::string>{(assets / "scenes/DemoScene.json").string() +
                                                     ": OrderGenerate: unknown component \"OrderGenerater\""});
    // The answer to the first command shows that the broken scene is read when it is opened, not
    // when the game starts.
    EXPECT_EQ(r.outLines(), std::vector<std::string>{"> key level = 0"}) << "nothing after the bad scene runs";
}

TEST_F(BrokenAssets, MalformedJsonInTheFirstSceneStopsTheRun) {
    assets.write("scenes/MainMenu.json", "{\"objects\": [\n");
    const RunResult r = run("print scene\n");
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    // A prefix check: the parser's own description after the line number is left out of the
    // comparison.
    EXPECT_EQ(r.errLines()[0].rfind((assets / "scenes/MainMenu.json").string() + ": (file): malformed JSON at line 2", 0), 0u)
        << r.err;
    EXPECT_TRUE(r.out.empty());
}

// Each level of children is a level of the reader's and the builder's stacks.
TEST(DeepSceneFile, ChildrenNestedPastTheLimitAreRefusedNamingTheObject) {
    Lab lab;
    // Builds a chain of objects O0, O1 and so on, each the child of the one before. First the
    // openings are written, then the same number of closings. The innermost object has an empty
    // list of children.
    const auto nested = [](int levels) {
        std::string text = "{\"objects\": [";
        for (int i = 0; i < levels; ++i) text += "{\"name\": \"O" + std::to_string(i) + "\", \"children\": [";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    };
    // O0 is at the top, so O32 lies 32 levels below it, and its empty list adds no further level.
    EXPECT_EQ(parseError(lab.registry, nested(33)), "(no error)") << "32 levels of children are fine";
    // Here O32 has a child, O33, which would be the 33rd level. The error names the object whose
    // children go too deep, not the child.
    EXPECT_EQ(parseError(lab.registry, nested(34)), std::string(kPath) + ": O32: children nest deeper than 32 levels");
    // The same object is named however deep the file goes, so the check must act at the limit;
    // recursing through 100,000 levels first could exhaust the stack.
    EXPECT_EQ(parseError(lab.registry, nested(100000)), std::string(kPath) + ": O32: children nest deeper than 32 levels");
}

TEST_F(BrokenAssets, AMissingSpriteStopsTheRunInEveryMode) {
    // The quotes are part of the searched text, so a longer path that starts the same way does not
    // match.
    replaceIn("MainMenu", "\"image\": \"MainMenu/logo\"", "\"image\": \"MainMenu/logos\"");
    const std::string line = (assets / "scenes/MainMenu.json").string() +
                             ": Logo: sprite image \"MainMenu/logos\" does not exist";
    const RunResult headless = run("print scene\n");
    EXPECT_EQ(headless.status, 2);
    EXPECT_EQ(headless.errLines(), std::vector<std::string>{line});
    // Opens the scene by name to take its picture, and must fail with the same line as the
    // scripted run and write no picture.
    const RunResult picture = runSipshop({"--screenshot", (data / "shot.png").string(), "--scene", "MainMenu"},
                                         {"SIPSHOP_ASSETS=" + assets.path().string()});
    EXPECT_EQ(picture.status, 2);
    EXPECT_EQ(picture.errLines(), std::vector<std::string>{line});
    EXPECT_FALSE(std::filesystem::exists(data / "shot.png"));
}

TEST_F(BrokenAssets, AMissingReferenceStopsTheRun) {
    // Changes the value of a reference setting to a name that no object has. The scene file stays
    // valid JSON, and the fault appears when the name is looked up.
    replaceIn("DemoScene", "\"Fruits\": \"OrderFruit\"", "\"Fruits\": \"OrderFruits\"");
    const RunResult r = run("open DemoScene\n");
    EXPECT_EQ(r.status, 2);
    // The first OrderGenerate is the object that holds the component, and the second is the
    // component's type, followed by the setting's name.
    EXPECT_EQ(r.errLines(), std::vector<std::string>{(assets / "scenes/DemoScene.json").string() +
                                                     ": OrderGenerate: OrderGenerate.Fruits names \"OrderFruits\", but "
                                                     "no object has that name"});
}

TEST_F(BrokenAssets, ASceneWithoutAnObjectTheGameNeedsStopsTheRun) {
    // Renaming the object leaves a scene file that is well formed in itself. What is missing is an
    // object that the game's own code looks up by name, so reading the file cannot reveal the
    // fault.
    replaceIn("DemoScene", "\"name\": \"MangoJuiceBtn\"", "\"name\": \"MangoBtn\"");
    const RunResult r = run("open DemoScene\nprint scene\n");
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_EQ(r.errLines()[0], r.script + ":1: the scene cannot run this: scene \"DemoScene\" has no object named "
                                          "\"MangoJuiceBtn\"");
}

}  // namespace
}  // namespace sip::test
