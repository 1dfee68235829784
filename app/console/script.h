#pragma once
// The text of a console script: lines split into words, and the comparison
// the `expect` and `until` commands make.
#include <string>
#include <string_view>
#include <vector>

namespace console {

struct Word {
    std::string text;
    bool quoted = false;  // written in double quotes (may hold spaces)
};

struct Line {
    int number = 0;  // from 1
    std::vector<Word> words;
};

/// One line: words split at blanks, "..." kept whole (\" and \\ inside),
/// `#` outside quotes starts a comment. An unclosed quote sets `error`.
std::vector<Word> splitWords(std::string_view line, std::string* error = nullptr);

/// Every line that holds a command; `errorLine` > 0 names the first line
/// that could not be split, with the reason in `error`.
std::vector<Line> parseScript(std::string_view text, int& errorLine, std::string& error);

/// == != < <= > >= and ~= (contains).
bool isOperator(std::string_view op);

/// Numbers when both sides read as numbers (true/false count as 1/0),
/// otherwise texts; ~= always looks for the right side inside the left.
bool compareValues(std::string_view left, std::string_view op, std::string_view right);

}  // namespace console
