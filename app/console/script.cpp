/*
 * Cuts script text into numbered lines of words and evaluates the comparisons made on them.
 * parseScript finds the newlines and gives each piece to splitWords, keeping the line number
 * beside the words. compareValues asks readsAsNumber about both sides and falls back to comparing
 * text. No state is kept between calls.
 */
#include "app/console/script.h"

#include "engine/core/reflect.h"

namespace console {
namespace {
bool readsAsNumber(std::string_view t, double& out) {
    if (t == "true") return out = 1.0, true;
    if (t == "false") return out = 0.0, true;
    return engine::reflect::parseFloat(t, out);
}
}  // namespace

std::vector<Word> splitWords(std::string_view line, std::string* error) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c == '#') break;
        Word w;
        if (c == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash escapes only a quote or another backslash; before anything else it
                // stays in the text, so \n remains two characters.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    w.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    w.text += line[i++];
                }
            }
            if (!closed && error) *error = "missing closing quote";
        } else {
            // A quote inside an unquoted word is an ordinary character: a"b c" gives the words a"b
            // and c".
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n' &&
                   line[i] != '#') {
                w.text += line[i++];
            }
        }
        // Pushed even when the text is empty, so "" still counts as a word.
        words.push_back(std::move(w));
    }
    return words;
}

std::vector<Line> parseScript(std::string_view text, int& errorLine, std::string& error) {
    std::vector<Line> lines;
    errorLine = 0;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        std::string why;
        auto words = splitWords(text.substr(start, end - start), &why);
        // Only the first failure is reported, but splitting goes on and the failing line keeps its
        // words.
        if (!why.empty() && errorLine == 0) {
            errorLine = number;
            error = why;
        }
        if (!words.empty()) lines.push_back(Line{number, std::move(words)});
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

bool isOperator(std::string_view op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "~=";
}

bool compareValues(std::string_view left, std::string_view op, std::string_view right) {
    // Tested before the number reading, so 10 ~= 1 holds as text; an empty right side is always
    // found.
    if (op == "~=") return left.find(right) != std::string_view::npos;
    double a = 0, b = 0;
    // One side that is no number makes both texts. 10 > 9 holds as numbers, though as text "10"
    // sorts before "9".
    if (readsAsNumber(left, a) && readsAsNumber(right, b)) {
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
        return false;
    }
    const int c = left.compare(right);
    if (op == "==") return c == 0;
    if (op == "!=") return c != 0;
    if (op == "<") return c < 0;
    if (op == "<=") return c <= 0;
    if (op == ">") return c > 0;
    if (op == ">=") return c >= 0;
    return false;
}

}  // namespace console
