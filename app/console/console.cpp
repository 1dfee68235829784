/*
 * Steps through a parsed script between frames: betweenFrames hands the line at next_ to execute,
 * which picks a handler by the first word. A handler tells the loop through its Step whether to
 * move on, wait or stop; for a wait it first sets pending_ and the target or count that the loop
 * then tests. Two kinds of trouble are kept apart: fail records a check or action that did not
 * succeed and lets the script go on, while scriptError marks a line that cannot be run as written
 * and ends the run. Both feed code_, which finish turns into the exit code once the frames are
 * over.
 */
#include "app/console/console.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/console/names.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/reflect_hooks.h"
#include "engine/core/world.h"
#include "engine/input/input_routing.h"

namespace console {
namespace reflect = engine::reflect;

namespace {
constexpr double kDefaultUntilSeconds = 60.0;
// Float sums of 1/60 s frames land a hair off the exact second.
constexpr double kTimeSlack = 1e-6;
constexpr int64_t kMaxCrashes = 1000;  // far past the 100 of discontent that loses a level

// Joins the words in the half-open range [from, to) with single spaces, whatever spacing the
// script line had. This lets a value of several words go unquoted: for `set NAME a b`, joining
// from index 2 gives "a b". An empty range gives an empty string.
std::string joinWords(const std::vector<Word>& words, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += words[i].text;
    }
    return out;
}

bool readNumber(const Word& w, double& out) { return reflect::parseFloat(w.text, out); }

// Shared by `teleport` and `drive to`. The usage texts in cmdDrive spell out the same four words,
// so a new target has to be added there too.
bool isTarget(const std::string& t) {
    return t == "stop" || t == "terminal" || t == "station" || t == "checkpoint";
}

bool isFormat(const std::string& t) { return t == "interstitial" || t == "rewarded" || t == "banner"; }
}  // namespace

// The streams are kept as references, so they must outlive the console.
Console::Console(std::vector<Line> lines, std::ostream& out, std::ostream& err)
    : lines_(std::move(lines)), out_(out), err_(err) {}

// An errorLine of 0 after parsing means success; a positive value is the line to report, and no
// console is made.
std::unique_ptr<Console> Console::fromText(const std::string& text, std::ostream& out, std::ostream& err) {
    int errorLine = 0;
    std::string error;
    auto lines = parseScript(text, errorLine, error);
    if (errorLine > 0) {
        err << "error: line " << errorLine << ": " << error << std::endl;
        return nullptr;
    }
    return std::make_unique<Console>(std::move(lines), out, err);
}

std::unique_ptr<Console> Console::open(const std::string& path, std::ostream& out, std::ostream& err) {
    std::stringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            err << "error: cannot read the script " << path << std::endl;
            return nullptr;
        }
        // Inserting an empty buffer sets the fail bit on `text`, but str() still returns an empty
        // string, so an empty script reaches the parser like any other.
        text << file.rdbuf();
    }
    return fromText(text.str(), out, err);
}

// Compares only the first word of each line, so a command name used as an argument does not count.
// Relies on each parsed line having at least one word, as execute does.
bool Console::uses(std::string_view command) const {
    for (const Line& line : lines_) {
        if (line.words[0].text == command) return true;
    }
    return false;
}

