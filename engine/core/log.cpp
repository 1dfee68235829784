/*
 * Gives each message its level's prefix and passes the line to standard error, to a history of
 * bounded size and to the captures now alive. Silencing affects only standard error.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine::log {
namespace {
std::deque<std::string>& lines() {
    static std::deque<std::string> all;
    return all;
}
// The sum of the sizes of the lines in history; it must change with every push and pop, or the
// budget drifts.
size_t historyBytes = 0;
Capture* currentCapture = nullptr;
int quietDepth = 0;
Verbosity shown = Verbosity::Normal;

// A long line keeps its start and says how long it was.
std::string shortened(const std::string& line) {
    if (line.size() <= kHistoryLineBytes) return line;
    // 64 bytes are left for the note: a line of 20000 bytes keeps its first 16320 and ends in "...
    // (20000 bytes)".
    std::string kept = line.substr(0, kHistoryLineBytes - 64);
    kept += "... (" + std::to_string(line.size()) + " bytes)";
    return kept;
}
}  // namespace

void write(Level level, std::string_view text) {
    const char* prefix = level == Level::Info ? "info: " : level == Level::Warning ? "warning: " : "error: ";
    std::string line = prefix;
    line.append(text);
    if (quietDepth == 0 && (level != Level::Info || shown != Verbosity::Quiet)) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    auto& all = lines();
    std::string kept = shortened(line);
    // The oldest lines go first once the budget is spent.
    while (!all.empty() && historyBytes + kept.size() > kHistoryBytes) {
        historyBytes -= all.front().size();
        all.pop_front();
    }
    historyBytes += kept.size();
    all.push_back(std::move(kept));
    // Nested captures form a chain, and each one gets the full line, not the shortened one.
    for (Capture* c = currentCapture; c != nullptr; c = c->previous_) {
        c->lines_.push_back(line);
    }
}

void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }
// Unless verbose, the text is dropped altogether and reaches neither history nor captures.
void detail(std::string_view text) {
    if (shown == Verbosity::Verbose) write(Level::Info, text);
}
void setVerbosity(Verbosity v) { shown = v; }
Verbosity verbosity() { return shown; }

const std::deque<std::string>& history() { return lines(); }

// Searches only what history still holds, prefixes included; lines pushed out by the budget are
// not found.
bool contains(std::string_view text) {
    for (const auto& l : lines()) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

// A count rather than a flag, so an inner Quiet ending does not lift an outer one.
Quiet::Quiet() { ++quietDepth; }
Quiet::~Quiet() { --quietDepth; }

Capture::Capture() : previous_(currentCapture) { currentCapture = this; }
// Captures must end in the reverse order of their making, as scoped objects do, or the chain would
// point at a dead one.
Capture::~Capture() { currentCapture = previous_; }

bool Capture::contains(std::string_view text) const { return count(text) > 0; }

int Capture::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine::log
