// The headless script runner, in process: every command, its answers, and bad lines.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "headless/script_runner.h"
#include "support.h"

namespace sip::test {
namespace {

using Lines = std::vector<std::string>;

// Panel fills in nearly every optional setting, while Plain has none and is inactive, so printing
// both shows which fields appear only when set. Pad's 2 by 2 collider around (3, 0) reaches from x
// 2 to 4 and y -1 to 1, which decides whether a release counts as a tap.
constexpr const char* kScene = R"([
    {"name": "Panel", "position": [1, -0.1550264], "rotation": 350, "scale": [-1, 1],
     "sprite": {"color": [1, 1, 1, 0.5], "size": [0.71, 0.6910563], "order": 7},
     "button": {"call": "Probe.Add", "arg": 4, "interactable": false}, "text": {"value": "03:00"},
     "components": [{"type": "Probe", "slots": ["Juice0", "", "Glass2"]}]},
    {"name": "Plain", "active": false},
    {"name": "Btn", "position": [-3, 0], "sprite": {}, "button": {"call": "Probe.Ping"}, "components": [{"type": "Probe"}]},
    {"name": "Pad", "position": [3, 0], "collider": {"size": [2, 2]}, "components": [{"type": "Probe"}]}
])";

// Drives a real ScriptRunner on the lab's world. The world outlives a single run, so a test may
// call run several times and go on in the same scene with the same frame count.
class Runner : public ::testing::Test {
protected:
    // MainMenu is the scene the runner opens by itself when a command needs one and none is open.
    // Its Probe writes to the log, which shows whether that happened.
    Runner() {
        lab.scene("MainMenu", R"([{"name": "Menu", "collider": {}, "components": [{"type": "Probe"}]}])");
        lab.scene("Alpha", kScene);
        runner.addPrintAlias("slots", "Probe.slots");
    }
    // Runs the script; answers the exit status, with its answers in `out` and its error
    // lines in `err`.
    int run(const std::string& script) {
        std::istringstream in(script);
        // The runner reports errors on std::cerr, so its buffer is swapped for the length of the
        // run and put back before the status is returned.
        std::streambuf* old = std::cerr.rdbuf(errors.rdbuf());
        const int status = runner.run(in, "lab.txt");
        std::cerr.rdbuf(old);
        return status;
    }
    // The exchange empties the stream in place: the runner goes on writing to the same object, and
    // each call answers only what was printed since the last one.
    Lines out() { return splitLines(std::exchange(output, {}).str()); }
    Lines err() { return splitLines(std::exchange(errors, {}).str()); }

    Lab lab;
    std::ostringstream output, errors;
    // Declared last because it is built from lab and output. The 60 is frames per second, which
    // turns the seconds in a script into frames.
    ScriptRunner runner{lab.world, output, 60};
};

TEST_F(Runner, OpenAndPrintScene) {
    EXPECT_EQ(run("open Alpha\nprint scene\n"), 0);
    EXPECT_EQ(out(), Lines{"> scene Alpha"});
    EXPECT_EQ(lab.world.time().frameCount, 0u) << "open takes no frame";
}

TEST_F(Runner, PrintObjShowsTheFieldsTheObjectHasInOrder) {
    EXPECT_EQ(run("open Alpha\nprint obj Panel\nprint obj Plain\nprint obj Pad\nprint obj Nobody\n"), 0);
    // Alpha is the fourth number of the sprite's colour, and sort is its order. Parts an object
    // lacks are left out instead of being printed with defaults. A missing object is an ordinary
    // answer here, while tap, press and drag treat it as a bad line.
    EXPECT_EQ(out(), (Lines{"> obj Panel active=1 alpha=0.5 pos=(1,-0.1550264,0) scale=(-1,1,1) rot=350 "
                            "size=(0.71,0.6910563) sort=7 interactable=0 text=\"03:00\"",
                            "> obj Plain active=0 pos=(0,0,0) scale=(1,1,1) rot=0",
                            "> obj Pad active=1 pos=(3,0,0) scale=(1,1,1) rot=0", "> obj Nobody missing"}));
}

