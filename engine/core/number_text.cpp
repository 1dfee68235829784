#include "engine/core/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// The value's shortest round-trip decimal digits and the power of ten of
// the first one: v = d1.d2d3... x 10^exp10. printf rounds correctly, so the
// first precision that reads back is also the nearest such number.
template <class F>
void shortestDigits(F v, std::string& digits, int& exp10) {
    char buf[64];
    const int maxDigits = sizeof(F) == sizeof(float) ? 9 : 17;
    for (int p = 1; p <= maxDigits; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
        const F back = sizeof(F) == sizeof(float) ? static_cast<F>(std::strtof(buf, nullptr))
                                                  : static_cast<F>(std::strtod(buf, nullptr));
        if (back == v) break;
    }
    // buf: [-]d[.ddd]e[+-]xx
    const char* c = buf;
    if (*c == '-') ++c;
    digits.clear();
    for (; *c && *c != 'e'; ++c) {
        if (*c != '.') digits.push_back(*c);
    }
    exp10 = std::atoi(c + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// A whole number is written with all its digits, exactly as stored
// (1e23 is 99999999999999991611392), as to_chars does.
template <class F>
std::string fixed(F v, const std::string& digits, int exp10) {
    const int n = static_cast<int>(digits.size());
    if (digits == "0") return "0";
    std::string out;
    if (exp10 < 0) {
        out.append("0.").append(static_cast<size_t>(-exp10 - 1), '0').append(digits);
        return out;
    }
    if (n <= exp10 + 1) {
        std::string whole(static_cast<size_t>(exp10) + 8, '\0');
        const int len = std::snprintf(whole.data(), whole.size(), "%.0f", std::fabs(static_cast<double>(v)));
        whole.resize(static_cast<size_t>(len));
        return whole;
    }
    const auto point = static_cast<size_t>(exp10 + 1);
    out.append(digits, 0, point).append(1, '.').append(digits, point, std::string::npos);
    return out;
}

std::string scientific(const std::string& digits, int exp10) {
    std::string s(digits, 0, 1);
    if (digits.size() > 1) s.append(1, '.').append(digits, 1, std::string::npos);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exp10 < 0 ? '-' : '+', exp10 < 0 ? -exp10 : exp10);
    s.append(e);
    return s;
}

template <class F>
std::string text(F v, NumberNotation notation) {
    std::string digits;
    int exp10 = 0;
    shortestDigits(v, digits, exp10);
    if (v == 0) {
        digits.assign(1, '0');
        exp10 = 0;
    }
    std::string out = std::signbit(v) ? "-" : "";
    if (notation == NumberNotation::Fixed) return out.append(fixed(v, digits, exp10));
    if (notation == NumberNotation::Scientific) return out.append(scientific(digits, exp10));
    const std::string f = fixed(v, digits, exp10), s = scientific(digits, exp10);
    return out.append(f.size() <= s.size() ? f : s);
}

}  // namespace

std::string shortestText(double v, NumberNotation notation) { return text(v, notation); }
std::string shortestText(float v, NumberNotation notation) { return text(v, notation); }

bool readDecimal(std::string_view text, double& out) {
    if (text.empty() || text.size() > 400) return false;
    // strtod also takes spaces, '+' and hex: those are not numbers here.
    const unsigned char first = static_cast<unsigned char>(text.front() == '-' && text.size() > 1 ? text[1] : text[0]);
    if (!std::isdigit(first) && first != '.' && first != 'i' && first != 'I' && first != 'n' && first != 'N') return false;
    for (const char c : text) {
        if (c == 'x' || c == 'X') return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

}  // namespace engine