bool Console::betweenFrames(engine::World& world) {
    if (code_ == ScriptError) return false;
    // The script starts once the first scene has had its first frame, so
    // start-up (the restored record, registered instances) is done.
    if (world.time().frameCount == 0) return true;
    // Read once per call: the commands that run back to back below all belong to the same moment.
    // Waits are measured on this same unscaled clock, which cmdWait and cmdUntil add their seconds
    // to.
    const double now = world.time().unscaledTime;
    while (true) {
        switch (pending_) {
            case Pending::Wait:
                // With a target of 11.0, a frame at 10.9999999 already counts as reached; without
                // the slack the wait would last one frame longer.
                if (now < target_ - kTimeSlack) return true;
                break;
            case Pending::Frames:
                // Each call that finds a count uses one up and lets one frame run. `frames 2` goes
                // 2 to 1 and 1 to 0 over two calls, and the third call moves on, so exactly two
                // frames pass. `frames 0` takes none.
                if (framesLeft_ > 0) {
                    --framesLeft_;
                    return true;
                }
                break;
            case Pending::Until: {
                const Name* resolved = untilResolved_ ? &*untilResolved_ : nullptr;
                // The condition is tested before the deadline, so one that becomes true on the
                // very last frame still passes, and `within 0` still gets one test. No text is
                // asked for here, since this runs on every waiting frame.
                if (holds(untilName_, untilOp_, untilValue_, world, nullptr, resolved)) break;
                if (now < target_ - kTimeSlack) return true;
                std::string actual;
                // Asked again only to collect the text of what was read, for the failure message.
                holds(untilName_, untilOp_, untilValue_, world, &actual, resolved);
                std::ostringstream what;
                what << "until " << untilName_ << ' ' << untilOp_ << ' ' << untilValue_ << ": not within "
                     << reflect::formatNumber(untilSeconds_) << " s (" << actual << ")";
                fail(lines_[next_], what.str());
                break;
            }
            case Pending::None:
                break;
        }
        // next_ stays on a waiting line until its wait is over, so a timeout here, or finish
        // cutting the run short, names the right line. Only now is that line done.
        if (pending_ != Pending::None) {
            pending_ = Pending::None;
            ++next_;
        }
        if (next_ >= lines_.size()) return keepRunning_;
        const Step step = execute(lines_[next_], world);
        // Stop comes only after scriptError has set code_, so later calls return false at the top.
        if (step == Step::Stop) return false;
        if (step == Step::Next) ++next_;
        // Step::Wait: pending_ is set; the loop checks it at once (an until
        // that already holds takes no frame).
    }
}

// Reports just the first unfinished line, not each one after it. A script error has already been
// reported, so it adds nothing here. Moving next_ to the end and clearing pending_ makes done()
// true and keeps a second call from reporting again. A nonzero appCode wins over the script's own
// result.
int Console::finish(int appCode) {
    if (code_ != ScriptError && next_ < lines_.size()) {
        fail(lines_[next_], "the run ended before this line was done");
    }
    next_ = lines_.size();
    pending_ = Pending::None;
    out_.flush();
    if (appCode != 0) return appCode;
    return code_;
}

void Console::fail(const Line& line, const std::string& what) {
    out_ << "FAILED line " << line.number << ": " << what << std::endl;
    // Only Passed is replaced, so a failure can never lower a ScriptError to Failed.
    if (code_ == Passed) code_ = Failed;
}

// Always returns Stop, so a handler can return this call directly. Earlier output is flushed
// first, which keeps it ahead of the error when both streams end up in the same place.
Console::Step Console::scriptError(const Line& line, const std::string& what) {
    out_.flush();
    err_ << "error: line " << line.number << ": " << what << std::endl;
    code_ = ScriptError;
    return Step::Stop;
}

bool Console::holds(const std::string& name, const std::string& op, const std::string& value, engine::World& world,
                    std::string* actual, const Name* resolved) {
    // `log ~= TEXT` asks about every line so far, not just the last.
    if (name == "log" && op == "~=") {
        if (actual) *actual = "no log line contains it";
        return engine::log::contains(value);
    }
    std::optional<Name> looked;
    // Without accessors from the caller, the name is looked up for this one call; `looked` owns
    // the result and `resolved` points into it until the function returns.
    if (!resolved) {
        std::string error;
        looked = resolveName(name, world, error);
        if (!looked) {
            if (actual) *actual = error;
            return false;
        }
        resolved = &*looked;
    }
    std::string v, why;
    // A value that cannot be read makes the check false for every operator, including `!=`:
    // `expect NAME != 5` fails when there is nothing to read.
    if (!resolved->read(v, why)) {
        if (actual) *actual = why;
        return false;
    }
    if (actual) *actual = name + " = " + v;
    return compareValues(v, op, value);
}

// Tells an unknown name, which is a script error, from a comparison that is merely false. holds
// returns false for both, so cmdExpect asks here first.
bool Console::checkName(const Line& line, const std::string& name, engine::World& world) {
    std::string error;
    if (resolveName(name, world, error)) return true;
    scriptError(line, error);
    return false;
}