TEST_F(Runner, TapPressMoveReleaseAndDrag) {
    EXPECT_EQ(run("open Alpha\ntap Btn\ntap Panel\n"), 0);
    // All three objects wake before the first one starts. Btn's button fires after its tap is
    // heard, giving "ping Btn"; Panel's would have given "add 4 Panel".
    EXPECT_EQ(lab.log.take(), (Lines{"awake Panel", "awake Btn", "awake Pad", "start Panel", "start Btn", "start Pad",
                                     "down Btn", "up Btn", "tap Btn", "ping Btn", "down Panel", "up Panel", "tap Panel"}))
        << "the non-interactable Panel hears the tap but its button does not fire";
    EXPECT_EQ(lab.world.time().frameCount, 2u) << "a tap is one frame";

    EXPECT_EQ(run("press Pad\nmove 3.5 0.5\nrelease\n"), 0);
    // The pointer moves during the press but is still over Pad at (3.5, 0.5) when released, so the
    // tap counts.
    EXPECT_EQ(lab.log.take(), (Lines{"down Pad", "drag 3.00 0.00 Pad", "drag 3.50 0.50 Pad", "up Pad", "tap Pad"}));

    EXPECT_EQ(run("drag Pad 5 1 0.05\n"), 0);
    // At 60 frames per second 0.05 s makes 3 steps. From (3, 0) to (5, 1) each step adds 2/3 to x
    // and 1/3 to y. The end lies past Pad's right edge at x = 4, hence "up Pad" without a tap.
    EXPECT_EQ(lab.log.take(), (Lines{"down Pad", "drag 3.00 0.00 Pad", "drag 3.67 0.33 Pad", "drag 4.33 0.67 Pad",
                                     "drag 5.00 1.00 Pad", "up Pad"}))
        << "press, three even steps over 0.05 s, release away from the pad: no tap";
    // Two frames for the taps, three for press, move and release, and five for the drag: one to
    // press, three to move, one to release.
    EXPECT_EQ(lab.world.time().frameCount, 2u + 3 + 5);
}

TEST_F(Runner, DragTakesHalfASecondByDefault) {
    EXPECT_EQ(run("open Alpha\ndrag Pad 3 0\n"), 0);
    // Half a second is 30 moving frames, with one frame more for the press and one for the
    // release.
    EXPECT_EQ(lab.world.time().frameCount, 1u + 30 + 1);
    const Lines log = lab.log.take();
    EXPECT_EQ(log.back(), "tap Pad") << "released over the pad it was pressed on";
}

TEST_F(Runner, BackHoldsTheBackKeyForOneFrame) {
    EXPECT_EQ(run("open Alpha\nback\nframes 3\n"), 0);
    Lines backs;
    // Keeps only lines that begin with "back "; the log also holds the awake and start lines.
    for (const auto& line : lab.log.take())
        if (line.rfind("back ", 0) == 0) backs.push_back(line);
    // Each Probe hears the key once although three more frames follow, so the key is no longer
    // down in them.
    EXPECT_EQ(backs, (Lines{"back Panel", "back Btn", "back Pad"}));
    EXPECT_FALSE(lab.world.input().backKey());
}

// One script, the frame rate it runs at and the number of frames it must take.
struct WaitCase {
    const char* script;
    int fps;
    std::uint64_t frames;
};

TEST_F(Runner, WaitAndFramesAdvanceTime) {
    // A wait of 0.01 s at 60 fps is only 0.6 of a frame and still takes one, while a wait of 0
    // takes none. The last case, 1.001 s at 1000 fps, must come to exactly 1001: floating-point
    // error may neither drop a frame nor add one.
    const WaitCase cases[] = {{"wait 0.5", 60, 30}, {"wait 1", 60, 60}, {"wait 0.01", 60, 1}, {"wait 0", 60, 0},
                              {"frames 7", 60, 7}, {"frames 0", 60, 0}, {"wait 0.5", 30, 15}, {"wait 1.001", 1000, 1001}};
    for (const WaitCase& c : cases) {
        // A new lab for each case starts its frame count at zero.
        Lab fresh;
        std::ostringstream sink;
        ScriptRunner r(fresh.world, sink, c.fps);
        std::istringstream in(c.script);
        EXPECT_EQ(r.run(in, "wait.txt"), 0) << c.script;
        EXPECT_EQ(fresh.world.time().frameCount, c.frames) << c.script << " at " << c.fps << " fps";
        // Time follows the frames run and not the seconds asked for: after "wait 0.01" at 60 fps
        // it stands at 1/60 s.
        EXPECT_NEAR(fresh.world.time().realtime, static_cast<double>(c.frames) / c.fps, 1e-9);
    }
}

