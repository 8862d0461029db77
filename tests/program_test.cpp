// The sipshop program itself: its command line, and headless scripts run through it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "app/options.h"
#include "app/session.h"
#include "support.h"

namespace sip::test {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// ---- options ---------------------------------------------------------------------------------

std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    // The program name goes in front because main's argv starts with it. It has to be inserted
    // before the pointers are taken, since the insertion moves the strings.
    args.insert(args.begin(), "sipshop");
    // These pointers refer into args, which is this function's own copy, so they are valid only
    // until it returns. No null pointer ends the list; the count passed beside it marks the end.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(Options, ReadEveryFlag) {
    std::string error;
    const auto o = parse({"--headless", "--script", "s.txt", "--data-dir", "/tmp/d", "--seed", "42", "--fps", "30",
                          "--offline", "--scene", "DemoScene"},
                         error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->fps, 30);
    EXPECT_TRUE(o->offline);
    EXPECT_EQ(o->scene, "DemoScene");

    // With no flags at all parsing still succeeds. Unset is kept apart from empty: dataDir tests
    // as false here, while an empty --data-dir is refused in the table further down.
    const auto defaults = parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->fps, 60);
    EXPECT_FALSE(defaults->headless);
    EXPECT_FALSE(defaults->seed);
    EXPECT_FALSE(defaults->dataDir);
    EXPECT_FALSE(defaults->autoplay);
    EXPECT_EQ(defaults->firstLevel, 1);
    EXPECT_EQ(defaults->lastLevel, 20);
    EXPECT_EQ(defaults->mistakes, 0);

    // 0.25 is an exact binary fraction, so the rate can be compared with plain equality.
    const auto autoplay = parse({"--headless", "--autoplay", "--levels", "3-7", "--mistakes", "0.25"}, error);
    ASSERT_TRUE(autoplay) << error;
    EXPECT_TRUE(autoplay->autoplay);
    EXPECT_EQ(autoplay->firstLevel, 3);
    EXPECT_EQ(autoplay->lastLevel, 7);
    EXPECT_EQ(autoplay->mistakes, 0.25);
    // A lone number sets both ends of the range: "12" gives firstLevel 12 and lastLevel 12.
    const auto one = parse({"--autoplay", "--levels", "12"}, error);
    ASSERT_TRUE(one) << error;
    EXPECT_EQ(one->firstLevel, 12);
    EXPECT_EQ(one->lastLevel, 12);
    // 3600 is the inclusive upper limit of --wait; 3600.5 is refused in the table below.
    const auto longest = parse({"--wait", "3600"}, error);
    ASSERT_TRUE(longest) << error;
    EXPECT_EQ(longest->screenshotWait, 3600);
}

// args leaves out the program name, which parse adds. error is the complete expected text,
// compared for equality, so a change of wording in the parser has to be made here too.
struct BadOptions {
    std::vector<std::string> args;
    std::string error;
};