// The order of the tests does not matter, as each command word appears once. A line whose first
// word matches none falls out of the try block to the unknown command error.
Console::Step Console::execute(const Line& line, engine::World& world) {
    const std::string& cmd = line.words[0].text;
    try {
        if (cmd == "wait") return cmdWait(line, world);
        if (cmd == "frames") return cmdFrames(line);
        if (cmd == "until") return cmdUntil(line, world);
        if (cmd == "call") return cmdCall(line);
        if (cmd == "set") return cmdSet(line, world);
        if (cmd == "print") return cmdPrint(line, world);
        if (cmd == "expect") return cmdExpect(line, world);
        if (cmd == "focus") return cmdFocus(line, world);
        if (cmd == "key") return cmdKey(line, world);
        if (cmd == "click") return cmdClick(line, world);
        if (cmd == "engine" || cmd == "throttle" || cmd == "steer" || cmd == "lever" || cmd == "crash") {
            return cmdVehicle(line);
        }
        if (cmd == "ads") return cmdAds(line);
        if (cmd == "drive" || cmd == "teleport") return cmdDrive(line);
    } catch (const std::exception& e) {
        // The game threw: the line failed; the run goes on.
        fail(line, cmd + " threw: " + e.what());
        return Step::Next;
    }
    return scriptError(line, "unknown command \"" + cmd + "\"");
}

Console::Step Console::cmdWait(const Line& line, engine::World& world) {
    double s = 0;
    if (line.words.size() != 2 || !readNumber(line.words[1], s) || s < 0) {
        return scriptError(line, "usage: wait SECONDS");
    }
    pending_ = Pending::Wait;
    // `wait 2.5` at time 10 sets the target to 12.5. `wait 0` sets it to the current time, so the
    // loop passes it without a frame.
    target_ = world.time().unscaledTime + s;
    return Step::Wait;
}

Console::Step Console::cmdFrames(const Line& line) {
    int64_t n = 0;
    if (line.words.size() != 2 || !reflect::parseInt(line.words[1].text, n) || n < 0) {
        return scriptError(line, "usage: frames N");
    }
    pending_ = Pending::Frames;
    framesLeft_ = n;
    return Step::Wait;
}

Console::Step Console::cmdUntil(const Line& line, engine::World& world) {
    const auto& w = line.words;
    size_t end = w.size();
    double within = kDefaultUntilSeconds;
    // Six words is the shortest line with a limit: `until speed >= 5 within 10` has "within" at
    // index 4, so end drops from 6 to 4 and the value is "5". With five words, as in `until mode
    // == within 5`, the value is "within 5". Quoting the word also keeps it in the value.
    if (end >= 6 && w[end - 2].text == "within" && !w[end - 2].quoted) {
        if (!readNumber(w[end - 1], within) || within < 0) return scriptError(line, "within takes seconds");
        end -= 2;
    }
    if (end < 4 || !isOperator(w[2].text)) return scriptError(line, "usage: until NAME OP VALUE [within SECONDS]");
    std::string error;
    // Looking the name up now makes a misspelled one stop the script at once instead of running
    // into the time limit. The accessors are kept for the test on each frame.
    untilResolved_ = resolveName(w[1].text, world, error);
    if (!untilResolved_) {
        scriptError(line, error);
        return Step::Stop;
    }
    untilName_ = w[1].text;
    untilOp_ = w[2].text;
    untilValue_ = joinWords(w, 3, end);
    untilSeconds_ = within;
    target_ = world.time().unscaledTime + within;
    // Set last, after the checks and the lookup, so a line that is rejected leaves no wait behind.
    pending_ = Pending::Until;
    return Step::Wait;
}

Console::Step Console::cmdCall(const Line& line) {
    if (line.words.size() < 2) return scriptError(line, "usage: call Class.Operation [ARG ...]");
    const std::string& target = line.words[1].text;
    // Splits at the first dot, so anything after it, further dots included, is the operation name.
    const size_t dot = target.find('.');
    if (dot == std::string::npos) return scriptError(line, "usage: call Class.Operation [ARG ...]");
    const std::string className = target.substr(0, dot), opName = target.substr(dot + 1);
    const reflect::ClassInfo* info = reflect::findClass(className);
    if (!info) return scriptError(line, "unknown class " + className);
    auto it = info->operations.find(opName);
    if (it == info->operations.end()) return scriptError(line, "unknown operation " + target);
    std::vector<std::string> args;
    for (size_t i = 2; i < line.words.size(); ++i) args.push_back(line.words[i].text);
    if (args.size() != it->second.arity) {
        return scriptError(line, target + " takes " + std::to_string(it->second.arity) + " argument(s), not " +
                                     std::to_string(args.size()));
    }
    // No live object is a matter of timing, not of spelling, so it fails the line and the script
    // goes on. The checks above concern the script's text and stop it.
    void* self = info->live ? info->live() : nullptr;
    if (!self) {
        fail(line, "call " + target + ": no live " + className);
        return Step::Next;
    }
    // The operation reports trouble as text; an empty string means it was done.
    if (auto e = it->second.call(self, args); !e.empty()) return scriptError(line, target + ": " + e);
    return Step::Next;
}