TEST_F(Runner, NetSetsReachability) {
    EXPECT_EQ(run("net none\n"), 0);
    EXPECT_EQ(lab.app.reachability(), Reachability::NotReachable);
    EXPECT_EQ(run("net carrier\n"), 0);
    EXPECT_EQ(lab.app.reachability(), Reachability::ViaCarrierData);
    EXPECT_EQ(run("net lan\n"), 0);
    EXPECT_EQ(lab.app.reachability(), Reachability::ViaLocalNetwork);
}

TEST_F(Runner, SetAndPrintStoredValues) {
    // Whole and floating-point values are read by separate commands. MangoJuice was stored as a
    // float, so "print key" answers 0 for it, the same as for an absent key. The last set uses the
    // smallest 32-bit integer, which must not be refused as out of range.
    EXPECT_EQ(run("set level 3\nsetf MangoJuice 1.171087\nprint key level\nprint keyf MangoJuice\n"
                  "print key absent\nprint keyf absent\nprint key MangoJuice\nsetf CarrotJuice -0.1550264\n"
                  "print keyf CarrotJuice\nset level -2147483648\nprint key level\n"),
              0);
    EXPECT_EQ(out(), (Lines{"> key level = 3", "> keyf MangoJuice = 1.171087", "> key absent = 0", "> keyf absent = 0",
                            "> key MangoJuice = 0", "> keyf CarrotJuice = -0.1550264", "> key level = -2147483648"}));
    // Read back from the store itself, to show that the command wrote there and not to something
    // only the runner knows.
    EXPECT_EQ(lab.store.getInt("level", 0), INT32_MIN);
}

TEST_F(Runner, PrintValueOfClassWideAndInstanceFieldsAndTimeScale) {
    // The total belongs to the class and not to an object, so it can be printed before a scene is
    // open.
    Probe::total = 250;
    EXPECT_EQ(run("print value Probe.total\nprint value Time.timeScale\nopen Alpha\nframes 2\n"
                  "print value Probe.updates\nprint value Probe.flag\nprint value Probe.slots\nprint value Probe.label\n"
                  "print value Probe.tint\nprint value Probe.target\ncall Probe.Pause\nprint value Time.timeScale\n"),
              0);
    // Class-wide state outlives this test's lab, so it is put back for the tests that follow.
    Probe::total = 0;
    // Instance fields are read from the first Probe, which is Panel's. Its empty middle slot stays
    // visible between the commas, and a reference that names nothing prints as none.
    EXPECT_EQ(out(), (Lines{"> value Probe.total = 250", "> value Time.timeScale = 1", "> value Probe.updates = 2",
                            "> value Probe.flag = false", "> value Probe.slots = [Juice0, , Glass2]",
                            "> value Probe.label = ", "> value Probe.tint = (1,1,1,1)", "> value Probe.target = none",
                            "> value Time.timeScale = 0"}));
}

TEST_F(Runner, PrintAliasesAFieldOfTheFirstComponentOfAClass) {
    EXPECT_EQ(run("open Alpha\nprint slots\n"), 0);
    // The answer carries the alias as its name, not Probe.slots.
    EXPECT_EQ(out(), Lines{"> slots = [Juice0, , Glass2]"});
}

TEST_F(Runner, CallRunsAnOperationOfTheFirstLiveComponent) {
    EXPECT_EQ(run("open Alpha\ncall Probe.Ping\ncall Probe.Add 5\ncall Probe.Add -7\n"), 0);
    const Lines log = lab.log.take();
    // Only the last three lines matter, as the awake and start lines come before them. Btn and Pad
    // have a Probe as well, but only Panel's, the first, answers.
    EXPECT_EQ(Lines(log.end() - 3, log.end()), (Lines{"ping Panel", "add 5 Panel", "add -7 Panel"}));
    EXPECT_EQ(lab.world.time().frameCount, 0u) << "a call takes no frame";
}

TEST_F(Runner, PrintLinksListsTheLinksOpened) {
    EXPECT_EQ(run("print links\nopen Alpha\ncall Probe.OpenLink\ncall Probe.OpenLink\nprint links\n"), 0);
    // The first print comes before any link was opened and adds no line. The same link opened
    // twice is listed twice.
    EXPECT_EQ(out(), (Lines{"> link market://details?id=com.sipshop.game", "> link market://details?id=com.sipshop.game"}));
}

