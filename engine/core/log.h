#pragma once
// Engine log: every line goes to standard error as "info: TEXT", "warning: TEXT"
// or "error: TEXT", TEXT unchanged. The recent lines of the run are also kept
// in memory so tests and the script console can look at them: at most
// kHistoryBytes in all, a line longer than kHistoryLineBytes kept shortened.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

/// What reaches standard error: Quiet drops info lines (warnings and errors
/// stay), Verbose adds the detail lines. History keeps every line.
enum class Verbosity { Quiet, Normal, Verbose };
void setVerbosity(Verbosity v);
Verbosity verbosity();
/// An info line written only when verbose.
void detail(std::string_view text);

inline constexpr size_t kHistoryBytes = 1 << 20;
inline constexpr size_t kHistoryLineBytes = 16 << 10;

/// The recent lines of this process, formatted as on standard error, oldest first.
const std::deque<std::string>& history();
/// True when some line so far contains the text.
bool contains(std::string_view text);

/// Silences standard error while alive (lines are still kept and captured).
class Quiet {
public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

/// Collects the lines written while alive, for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;

private:
    friend void write(Level, std::string_view);
    std::vector<std::string> lines_;
    Capture* previous_ = nullptr;
};

}  // namespace engine::log