Console::Step Console::cmdSet(const Line& line, engine::World& world) {
    if (line.words.size() < 3) return scriptError(line, "usage: set NAME VALUE");
    const std::string& name = line.words[1].text;
    std::string error;
    auto n = resolveName(name, world, error);
    if (!n) return scriptError(line, error);
    if (!n->write) return scriptError(line, name + " cannot be set");
    auto written = n->write(joinWords(line.words, 2, line.words.size()));
    if (written.error.empty()) return Step::Next;
    // The writer says which kind of trouble it met: a target that is unavailable right now fails
    // the line, while other errors, such as a value it rejects, end the script.
    if (written.unavailable) {
        fail(line, "set " + name + ": " + written.error);
        return Step::Next;
    }
    return scriptError(line, "set " + name + ": " + written.error);
}

Console::Step Console::cmdPrint(const Line& line, engine::World& world) {
    if (line.words.size() != 2) return scriptError(line, "usage: print NAME");
    const std::string& name = line.words[1].text;
    std::string error;
    auto n = resolveName(name, world, error);
    if (!n) return scriptError(line, error);
    std::string v, why;
    if (n->read(v, why)) {
        out_ << name << " = " << v << std::endl;
    } else {
        // A value that cannot be read is printed with its reason and leaves the exit code alone;
        // only a name that does not resolve is an error here.
        out_ << name << " = none (" << why << ")" << std::endl;
    }
    return Step::Next;
}

Console::Step Console::cmdExpect(const Line& line, engine::World& world) {
    const auto& w = line.words;
    if (w.size() < 4 || !isOperator(w[2].text)) return scriptError(line, "usage: expect NAME OP VALUE");
    if (!checkName(line, w[1].text, world)) return Step::Stop;
    const std::string value = joinWords(w, 3, w.size());
    std::string actual;
    if (!holds(w[1].text, w[2].text, value, world, &actual)) {
        fail(line, "expect " + w[1].text + " " + w[2].text + " " + value + " (" + actual + ")");
    }
    return Step::Next;
}

Console::Step Console::cmdFocus(const Line& line, engine::World& world) {
    if (line.words.size() != 2 || (line.words[1].text != "lost" && line.words[1].text != "gained")) {
        return scriptError(line, "usage: focus lost|gained");
    }
    world.setFocus(line.words[1].text == "gained");
    return Step::Next;
}

Console::Step Console::cmdKey(const Line& line, engine::World& world) {
    const auto& w = line.words;
    if (w.size() != 3 || (w[1].text != "press" && w[1].text != "release")) {
        return scriptError(line, "usage: key press|release NAME");
    }
    const engine::Key key = engine::keyFromName(w[2].text);
    if (key == engine::kNoKey) return scriptError(line, "unknown key \"" + w[2].text + "\"");
    // Press and release are separate commands. With no `wait`, `frames` or `until` between them,
    // both are injected before the same frame.
    engine::input(world).injectKey(key, w[1].text == "press");
    return Step::Next;
}

Console::Step Console::cmdClick(const Line& line, engine::World& world) {
    double x = 0, y = 0;
    if (line.words.size() != 3 || !readNumber(line.words[1], x) || !readNumber(line.words[2], y)) {
        return scriptError(line, "usage: click X Y");
    }
    // The edges count as inside: x may equal the full width and y the full height.
    if (x < 0 || y < 0 || x > engine::kClickPictureSize.x || y > engine::kClickPictureSize.y) {
        return scriptError(line, "click: X Y must lie on a 1280x720 picture");
    }
    engine::input(world).injectClick({static_cast<float>(x), static_cast<float>(y)});
    return Step::Next;
}