TEST_F(Runner, QuittingEndsTheRunWithStatusZero) {
    EXPECT_EQ(run("open Alpha\ncall Probe.Quit\nprint scene\n"), 0);
    // The print after the quit must not run; the runner answers "> quit" in its place.
    EXPECT_EQ(out(), Lines{"> quit"});
}

TEST_F(Runner, CommentsBlankLinesAndWindowsLineEndsAreFine) {
    EXPECT_EQ(run("# a comment\n\n   \r\nopen Alpha\r\n  print   scene  \r\n"), 0);
    EXPECT_EQ(out(), Lines{"> scene Alpha"});
}

TEST_F(Runner, AFrameLimitEndsTheRunAsAQuit) {
    runner.setFrameLimit(30);
    // The first wait takes 15 of the 30 frames, so the print after it still runs. The second would
    // take 60 million frames and is cut off at the limit, with status 0 as for a quit.
    EXPECT_EQ(run("open Alpha\nwait 0.25\nprint scene\nwait 1000000\nprint scene\n"), 0);
    EXPECT_EQ(out(), (Lines{"> scene Alpha", "> quit"}));
}

TEST_F(Runner, AByteOrderMarkAtTheStartIsSkipped) {
    EXPECT_EQ(run("\xEF\xBB\xBFopen Alpha\nprint scene\n"), 0);
    EXPECT_EQ(out(), Lines{"> scene Alpha"});
    // On a later line the mark becomes part of the command word, which is then unknown.
    EXPECT_EQ(run("open Alpha\n\xEF\xBB\xBFprint scene\n"), 2) << "only at the start of the file";
}

TEST_F(Runner, ALineWithANulByteIsRefused) {
    // The length is given because a string built from the bare literal would end at the NUL.
    EXPECT_EQ(run(std::string("open Main\0Menu\nprint scene\n", 25)), 2);
    EXPECT_EQ(err(), Lines{"lab.txt:1: the line holds a NUL byte"});
    EXPECT_TRUE(out().empty());
}

TEST_F(Runner, AnEchoedWordIsCutToAReadableLength) {
    // The word has to fit on a line with "tap " before it, or the length of the line would be
    // refused before the name is looked up.
    const std::string word(ScriptRunner::kLongestLine - 16, 'w');  // as long as a line may be
    EXPECT_EQ(run("open Alpha\ntap " + word + "\n"), 2);
    EXPECT_EQ(err(), Lines{"lab.txt:2: no object named \"" + std::string(60, 'w') + "...\" in scene Alpha"});
    EXPECT_EQ(run(word + " \x1b[2J\n"), 2);
    // The command word and the whole line are cut separately, each to 60 characters and three
    // dots.
    EXPECT_EQ(err(), Lines{"lab.txt:1: unknown command \"" + std::string(60, 'w') + "...\" in \"" +
                           std::string(60, 'w') + "...\""});
    EXPECT_EQ(run("jump \x1b[2J\n"), 2);
    // The escape character is printed as the four characters \x1b, so the message cannot change
    // the terminal it is shown on.
    EXPECT_EQ(err(), Lines{"lab.txt:1: unknown command \"jump\" in \"jump \\x1b[2J\""}) << "no terminal codes";
}

TEST_F(Runner, ExtraCommandsGetTheirWords) {
    Lines heard;
    // The handler gets the words after the command's own name. A ScriptError it throws ends the
    // run like a built-in bad line, and the runner puts the file and line in front of the message.
    runner.addCommand("ads", [&](const std::vector<std::string>& words, std::ostream& answer) {
        if (words.empty()) throw ScriptRunner::ScriptError{"usage: ads ..."};
        heard = words;
        answer << "> ads ok\n";
    });
    EXPECT_EQ(run("ads fail rewarded\n"), 0);
    EXPECT_EQ(heard, (Lines{"fail", "rewarded"}));
    EXPECT_EQ(out(), Lines{"> ads ok"});
    EXPECT_EQ(run("\nads\n"), 2);
    EXPECT_EQ(err(), Lines{"lab.txt:2: usage: ads ..."});
}

// ---- the first scene -------------------------------------------------------------------------

