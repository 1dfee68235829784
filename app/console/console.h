#pragma once
// The script console: runs one command per line between frames, so the
// whole game can be driven and checked from outside.
//
//   wait SECONDS | frames N | until NAME OP VALUE [within SECONDS]
//   call Class.Operation [ARG ...]
//   set NAME VALUE | print NAME | expect NAME OP VALUE
//   focus lost|gained
//   key press|release NAME   (SDL key names: Up, Space, W, Return, Escape)
//   click X Y                (pixels of a 1280x720 screenshot, origin top left)
//     (both reach the game at the next frame's poll, as the window's own events do)
//   engine on|off | throttle X | steer X | lever X | crash [N] (N at most 1000)
//   ads admob|unity ready|notready [interstitial|rewarded|banner] | ads finish|skip|close|fail
//   ads fake|demo
//   drive to stop|terminal|station|checkpoint | drive route [keys] | teleport TARGET
//     (then `until autopilot == arrived`; a trip that gave up reads "failed: WHY")
//
// Names: see names.h. OP: == != < <= > >= ~= (contains).
// The first command runs after the first frame (start-up done); commands
// that take no time run back to back before the same frame.
// Output: `print` writes "NAME = VALUE" and a failed check "FAILED line N: ..."
// to `out`; a script error writes "error: line N: ..." to `err` and stops.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/names.h"
#include "app/console/script.h"

namespace engine {
class World;
}

namespace console {

class Console {
public:
    enum Code { Passed = 0, Failed = 1, ScriptError = 2 };

    Console(std::vector<Line> lines, std::ostream& out, std::ostream& err);
    /// Reads a script file ('-': standard input). On failure writes
    /// "error: ..." to err and returns nullptr.
    static std::unique_ptr<Console> open(const std::string& path, std::ostream& out, std::ostream& err);
    /// Parses script text; a line that cannot be split is a script error at once.
    static std::unique_ptr<Console> fromText(const std::string& text, std::ostream& out, std::ostream& err);

    /// After the last line the run goes on (a frame or time limit was given).
    void keepRunningAfterScript(bool keep) { keepRunning_ = keep; }

    /// Runs commands up to the next one that needs frames; false when the
    /// run should end now (script over, or a script error).
    bool betweenFrames(engine::World& world);
    /// The run is over: a command still waiting or not reached fails.
    /// Returns the exit code (appCode when the application itself failed).
    int finish(int appCode = 0);

    /// True when some line runs this command (the set-up prepares for it).
    bool uses(std::string_view command) const;

    bool done() const { return next_ >= lines_.size() && pending_ == Pending::None; }
    Code code() const { return code_; }

private:
    enum class Pending { None, Wait, Frames, Until };
    enum class Step { Next, Wait, Stop };

    Step execute(const Line& line, engine::World& world);
    /// Evaluates NAME OP VALUE; false with `actual` describing what was read
    /// (when `actual` is given). `resolved`: the name's accessors, when
    /// already looked up (they find their live object at each read).
    bool holds(const std::string& name, const std::string& op, const std::string& value, engine::World& world,
               std::string* actual, const Name* resolved = nullptr);
    bool checkName(const Line& line, const std::string& name, engine::World& world);
    void fail(const Line& line, const std::string& what);
    Step scriptError(const Line& line, const std::string& what);

    Step cmdWait(const Line& line, engine::World& world);
    Step cmdFrames(const Line& line);
    Step cmdUntil(const Line& line, engine::World& world);
    Step cmdCall(const Line& line);
    Step cmdSet(const Line& line, engine::World& world);
    Step cmdPrint(const Line& line, engine::World& world);
    Step cmdExpect(const Line& line, engine::World& world);
    Step cmdFocus(const Line& line, engine::World& world);
    Step cmdKey(const Line& line, engine::World& world);
    Step cmdClick(const Line& line, engine::World& world);
    Step cmdVehicle(const Line& line);
    Step cmdAds(const Line& line);
    Step cmdDrive(const Line& line);

    std::vector<Line> lines_;
    std::ostream& out_;
    std::ostream& err_;
    size_t next_ = 0;
    bool keepRunning_ = false;
    Code code_ = Passed;

    Pending pending_ = Pending::None;
    double target_ = 0.0;     // Wait, Until: unscaled time to wait to
    int64_t framesLeft_ = 0;  // Frames
    std::string untilName_, untilOp_, untilValue_;
    std::optional<Name> untilResolved_;  // looked up once: asked every frame
    double untilSeconds_ = 0.0;
};

}  // namespace console