// For each command the wording is checked first, then whether a hook is installed, and only then
// is the hook called. A missing hook is a script error; a hook that returns false found no bus to
// act on, which only fails the line.
Console::Step Console::cmdVehicle(const Line& line) {
    const auto& hooks = engine::console::hooks().vehicle;
    const std::string& cmd = line.words[0].text;
    bool acted = false;
    if (cmd == "engine") {
        if (line.words.size() != 2 || (line.words[1].text != "on" && line.words[1].text != "off")) {
            return scriptError(line, "usage: engine on|off");
        }
        if (!hooks.engine) return scriptError(line, "engine not available");
        acted = hooks.engine(line.words[1].text == "on");
    } else if (cmd == "crash") {
        // A bare `crash` keeps this 1. The number is parsed only when a second word is there.
        int64_t n = 1;
        if (line.words.size() > 2 || (line.words.size() == 2 && (!reflect::parseInt(line.words[1].text, n) || n < 1))) {
            return scriptError(line, "usage: crash [N]");
        }
        // Each impact is simulated on the spot: a huge N would hang the run.
        if (n > kMaxCrashes) return scriptError(line, "crash N: N is at most " + std::to_string(kMaxCrashes));
        if (!hooks.crash) return scriptError(line, "crash not available");
        // The checks above leave n between 1 and kMaxCrashes, so the cast to int cannot overflow.
        acted = hooks.crash(static_cast<int>(n));
    } else {
        double x = 0;
        if (line.words.size() != 2 || !readNumber(line.words[1], x)) return scriptError(line, "usage: " + cmd + " X");
        // Lever is what remains once the other four words are ruled out, so a command newly routed
        // here from execute needs its own case or it would act as the lever.
        const auto& hook = cmd == "throttle" ? hooks.throttle : cmd == "steer" ? hooks.steer : hooks.lever;
        if (!hook) return scriptError(line, cmd + " not available");
        acted = hook(static_cast<float>(x));
    }
    if (!acted) fail(line, cmd + ": no bus in play");
    return Step::Next;
}

Console::Step Console::cmdAds(const Line& line) {
    const auto& w = line.words;
    // Holds the line without its leading "ads", which is the form the hook expects.
    std::vector<std::string> words;
    for (size_t i = 1; i < w.size(); ++i) words.push_back(w[i].text);
    const bool control = words.size() == 1 && (words[0] == "finish" || words[0] == "skip" || words[0] == "close" ||
                                               words[0] == "fail" || words[0] == "fake" || words[0] == "demo");
    // Takes two or three words: `ads unity ready` names no format, `ads admob notready rewarded`
    // names one. The size test before isFormat keeps words[2] from being read when there are only
    // two.
    const bool readiness = (words.size() == 2 || words.size() == 3) && (words[0] == "admob" || words[0] == "unity") &&
                           (words[1] == "ready" || words[1] == "notready") && (words.size() == 2 || isFormat(words[2]));
    if (!control && !readiness) {
        return scriptError(line,
                           "usage: ads admob|unity ready|notready [interstitial|rewarded|banner] | ads finish|skip|close|fail | ads fake|demo");
    }
    const auto& hook = engine::console::hooks().ads.command;
    if (!hook) return scriptError(line, "ads not available");
    std::string reply;
    // The reply is shown only when the hook refuses; on success it is dropped.
    if (!hook(words, reply)) fail(line, joinWords(w, 0, w.size()) + ": " + (reply.empty() ? "refused" : reply));
    return Step::Next;
}

// The two `drive route` forms are matched by exact word count, and whatever is left must be `drive
// to TARGET`. So `drive route fast` matches neither and ends in the usage error. The script moves
// on as soon as the hook returns, so waiting for a trip to end takes a separate `until`.
Console::Step Console::cmdDrive(const Line& line) {
    const auto& w = line.words;
    const auto& hooks = engine::console::hooks().autopilot;
    std::string reply;
    bool acted = false;
    if (w[0].text == "teleport") {
        if (w.size() != 2 || !isTarget(w[1].text)) return scriptError(line, "usage: teleport stop|terminal|station|checkpoint");
        if (!hooks.teleport) return scriptError(line, "teleport not available");
        acted = hooks.teleport(w[1].text, reply);
    } else if (w.size() == 2 && w[1].text == "route") {
        if (!hooks.driveRoute) return scriptError(line, "drive route not available");
        acted = hooks.driveRoute(reply);
    } else if (w.size() == 3 && w[1].text == "route" && w[2].text == "keys") {
        if (!hooks.driveRouteKeys) return scriptError(line, "drive route keys not available");
        acted = hooks.driveRouteKeys(reply);
    } else {
        if (w.size() != 3 || w[1].text != "to" || !isTarget(w[2].text)) {
            return scriptError(line, "usage: drive to stop|terminal|station|checkpoint | drive route [keys]");
        }
        if (!hooks.driveTo) return scriptError(line, "drive not available");
        acted = hooks.driveTo(w[2].text, reply);
    }
    if (!acted) fail(line, joinWords(w, 0, w.size()) + ": " + (reply.empty() ? "refused" : reply));
    return Step::Next;
}

}  // namespace console