TEST_F(Runner, CommandsThatNeedNoSceneOpenNone) {
    // Stored values, reachability, links, the time scale and class-wide fields can all be reached
    // without a scene. An empty log shows that the Probe in MainMenu never woke.
    EXPECT_EQ(run("set level 2\nprint key level\nsetf f 1\nprint keyf f\nnet none\nprint value Time.timeScale\n"
                  "print value Probe.total\nprint links\n"),
              0);
    EXPECT_TRUE(lab.log.take().empty()) << "MainMenu was opened";
    EXPECT_EQ(lab.world.sceneName(), "");
}

// Each parameter is one script line that cannot run without a scene.
class FirstScene : public Runner, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstScene, ACommandThatNeedsASceneOpensMainMenuFirst) {
    // The message is evaluated only if the comparison fails, so front is not called on the empty
    // list of a good run.
    EXPECT_EQ(run(std::string(GetParam()) + "\nprint scene\n"), 0) << err().front();
    EXPECT_EQ(lab.world.sceneName(), "MainMenu");
    const Lines log = lab.log.take();
    ASSERT_GE(log.size(), 2u);
    // Only the first two lines are compared, because the command may add its own after them. The
    // scene must be awake and started before the command acts.
    EXPECT_EQ(Lines(log.begin(), log.begin() + 2), (Lines{"awake Menu", "start Menu"}));
    EXPECT_EQ(out().back(), "> scene MainMenu");
}

// A wait of 0 and zero frames are listed too: they take no time but still open the scene.
INSTANTIATE_TEST_SUITE_P(Runner, FirstScene,
                         ::testing::Values("tap Menu", "press Menu", "move 1 1", "release", "drag Menu 1 1 0.1", "back",
                                           "wait 0", "frames 0", "print scene", "print obj Menu", "call Probe.Ping",
                                           "print value Probe.updates", "print slots"));

// ---- bad lines -------------------------------------------------------------------------------

struct BadLine {
    const char* line;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BadLine's namespace. A
// failing case is then shown by its script line instead of raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.line; }

class BadLines : public Runner, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadLines, StopTheRunWithFileLineAndMessage) {
    // The bad line is the third, after a comment that has to be counted as well. The print after
    // it would leave output if the run went on.
    EXPECT_EQ(run("open Alpha\n# the next line is bad\n" + std::string(GetParam().line) + "\nprint scene\n"), 2);
    EXPECT_EQ(err(), Lines{std::string("lab.txt:3: ") + GetParam().message});
    EXPECT_TRUE(out().empty()) << "nothing after the bad line runs";
}

