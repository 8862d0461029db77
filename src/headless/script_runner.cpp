/*
 * Reads a script line by line, splits each line into words and carries out one command at a time
 * against the world, turning pointer, key and time commands into input followed by ticks.
 * execute() is the dispatcher; commands that need a scene get the first one opened on demand by
 * needScene(), and those that pass time go through frames(). Failures travel as exceptions:
 * helpers throw through bad(), frames() and callOperation() throw Quit, and run() turns them into
 * a message and an exit status. Answers go to the stream given at construction, errors to standard
 * error.
 */
#include "headless/script_runner.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "headless/tap_point.h"
#include "platform/errors.h"
#include "platform/float_text.h"
#include "runtime/shown_text.h"
#include "runtime/value_text.h"

namespace sip {

namespace {

// Thrown to leave from any depth, such as the middle of a drag, and caught in run(), which answers
// 0.
struct Quit {};

// The message carries no position; run() puts the file name and line number before it.
[[noreturn]] void bad(const std::string& message) { throw ScriptRunner::ScriptError{message}; }

// Any run of blanks separates words and there is no quoting, so a name with a space in it cannot
// be given as one argument.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

long long wholeNumber(const std::string& text, const char* what) {
    long long v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole word: "12x", "1.5" and "+5" are refused, and so is a value
    // too large for long long.
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) bad(std::string(what) + " must be a whole number, not " + quotedWord(text));
    return v;
}

double realNumber(const std::string& text, const char* what) {
    double v = 0;
    // Infinity and NaN are refused here, so the range checks in the callers compare finite values.
    if (!readNumber(text, v) || !std::isfinite(v))
        bad(std::string(what) + " must be a number, not " + quotedWord(text));
    return v;
}

// A number for a float: within its range, not rounded to infinity.
float floatArgument(const std::string& text, const char* what) {
    const double v = realNumber(text, what);
    if (std::fabs(v) > FLT_MAX) bad(std::string(what) + " is out of range");
    return static_cast<float>(v);
}

int intArgument(const std::string& text, const char* what) {
    // Read in the wider type first, so that 3000000000 is reported as out of range instead of
    // wrapping round.
    const long long v = wholeNumber(text, what);
    if (v < INT32_MIN || v > INT32_MAX) bad(std::string(what) + " is out of range");
    return static_cast<int>(v);
}

// Seconds of game a wait or a drag may ask for; more is surely a slip of the finger,
// and would overflow the frame count.
constexpr double kLongestWait = 1e6;

double seconds(const std::string& text, const char* what) {
    const double s = realNumber(text, what);
    if (s < 0 || s > kLongestWait) bad(std::string(what) + " must be between 0 and 1000000 seconds, not " + quotedWord(text));
    return s;
}

// The limits count the command word as well: "tap NAME" is two words.
void expectWords(const std::vector<std::string>& words, std::size_t min, std::size_t max, const char* usage) {
    if (words.size() < min || words.size() > max) bad(std::string("usage: ") + usage);
}

// Reads the next line of the script (without its newline) into `line`, keeping count of
// the bytes read; false at its end.
bool nextLine(std::istream& in, std::string& line, std::size_t& total) {
    line.clear();
    bool any = false;
    char chunk[4096];
    // Each round reads at most 4095 bytes. A line of 5000 bytes takes two: 4095 bytes that end in
    // failbit, then 905 and the newline, for which `got` is 906.
    for (;;) {
        in.getline(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        const bool newline = in.good();  // the newline was read (and counted in `got`)
        const bool full = in.fail() && !in.eof();  // the chunk filled before the line ended
        // An empty line still counts its newline, so it is told apart from the end of the script,
        // where nothing is read.
        any = any || got > 0;
        total += got;
        // A last line without a newline ends with eofbit set, so good() is false and all of its
        // bytes are kept.
        line.append(chunk, newline ? got - 1 : got);
        // Checked after each chunk, so an endless line is stopped at most one chunk past the
        // limit.
        if (line.size() > ScriptRunner::kLongestLine)
            bad("the line is longer than " + std::to_string(ScriptRunner::kLongestLine) + " bytes");
        if (total > ScriptRunner::kLargestScript)
            bad("the script is longer than " + std::to_string(ScriptRunner::kLargestScript >> 20) + " MB");
        if (!full || in.bad()) return any;
        // While failbit is set getline reads nothing, and this loop would go round for ever. The
        // other state bits are kept.
        in.clear(in.rdstate() & ~std::ios::failbit);
    }
}

}  // namespace

ScriptRunner::ScriptRunner(World& world, std::ostream& out, int fps) : world_(world), out_(out), fps_(fps) {}

void ScriptRunner::addPrintAlias(std::string name, std::string classField) {
    aliases_[std::move(name)] = std::move(classField);
}

// execute() tries its built-in words first, so a command registered under one of those is not
// reached. Registering a word again replaces its command.
void ScriptRunner::addCommand(std::string word, Command command) { commands_[std::move(word)] = std::move(command); }

// The built-in kinds of print win over these, and these win over an alias of the same name.
void ScriptRunner::addPrint(std::string name, Print print) { prints_[std::move(name)] = std::move(print); }

int ScriptRunner::run(std::istream& script, const std::string& scriptName) {
    const std::string fileName = shownPath(scriptName);
    std::string line;
    int lineNumber = 0;
    std::size_t bytesRead = 0;
    try {
        for (;;) {
            // Counted before the read, so that an error thrown by nextLine() names the line being
            // read.
            ++lineNumber;
            if (!nextLine(script, line, bytesRead)) break;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A byte-order mark, as some editors write at the start of a file.
            if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            if (line.find('\0') != std::string::npos) bad("the line holds a NUL byte");
            const auto words = splitWords(line);
            // Only a "#" that starts the first word makes a comment; after a command it is an
            // ordinary argument. splitWords() gives no empty words, so the first character exists.
            if (words.empty() || words[0][0] == '#') continue;
            execute(words, line);
        }
    } catch (const ScriptError& e) {
        std::cerr << fileName << ":" << lineNumber << ": " << e.message << "\n";
        return 2;
    } catch (const Quit&) {
        // Reached both when the game asks to quit and when the frame limit is used up.
        out_ << "> quit\n" << std::flush;
        return 0;
    } catch (const SceneFileError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const SetupError& e) {
        std::cerr << fileName << ":" << lineNumber << ": the scene cannot run this: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        // A fault of ours, not of the script: still one line rather than an abort.
        std::cerr << fileName << ":" << lineNumber << ": internal error: " << e.what() << "\n";
        return 1;
    }
    out_ << std::flush;
    // nextLine() answers false for a read error as it does for the end of the script, so the two
    // are told apart here. Commands read before the error have already run.
    if (script.bad()) {  // a folder, or a read error part way
        std::cerr << fileName << ": cannot read the script\n";
        return 2;
    }
    return 0;
}

// Opening is put off until a command needs it, so that "set", "setf" and "net" lines at the top of
// a script act before the first scene is built, and an "open" there replaces the default scene.
void ScriptRunner::needScene() {
    if (sceneOpen_) return;
    world_.openSceneNow(firstScene_);
    sceneOpen_ = true;
}

void ScriptRunner::frames(long long count) {
    // The frame rate is a divisor here and must be above zero.
    const double dt = 1.0 / fps_;
    for (long long i = 0; i < count; ++i) {
        // Tested before the tick: with a limit of 10, ten frames run and asking for an eleventh
        // ends the run. A script that stops exactly at the tenth ends normally, without "> quit".
        if (frameLimit_ > 0 && framesRun_ >= frameLimit_) throw Quit{};
        ++framesRun_;
        world_.tick(dt);
        // Looked at after each tick, so the remaining frames of a long wait are dropped once the
        // game quits.
        if (world_.app().quitRequested()) throw Quit{};
    }
    out_ << std::flush;
}

GameObject& ScriptRunner::objectNamed(const std::string& name) {
    needScene();
    GameObject* o = world_.find(name);
    // For commands that act on an object its absence is an error; printObject() gives it as an
    // answer instead.
    if (!o) bad("no object named " + quotedWord(name) + " in scene " + world_.sceneName());
    return *o;
}

Vec2 ScriptRunner::screenAt(Vec3 world) const {
    const Vec3 s = world_.camera().worldToScreen(world);
    return {s.x, s.y};
}

void ScriptRunner::execute(const std::vector<std::string>& w, const std::string& line) {
    const std::string& cmd = w[0];
    if (cmd == "open") {
        expectWords(w, 2, 2, "open SCENE");
        world_.openSceneNow(w[1]);
        sceneOpen_ = true;
    } else if (cmd == "tap") {
        expectWords(w, 2, 2, "tap NAME");
        queueTap(world_, tapPoint(world_, objectNamed(w[1])));
        frames(1);
    } else if (cmd == "press") {
        expectWords(w, 2, 2, "press NAME");
        // The pointer stays down over the following lines until a "release", so press, move and
        // release together make a drag with any path.
        world_.input().pointerDown(screenAt(tapPoint(world_, objectNamed(w[1]))));
        frames(1);
    } else if (cmd == "move") {
        expectWords(w, 3, 3, "move X Y");
        needScene();
        // X and Y are world coordinates; screenAt() converts them for the pointer.
        const Vec3 to{floatArgument(w[1], "X"), floatArgument(w[2], "Y"), 0};
        world_.input().pointerMove(screenAt(to));
        frames(1);
    } else if (cmd == "release") {
        expectWords(w, 1, 1, "release");
        needScene();
        // Lifts the pointer where it last was, since the command takes no position.
        world_.input().pointerUp(world_.input().pointerPosition());
        frames(1);
    } else if (cmd == "drag") {
        expectWords(w, 4, 5, "drag NAME X Y [S]");
        const Vec3 from = tapPoint(world_, objectNamed(w[1]));
        const Vec3 to{floatArgument(w[2], "X"), floatArgument(w[3], "Y"), 0};
        const double duration = w.size() == 5 ? seconds(w[4], "S") : 0.5;
        // The default 0.5 s at 60 frames per second gives 30 moves, 32 frames with the press and
        // the release. At least one step keeps a drag of 0 seconds moving and the division below
        // away from zero.
        const long long steps = std::max(1LL, std::llround(duration * fps_));
        world_.input().pointerDown(screenAt(from));
        frames(1);
        for (long long i = 1; i <= steps; ++i) {
            // Starts at 1 / steps and ends at 1, so the last move reaches the target before the
            // release.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            world_.input().pointerMove(screenAt(from + (to - from) * t));
            frames(1);
        }
        world_.input().pointerUp(screenAt(to));
        frames(1);
    } else if (cmd == "back") {
        expectWords(w, 1, 1, "back");
        needScene();
        // The key is down for a single frame, then let go without running another.
        world_.input().setBackKey(true);
        frames(1);
        world_.input().setBackKey(false);
    } else if (cmd == "focus") {
        expectWords(w, 2, 2, "focus off|on");
        if (w[1] != "off" && w[1] != "on") bad("focus takes off or on, not " + quotedWord(w[1]));
        needScene();
        world_.setFocus(w[1] == "on");
        frames(1);
    } else if (cmd == "wait") {
        expectWords(w, 2, 2, "wait S");
        const double duration = seconds(w[1], "S");
        needScene();
        // Part of a frame counts as a whole one. The small subtraction absorbs rounding: 0.07 s at
        // 100 frames per second multiplies out to slightly more than 7, which would otherwise
        // become 8 frames.
        frames(static_cast<long long>(std::ceil(duration * fps_ - 1e-9)));
    } else if (cmd == "frames") {
        expectWords(w, 2, 2, "frames N");
        const long long n = wholeNumber(w[1], "N");
        if (n < 0) bad("N must not be negative");
        needScene();
        frames(n);
    } else if (cmd == "net") {
        expectWords(w, 2, 2, "net none|carrier|lan");
        if (w[1] == "none") world_.app().setReachability(Reachability::NotReachable);
        else if (w[1] == "carrier") world_.app().setReachability(Reachability::ViaCarrierData);
        else if (w[1] == "lan") world_.app().setReachability(Reachability::ViaLocalNetwork);
        else bad("usage: net none|carrier|lan");
    } else if (cmd == "set") {
        expectWords(w, 3, 3, "set KEY INT");
        world_.store().setInt(w[1], intArgument(w[2], "INT"));
    } else if (cmd == "setf") {
        expectWords(w, 3, 3, "setf KEY FLOAT");
        world_.store().setFloat(w[1], floatArgument(w[2], "FLOAT"));
    } else if (cmd == "call") {
        expectWords(w, 2, 3, "call Class.Method [INT]");
        callOperation(w);
    } else if (cmd == "print") {
        if (w.size() < 2) bad("usage: print key|keyf|scene|obj|value|links|...");
        const std::string& what = w[1];
        if (what == "key" || what == "keyf") {
            expectWords(w, 3, 3, "print key KEY");
            if (what == "key") out_ << "> key " << w[2] << " = " << world_.store().getInt(w[2], 0) << "\n";
            else out_ << "> keyf " << w[2] << " = " << floatText(world_.store().getFloat(w[2], 0)) << "\n";
        } else if (what == "scene") {
            expectWords(w, 2, 2, "print scene");
            needScene();
            out_ << "> scene " << world_.sceneName() << "\n";
        } else if (what == "obj") {
            expectWords(w, 3, 3, "print obj NAME");
            printObject(w[2]);
        } else if (what == "value") {
            expectWords(w, 3, 3, "print value Class.Field");
            printValue(w[2]);
        } else if (what == "links") {
            expectWords(w, 2, 2, "print links");
            for (const std::string& link : world_.app().openedLinks()) out_ << "> link " << link << "\n";
        } else if (auto print = prints_.find(what); print != prints_.end()) {
            expectWords(w, 2, 2, ("print " + what).c_str());
            print->second(out_);
        } else if (auto alias = aliases_.find(what); alias != aliases_.end() && w.size() == 2) {
            needScene();
            // Splits "OrderGenerate.orders" into the class to look up and its field. An unknown
            // class, an unknown field and a component absent from the scene all end in the same
            // message.
            const auto dot = alias->second.find('.');
            const ComponentType* type = world_.registry().find(alias->second.substr(0, dot));
            const Field* field = type ? type->findField(alias->second.substr(dot + 1)) : nullptr;
            Component* c = type ? world_.findComponent(*type) : nullptr;
            if (!field || !c) bad("no " + alias->second.substr(0, dot) + " in scene " + world_.sceneName());
            out_ << "> " << what << " = " << fieldText(*field, c) << "\n";
        } else {
            bad("unknown print " + quotedWord(what));
        }
    } else if (auto custom = commands_.find(cmd); custom != commands_.end()) {
        custom->second(std::vector<std::string>(w.begin() + 1, w.end()), out_);
    } else {
        bad("unknown command " + quotedWord(cmd) + " in " + quotedWord(line));
    }
    // Puts out the answers of this line before the next command runs.
    out_ << std::flush;
}

void ScriptRunner::printObject(const std::string& name) {
    needScene();
    GameObject* o = world_.find(name);
    if (!o) {
        out_ << "> obj " << name << " missing\n";
        return;
    }
    // Position, scale and rotation are printed for any object found; the other entries depend on
    // its parts, so an object without a sprite has no alpha, size or sort.
    out_ << "> obj " << name << " active=" << (o->activeSelf() ? 1 : 0);
    if (o->hasSprite()) out_ << " alpha=" << floatText(o->sprite().color.a);
    out_ << " pos=" << vecText(o->localPosition()) << " scale=" << vecText(o->localScale())
         << " rot=" << floatText(o->localEulerAngles().z);
    if (o->hasSprite() && o->sprite().size)
        out_ << " size=(" << floatText(o->sprite().size->x) << "," << floatText(o->sprite().size->y) << ")";
    if (o->hasSprite()) out_ << " sort=" << o->sprite().order;
    if (o->hasButton()) out_ << " interactable=" << (o->button().interactable ? 1 : 0);
    if (o->hasText()) out_ << " text=\"" << o->text().text << "\"";
    out_ << "\n";
}

void ScriptRunner::printValue(const std::string& classField) {
    const auto dot = classField.find('.');
    if (dot == std::string::npos) bad("print value needs Class.Field, not " + quotedWord(classField));
    const std::string cls = classField.substr(0, dot), name = classField.substr(dot + 1);
    // Time is answered from the world directly, ahead of the registry lookup.
    if (cls == "Time" && name == "timeScale") {
        out_ << "> value " << classField << " = " << floatText(world_.time().timeScale) << "\n";
        return;
    }
    const ComponentType* type = world_.registry().find(cls);
    if (!type) bad("unknown class " + quotedWord(cls));
    // A class field is read without a component, so printing one does not open a scene; an
    // instance field below needs both.
    if (const Field* f = type->findClassField(name)) {
        out_ << "> value " << classField << " = " << fieldText(*f, nullptr) << "\n";
        return;
    }
    const Field* f = type->findField(name);
    if (!f) bad(cls + " has no value " + quotedWord(name));
    needScene();
    Component* c = world_.findComponent(*type);
    if (!c) bad("no " + cls + " in scene " + world_.sceneName());
    out_ << "> value " << classField << " = " << fieldText(*f, c) << "\n";
}

void ScriptRunner::callOperation(const std::vector<std::string>& w) {
    const auto dot = w[1].find('.');
    if (dot == std::string::npos) bad("call needs Class.Method, not " + quotedWord(w[1]));
    const std::string cls = w[1].substr(0, dot), name = w[1].substr(dot + 1);
    const ComponentType* type = world_.registry().find(cls);
    if (!type) bad("unknown class " + quotedWord(cls));
    const Operation* op = type->findOperation(name);
    if (!op) bad(cls + " has no operation " + quotedWord(name));
    // Three words mean that an INT was given; it must be there exactly when the operation takes
    // one.
    if (op->takesInt != (w.size() == 3)) bad(w[1] + (op->takesInt ? " needs an INT" : " takes no argument"));
    const int argument = w.size() == 3 ? intArgument(w[2], "INT") : 0;
    // The class, operation and argument are checked before this, so a bad line fails without
    // opening the first scene.
    needScene();
    Component* c = world_.findComponent(*type);
    if (!c) bad("no " + cls + " in scene " + world_.sceneName());
    World::call(*c, *op, argument);
    // The operation may ask to quit with no frame run, and frames() would notice only at the next
    // tick.
    if (world_.app().quitRequested()) throw Quit{};
}

}  // namespace sip
