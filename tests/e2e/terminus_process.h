#pragma once
// Runs the real executable for the end-to-end tests: its exit code, what it
// printed, and the values of the script's `print NAME` lines.
#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace e2e {

struct Outcome {
    int code = -1;
    std::string out, err;
    /// NAME -> VALUE of every "NAME = VALUE" line, the last one winning.
    std::map<std::string, std::string> printed;
    /// Every value printed for NAME, in order.
    std::vector<std::string> all(const std::string& name) const;
    /// The last value of NAME as a number (0 when absent).
    long long number(const std::string& name) const;
};

std::string scriptPath(const std::string& name);

/// What a run gets beside its arguments.
struct Launch {
    /// Run in the child just before the program (a size limit, another user);
    /// when it answers false the child exits 77 instead.
    std::function<bool()> inChild;
    /// A file read as the program's standard input (empty: none).
    std::string input;
    /// $XDG_CONFIG_HOME of the run (the options file); empty: a fresh folder
    /// of the run's own. $XDG_DATA_HOME is always one of the run's own, so a
    /// test never touches the player's options or saves.
    std::string configHome;
    /// Changes to the run's environment: "NAME=VALUE" sets, "NAME" unsets.
    std::vector<std::string> environment;
    /// Called with each line the program prints, as it prints it.
    std::function<void(const std::string& line)> onLine;
};

/// Runs `terminus ARGS` to its end.
Outcome run(const std::vector<std::string>& args, const Launch& launch = {});
/// The same with only `inChild` (see Launch).
Outcome run(const std::vector<std::string>& args, const std::function<bool()>& inChild);

/// Starts `terminus ARGS`, reads its output until a line equal to `line`
/// appears, then kills it with SIGKILL. What it printed up to then.
Outcome runUntilThenKill(const std::vector<std::string>& args, const std::string& line);

/// A fresh, empty data folder removed at the end of the test.
class DataDir {
public:
    DataDir();
    ~DataDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace e2e