// Several cases sit on a boundary: 2147483648 is one more than a 32-bit integer holds, and 1e39 is
// above the largest float, about 3.4e38. Infinity and NaN are refused as not being numbers, before
// the range of seconds is looked at. "Open" shows that commands are case-sensitive. "frames -1" is
// a whole number, so it gets a message of its own, different from the one for 1.5.
INSTANTIATE_TEST_SUITE_P(
    Runner, BadLines,
    ::testing::Values(BadLine{"jump Pad", "unknown command \"jump\" in \"jump Pad\""},
                      BadLine{"Open Alpha", "unknown command \"Open\" in \"Open Alpha\""},
                      BadLine{"open", "usage: open SCENE"}, BadLine{"tap", "usage: tap NAME"},
                      BadLine{"tap Pad Btn", "usage: tap NAME"}, BadLine{"press", "usage: press NAME"},
                      BadLine{"move 1", "usage: move X Y"}, BadLine{"release now", "usage: release"},
                      BadLine{"drag Pad 1", "usage: drag NAME X Y [S]"}, BadLine{"back 2", "usage: back"},
                      BadLine{"wait", "usage: wait S"}, BadLine{"frames", "usage: frames N"},
                      BadLine{"net", "usage: net none|carrier|lan"}, BadLine{"net wifi", "usage: net none|carrier|lan"},
                      BadLine{"set level", "usage: set KEY INT"}, BadLine{"setf level", "usage: setf KEY FLOAT"},
                      BadLine{"call", "usage: call Class.Method [INT]"},
                      BadLine{"print", "usage: print key|keyf|scene|obj|value|links|..."},
                      BadLine{"print key", "usage: print key KEY"}, BadLine{"print obj", "usage: print obj NAME"},
                      BadLine{"print scene now", "usage: print scene"},
                      BadLine{"print nothing", "unknown print \"nothing\""},
                      BadLine{"wait soon", "S must be a number, not \"soon\""},
                      BadLine{"wait -1", "S must be between 0 and 1000000 seconds, not \"-1\""},
                      BadLine{"wait 1e18", "S must be between 0 and 1000000 seconds, not \"1e18\""},
                      BadLine{"wait inf", "S must be a number, not \"inf\""},
                      BadLine{"wait nan", "S must be a number, not \"nan\""},
                      BadLine{"drag Pad 1 1 -2", "S must be between 0 and 1000000 seconds, not \"-2\""},
                      BadLine{"frames 1.5", "N must be a whole number, not \"1.5\""},
                      BadLine{"frames -1", "N must not be negative"},
                      BadLine{"move 1 y", "Y must be a number, not \"y\""},
                      BadLine{"drag Pad x 1", "X must be a number, not \"x\""},
                      BadLine{"set level three", "INT must be a whole number, not \"three\""},
                      BadLine{"set level 3.0", "INT must be a whole number, not \"3.0\""},
                      BadLine{"set level 2147483648", "INT is out of range"},
                      BadLine{"setf MangoJuice lots", "FLOAT must be a number, not \"lots\""},
                      BadLine{"setf k 1e39", "FLOAT is out of range"},
                      BadLine{"move 1e39 0", "X is out of range"},
                      BadLine{"drag Pad 0 -1e39", "Y is out of range"},
                      BadLine{"tap Nobody", "no object named \"Nobody\" in scene Alpha"},
                      BadLine{"press Nobody", "no object named \"Nobody\" in scene Alpha"},
                      BadLine{"drag Nobody 1 1", "no object named \"Nobody\" in scene Alpha"},
                      BadLine{"print value Probe", "print value needs Class.Field, not \"Probe\""},
                      BadLine{"print value Blender.speed", "unknown class \"Blender\""},
                      BadLine{"print value Probe.colour", "Probe has no value \"colour\""},
                      BadLine{"print value Time.scale", "unknown class \"Time\""},
                      BadLine{"call Probe", "call needs Class.Method, not \"Probe\""},
                      BadLine{"call Blender.Go", "unknown class \"Blender\""},
                      BadLine{"call Probe.Jump", "Probe has no operation \"Jump\""},
                      BadLine{"call Probe.Add", "Probe.Add needs an INT"},
                      BadLine{"call Probe.Ping 3", "Probe.Ping takes no argument"},
                      BadLine{"call Probe.Add x", "INT must be a whole number, not \"x\""}));

TEST_F(Runner, AnOperationOfAClassTheSceneLacksIsABadLine) {
    // Probe is a known class here, but the empty scene has none, so the message differs from the
    // one for an unknown class.
    lab.scene("Beta", "[]");
    EXPECT_EQ(run("open Beta\ncall Probe.Ping\n"), 2);
    EXPECT_EQ(err(), Lines{"lab.txt:2: no Probe in scene Beta"});
    // The second run finds Beta still open from the first, while its line numbers start again at
    // 1.
    EXPECT_EQ(run("print value Probe.updates\n"), 2);
    EXPECT_EQ(err(), Lines{"lab.txt:1: no Probe in scene Beta"});
}

TEST_F(Runner, ASceneThatCannotBeOpenedStopsTheRun) {
    EXPECT_EQ(run("open Nowhere\n"), 2);
    // The message begins with the path of the scene file, not with the script's name and line.
    EXPECT_EQ(err(), Lines{(lab.dir / "scenes/Nowhere.json").string() + ": (file): no such scene file"});
}

// Throws only once the wait is over, so the error comes up inside a later frame and not where the
// routine is started.
Routine failLater() {
    co_await wait(0.05);
    throw SetupError("scene \"Beta\" has no object named \"Cap\"");
}

TEST_F(Runner, ASetupErrorOfTheGameStopsTheRunAtItsLine) {
    lab.scene("Beta", R"([{"name": "Lid", "components": [{"type": "Probe"}]}])");
    EXPECT_EQ(run("open Beta\n"), 0);
    lab.probe("Lid").startRoutine(failLater());
    EXPECT_EQ(run("frames 1\nframes 5\nprint scene\n"), 2);
    EXPECT_EQ(err(), Lines{"lab.txt:2: the scene cannot run this: scene \"Beta\" has no object named \"Cap\""});
    EXPECT_TRUE(out().empty());
}

}  // namespace
}  // namespace sip::test