TEST(Options, RefuseABadCommandLineWithOneReason) {
    // Many cases sit just past a limit, such as 10001 for --fps or 1-21 for --levels. The echoed
    // value is bounded and escaped: 500 nines come back as 60 nines and "...", and the line break
    // in "1\n2" comes back as the four characters \x0a.
    const BadOptions cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\" (try --help)"},
        {{"play"}, "unknown option \"play\" (try --help)"},
        {{"--headless"}, "--headless needs --script FILE or --autoplay"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        {{"--screenshot", ""}, "--screenshot needs a file, not an empty name"},
        {{"--seed", std::string(500, '9')}, "--seed needs a number, not \"" + std::string(60, '9') + "...\""},
        {{"--seed", "x"}, "--seed needs a number, not \"x\""},
        {{"--seed", "-1"}, "--seed needs a number, not \"-1\""},
        {{"--seed", "12abc"}, "--seed needs a number, not \"12abc\""},
        {{"--fps", "0"}, "--fps must be between 1 and 10000"},
        {{"--fps", "10001"}, "--fps must be between 1 and 10000"},
        {{"--fps", "60.5"}, "--fps needs a number, not \"60.5\""},
        {{"--wait", "-1"}, "--wait must be between 0 and 3600 seconds"},
        {{"--wait", "3600.5"}, "--wait must be between 0 and 3600 seconds"},
        {{"--frames", "0"}, "--frames must be at least 1"},
        {{"--levels", "0-3"}, "--levels needs A-B (or one level N), levels 1 to 20 with A at most B, not \"0-3\""},
        {{"--levels", "5-2"}, "--levels needs A-B (or one level N), levels 1 to 20 with A at most B, not \"5-2\""},
        {{"--levels", "1-21"}, "--levels needs A-B (or one level N), levels 1 to 20 with A at most B, not \"1-21\""},
        {{"--levels", "1-"}, "--levels needs A-B (or one level N), levels 1 to 20 with A at most B, not \"1-\""},
        {{"--levels", "1\n2"}, "--levels needs A-B (or one level N), levels 1 to 20 with A at most B, not \"1\\x0a2\""},
        {{"--mistakes", "1.5"}, "--mistakes must be between 0 and 1"},
        {{"--mistakes", "often"}, "--mistakes needs a number, not \"often\""},
        {{"--headless", "--autoplay", "--script", "x"},
         "--autoplay plays from the main menu by itself; it takes no --script, --screenshot or --scene"},
        {{"--autoplay", "--scene", "DemoScene"},
         "--autoplay plays from the main menu by itself; it takes no --script, --screenshot or --scene"},
    };
    for (const BadOptions& c : cases) {
        // A fresh string for each case, so that a message left by the previous one cannot satisfy
        // the comparison.
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// --headless alone is refused for want of a script, so the first check also shows that --help
// lifts that requirement.
TEST(Options, HelpAndVersionNeedNothingElse) {
    std::string error;
    EXPECT_TRUE(parse({"--headless", "--help"}, error)->help);
    EXPECT_TRUE(parse({"--version"}, error)->version);
}

TEST(Program, ABadCommandLineExitsTwoWithOneLine) {
    // Only the first element names its type. The list's element type is deduced from it, and the
    // bare braces after it convert to the same vector.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"}, {"--headless"}, {"--fps", "0"}}) {
        const RunResult r = runSipshop(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.errLines().size(), 1u) << r.err;
        // rfind with position 0 can match only at the very start, so this is a "starts with" test
        // that does not search the rest of the text. The same idiom is used throughout these
        // tests.
        EXPECT_EQ(r.err.rfind("sipshop: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // The message is the one parseOptions gives, with the program's name in front and one newline
    // behind.
    EXPECT_EQ(runSipshop({"--bogus"}).err, "sipshop: unknown option \"--bogus\" (try --help)\n");
}

TEST(Program, HelpAndVersionExitZero) {
    const RunResult help = runSipshop({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: sipshop [OPTION]...\n", 0), 0u);
    // Flags are looked up together with their placeholder, so renaming FILE or RATE in the help
    // text fails here as well.
    for (const char* flag : {"--headless", "--script FILE", "--data-dir DIR", "--seed N", "--fps N", "--offline",
                             "--autoplay", "--levels A-B", "--mistakes RATE"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    const RunResult version = runSipshop({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("sipshop ", 0), 0u);
    EXPECT_EQ(version.outLines().size(), 1u);
}

// ---- headless scripts ----------------------------------------------------------------------

class Headless : public ::testing::Test {
protected:
    // Runs made within one test share the same data folder, so what one run saves the next can
    // read. A test that needs another folder calls runScript or runSipshop itself.
    RunResult run(const std::string& script, const std::vector<std::string>& extra = {}) {
        return runScript(script, data.path(), extra);
    }
    // The test framework builds a new fixture object for each test, so each test starts with its
    // own folder and no stored progress from another.
    TempDir data;
};

TEST_F(Headless, EveryCommandRunsThroughTheProgram) {
    // The order matters: level is printed before and after it is set, giving 0 and then 3, and
    // DemoScene must be open before its buttons are tapped, pressed and dragged. The later "open
    // MainMenu" shows that a script can leave a scene again.
    const RunResult r = run(
        "print key level\n"
        "set level 3\n"
        "setf MangoJuice 1.171087\n"
        "print key level\n"
        "print keyf MangoJuice\n"
        "net carrier\n"
        "net none\n"
        "net lan\n"
        "open DemoScene\n"
        "print scene\n"
        "print obj Nobody\n"
        "print orders\n"
        "tap MangoJuiceBtn\n"
        "press Glass1Btn\n"
        "move 0 0\n"
        "release\n"
        "drag Glass1Btn 1 1 0.1\n"
        "back\n"
        "wait 0.5\n"
        "frames 3\n"
        "print value Time.timeScale\n"
        "print value GamePlay.Cheking\n"
        "print links\n"
        "open MainMenu\n"
        "print scene\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Commands that act without answering have no entry here, and neither has "print links". The
    // orders line has seven commas because it joins eight slots, all still empty.
    EXPECT_EQ(answers(r.outLines()),
              (Lines{"> key level = 0", "> key level = 3", "> keyf MangoJuice = 1.171087", "> scene DemoScene",
                     "> obj Nobody missing", "> orders = [, , , , , , , ]", "> value Time.timeScale = 1",
                     "> value GamePlay.Cheking = false", "> scene MainMenu"}));
    // Lines on standard error are allowed in a good run, but a script error begins with the
    // script's path, so none of them may contain it.
    for (const std::string& line : r.errLines()) EXPECT_EQ(line.find(r.script), std::string::npos) << line;
}

TEST_F(Headless, PrintDrinkShowsThePlayersDrink) {
    const RunResult r = runScript("open DemoScene\nprint drink\nprint orders\n", data.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(answers(r.outLines()), (Lines{"> drink = [, , , , , , , ]", "> orders = [, , , , , , , ]"}));
}

TEST_F(Headless, AScriptMayComeFromStandardInput) {
    // The empty braces are the environment settings, which come before the text for standard
    // input.
    const RunResult r = runSipshop({"--headless", "--script", "-", "--data-dir", data.path().string()}, {},
                                   "print scene\nbogus\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(answers(r.outLines()), Lines{"> scene MainMenu"});
    EXPECT_EQ(r.errLines(), Lines{"(standard input):2: unknown command \"bogus\" in \"bogus\""});
}

// Each message must match in full. The cases cover unknown commands, wrong argument counts, badly
// formed numbers (a decimal comma is not accepted) and names that the scene or a class does not
// have.
TEST_F(Headless, BadLinesExitTwoWithFileLineAndMessage) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"launch", "unknown command \"launch\" in \"launch\""},
        {"tap", "usage: tap NAME"},
        {"wait 1 2", "usage: wait S"},
        {"frames ten", "N must be a whole number, not \"ten\""},
        {"setf MangoJuice 1,5", "FLOAT must be a number, not \"1,5\""},
        {"tap Nobody", "no object named \"Nobody\" in scene DemoScene"},
        {"print value GamePlay.Nope", "GamePlay has no value \"Nope\""},
        {"print value Nobody.Cheking", "unknown class \"Nobody\""},
        {"call GamePlay.Nope", "GamePlay has no operation \"Nope\""},
        {"call Nobody.Go", "unknown class \"Nobody\""},
    };
    for (const Case& c : cases) {
        // The bad line is always the third. The "print scene" before it must answer and the one
        // after it must not, so a single answer proves that the run stopped there.
        const RunResult r = run(std::string("open DemoScene\nprint scene\n") + c.line + "\nprint scene\n");
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_EQ(answers(r.outLines()), Lines{"> scene DemoScene"}) << c.line;
        EXPECT_EQ(r.errLines(), Lines{r.script + ":3: " + c.message});
    }
}

TEST_F(Headless, AMissingOrUnreadableScriptExitsTwo) {
    const std::string missing = (data / "nope.txt").string();
    RunResult r = runSipshop({"--headless", "--script", missing, "--data-dir", data.path().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errLines(), Lines{missing + ": cannot read the script"});

    // A folder exists and has a valid path, yet it must give the same message as a missing file.
    r = runSipshop({"--headless", "--script", data.path().string(), "--data-dir", data.path().string()});
    EXPECT_EQ(r.status, 2) << "a folder is no script";
    EXPECT_EQ(r.errLines(), Lines{data.path().string() + ": cannot read the script"});
}

// A script that never ends (a device, a line with no newline) stops with one line
// instead of taking the machine's memory; a pipe is read as it comes.
TEST_F(Headless, AScriptIsARegularFileOrAPipeOfBoundedLinesAndSize) {
    struct Case {
        const char* what;
        std::string script;  // a file name, or "-" with `input`
        std::string input;
        int status;
        std::string line;  // on standard error; empty: none
    };
    // One byte short of the limit, because a "#" goes in front: "#" and 65535 x's make 65536
    // bytes, the longest line accepted, with the newline not counted. The file long.txt adds one
    // more x and so has 65537.
    const std::string longest(65536 - 1, 'x');
    // Whole lines of 54 bytes are added until the text passes 16777216 bytes. That takes 310690
    // lines, or 16777260 bytes, so only the last line crosses the limit.
    const std::string comments = [] {
        std::string text;
        while (text.size() <= (16u << 20)) text += "# a comment to make the script large enough to refuse\n";
        return text;
    }();
    const fs::path large = data.write("large.txt", comments);
    const fs::path longLine = data.write("long.txt", "print scene\n#" + longest + "x\n");
    // An oversized regular file is refused without a line number, while standard input names the
    // line that crossed the limit, here the last one, hence the count of newlines. The 70000 zero
    // bytes contain no newline, so the length limit must stop the read without waiting for a line
    // to end.
    const Case cases[] = {
        {"a device that never ends", "/dev/zero", "", 2, "/dev/zero: cannot read the script (it is not a regular file or a pipe)"},
        {"a device that is empty", "/dev/null", "", 2, "/dev/null: cannot read the script (it is not a regular file or a pipe)"},
        {"a line of 64 KB, the longest", "-", "#" + longest + "\nprint scene\n", 0, ""},
        {"a line past 64 KB", longLine.string(), "", 2, longLine.string() + ":2: the line is longer than 65536 bytes"},
        {"a line past 64 KB with no end, on standard input", "-", std::string(70000, '\0'), 2,
         "(standard input):1: the line is longer than 65536 bytes"},
        {"a file past 16 MB", large.string(), "", 2, large.string() + ": the script is larger than 16 MB"},
        {"standard input past 16 MB", "-", comments, 2,
         "(standard input):" + std::to_string(std::count(comments.begin(), comments.end(), '\n')) +
             ": the script is longer than 16 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read without a bound, /dev/zero takes gigabytes a few seconds: such a run is ended.
        const RunResult r =
            runSipshop({"--headless", "--script", c.script, "--data-dir", data.path().string()}, {}, c.input, 20);
        EXPECT_EQ(r.status, c.status) << r.err;
        // An empty expectation has to become an empty list; wrapping it would demand one blank
        // line on standard error.
        EXPECT_EQ(r.errLines(), c.line.empty() ? Lines{} : Lines{c.line});
    }

    // A named pipe is a script like any other.
    const fs::path pipe = data / "pipe";
    // This must be an ASSERT ahead of the thread: it returns from the test on failure, and
    // destroying a thread that was not joined would end the whole test program.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a named pipe for writing blocks until someone opens it for reading, so the writer
    // needs its own thread while the program acts as reader. The temporary stream closes at the
    // end of the statement, which gives the reader its end of file.
    std::thread writer([&] { std::ofstream(pipe) << "set level 4\nprint key level\n"; });
    const RunResult r = runSipshop({"--headless", "--script", pipe.string(), "--data-dir", data.path().string()}, {}, "", 60);
    writer.join();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(answers(r.outLines()), Lines{"> key level = 4"});
}

// A line break in a name given on the command line is shown as \x0a, like every other
// word the game echoes, so that each trouble stays one line.
TEST_F(Headless, ALineBreakInANamedFileIsEscapedInItsLine) {
    // The file name holds a real line break, while the expected text below spells it as a
    // backslash followed by x0a.
    const fs::path script = data.write("bad\nscript.txt", "bogus\n");
    const std::string escapedScript = (data / "bad\\x0ascript.txt").string();
    // A regular file takes the place of the folder, so nothing can be created beneath it.
    data.write("no\nfolder", "a file where the data folder should be");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string line;  // the start of the one line on standard error
    };
    // The status depends on what failed: 2 for the script, 1 for the screenshot, and 0 for the
    // data folder, because the game plays on without saving.
    const Case cases[] = {
        {"a script that cannot be read", {"--headless", "--script", (data / "missing\nscript.txt").string()}, 2,
         (data / "missing\\x0ascript.txt").string() + ": cannot read the script"},
        {"a bad line of a script", {"--headless", "--script", script.string()}, 2,
         escapedScript + ":1: unknown command \"bogus\""},
        {"a data folder that cannot be made",
         {"--headless", "--script", "-", "--data-dir", (data / "no\nfolder").string()}, 0,
         (data / "no\\x0afolder/progress.db").string() + ": cannot create saved progress ("},
        {"a screenshot that cannot be written",
         {"--screenshot", (data / "no\nfolder/shot.png").string(), "--scene", "MainMenu"}, 1,
         (data / "no\\x0afolder/shot.png").string() + ": cannot write the screenshot: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases without --data-dir find their data folder through this variable, which keeps them
        // out of the real one of whoever runs the tests.
        const RunResult r = runSipshop(c.args, {"XDG_DATA_HOME=" + data.path().string()});
        EXPECT_EQ(r.status, c.status) << r.err;
        // ASSERT, because the next line indexes the first element. A failure here leaves the test,
        // so the remaining cases do not run.
        ASSERT_EQ(r.errLines().size(), 1u) << r.err;
        // Only the start is compared, since what follows in some of these lines is a reason in
        // words this table does not fix.
        EXPECT_EQ(r.errLines()[0].rfind(c.line, 0), 0u) << r.errLines()[0];
    }
}

TEST_F(Headless, SavedProgressLastsFromOneRunToTheNext) {
    // The two runs are separate processes, so the values can only reach the second through the
    // data folder. 0.75 is an exact binary fraction and prints back unchanged.
    EXPECT_EQ(run("set level 3\nsetf CoffeeJuice 0.75\n").status, 0);
    const RunResult r = run("print key level\nprint keyf CoffeeJuice\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(answers(r.outLines()), (Lines{"> key level = 3", "> keyf CoffeeJuice = 0.75"}));
    EXPECT_TRUE(fs::exists(data / "progress.db"));
}

TEST(HeadlessDataFolder, WithoutDataDirTheXdgFolderIsUsed) {
    // The script has a folder of its own, so that the other two hold only what the program puts
    // there.
    TempDir xdg, home, scriptDir;
    const fs::path script = scriptDir.write("s.txt", "set level 4\n");
    // Both variables are set so that the check on HOME means something: with XDG_DATA_HOME
    // present, the home folder must stay empty.
    const std::vector<std::string> env{"XDG_DATA_HOME=" + xdg.path().string(), "HOME=" + home.path().string()};
    EXPECT_EQ(runSipshop({"--headless", "--script", script.string()}, env).status, 0);
    EXPECT_TRUE(fs::exists(xdg / "sipshop/progress.db"));
    EXPECT_TRUE(fs::is_empty(home.path()));
}

TEST_F(Headless, ACorruptStoreGivesOneLineIsMovedAsideAndTheRunGoesOn) {
    data.write("progress.db", "not a database at all");
    const RunResult r = run("set level 6\nprint key level\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(answers(r.outLines()), Lines{"> key level = 6"});
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_EQ(r.errLines()[0].rfind((data / "progress.db").string() + ": cannot use saved progress (", 0), 0u);
    // Exactly one file may be set aside, under the old name with ".bad-" and a suffix, and its
    // bytes must be unchanged so that nothing of the player's is lost.
    int aside = 0;
    for (const auto& e : fs::directory_iterator(data.path()))
        if (e.path().filename().string().rfind("progress.db.bad-", 0) == 0) {
            ++aside;
            EXPECT_EQ(readFile(e.path()), "not a database at all");
        }
    EXPECT_EQ(aside, 1);
    // A second process reads the value back, which shows that the first run replaced the corrupt
    // store with a working one.
    EXPECT_EQ(answers(run("print key level\n").outLines()), Lines{"> key level = 6"}) << "the fresh store saved";
}

TEST_F(Headless, ALockedStoreIsLeftAloneAndTheRunGoesOnWithoutSaving) {
    // This run creates the store and leaves level 5 in it, the value that must survive everything
    // below.
    EXPECT_EQ(run("set level 5\n").status, 0);
    const std::string before = readFile(data / "progress.db");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "progress.db").c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, without waiting for a first write, so the store is
    // already locked when the program starts.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    const RunResult r = run("print key level\nset level 9\nprint key level\n");
    // The lock is released before the results are checked, so an ASSERT that leaves the test
    // cannot leave the connection open. The last run also needs the store free.
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(r.status, 0);
    // The first answer is 0 and not 5, because the locked store is not read. Level 9 lasts only as
    // long as this run.
    EXPECT_EQ(answers(r.outLines()), (Lines{"> key level = 0", "> key level = 9"}));
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.errLines()[0].find("in use by another copy of the game"), std::string::npos) << r.err;
    // Comparing inside EXPECT_TRUE keeps two binary database files out of the failure message.
    EXPECT_TRUE(readFile(data / "progress.db") == before) << "the locked file changed";
    EXPECT_EQ(answers(run("print key level\n").outLines()), Lines{"> key level = 5"});
}

TEST_F(Headless, AnUnwritableDataFolderGivesOneLineAndTheRunGoesOn) {
    // The data folder is placed beneath a regular file. Unlike a folder without write permission,
    // this fails even when the tests run as root.
    data.write("file", "");
    const RunResult r = runScript("set level 2\nprint key level\n", data / "file/sub");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(answers(r.outLines()), Lines{"> key level = 2"});
    EXPECT_EQ(r.errLines().size(), 1u) << r.err;
}

// ---- sessions ------------------------------------------------------------------------------

TEST(Session, OfflineStartsUnreachableAndSeedsRepeat) {
    SessionSettings settings;
    settings.assets = SIPSHOP_SOURCE_ASSETS;
    settings.memoryStore = true;
    settings.offline = true;
    settings.seed = 7;
    Session a(settings);
    EXPECT_EQ(a.app().reachability(), Reachability::NotReachable);
    EXPECT_EQ(a.app().packageIdentifier(), "com.sipshop.game");
    // Only the offline flag changes between the two sessions. Both keep seed 7, so the draws
    // compared below must agree whatever the network state.
    settings.offline = false;
    Session b(settings);
    EXPECT_EQ(b.app().reachability(), Reachability::ViaLocalNetwork);
    // Each step takes one draw from each session, so the two generators stay in step; an extra
    // draw on one side would shift every later pair.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.world().random().range(0, 1000), b.world().random().range(0, 1000));
}

TEST(Random, DrawsFromTheHalfOpenRange) {
    // The seed is fixed, so the test gives the same result on every run.
    Random r(3);
    // One flag for each value from 2 to 5, stored at v - 2. The two ASSERTs in the loop keep that
    // index between 0 and 3.
    bool seen[4] = {};
    // With even draws the chance of missing one of four values in 400 tries is vanishingly small,
    // so a gap points to the range and not to luck.
    for (int i = 0; i < 400; ++i) {
        const int v = r.range(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        seen[v - 2] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range answers its start";
    // A reversed range is treated like an empty one and answers its first bound.
    EXPECT_EQ(r.range(5, 1), 5);
    // Any int passes this comparison; what matters is making the draw. The width of the range is
    // 4294967295, more than a signed 32-bit int can hold.
    EXPECT_GE(r.range(INT32_MIN, INT32_MAX), INT32_MIN);
    Random other(4);
    int same = 0;
    // A new generator is needed because r has already moved on from the start of its sequence.
    Random again(3);
    // The range has 1073741824 values, so even one chance match in 50 pairs is very unlikely. Each
    // comparison adds 0 or 1 to the count.
    for (int i = 0; i < 50; ++i) same += again.range(0, 1 << 30) == other.range(0, 1 << 30);
    EXPECT_LT(same, 3) << "different seeds, different games";
}

}  // namespace
}  // namespace sip::test
