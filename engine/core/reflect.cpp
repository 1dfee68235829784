/*
 * Holds two process-wide tables, class descriptions by name and handle codecs by C++ type, and
 * converts values to text and back. The number and bool parsers take the whole text or refuse it,
 * and setters return an Error that is empty on success.
 */
#include "engine/core/reflect.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/number_text.h"

namespace engine::reflect {
namespace {
// Built on the first call, so it is ready even for code running during static initialisation. The
// transparent std::less lets a string_view be looked up without making a string.
std::map<std::string, ClassInfo, std::less<>>& registry() {
    static std::map<std::string, ClassInfo, std::less<>> classes;
    return classes;
}

std::map<std::type_index, HandleCodec>& handles() {
    static std::map<std::type_index, HandleCodec> codecs;
    return codecs;
}

Error absent() { return absentTarget(); }
}  // namespace

Error absentTarget() { return std::string(kAbsentTarget); }

void registerHandle(std::type_index type, HandleCodec codec) { handles()[type] = std::move(codec); }

const HandleCodec* findHandle(std::type_index type) {
    auto it = handles().find(type);
    return it == handles().end() ? nullptr : &it->second;
}

const ClassInfo* findClass(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> classNames() {
    std::vector<std::string> out;
    for (const auto& [name, info] : registry()) out.push_back(name);
    return out;
}

// Finds or creates the entry. Map nodes do not move, so the reference survives later insertions,
// until clearRegistry empties the table; handle codecs are not cleared with it.
ClassInfo& classEntry(std::string_view name) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        it = registry().emplace(std::string(name), ClassInfo{}).first;
        it->second.name = std::string(name);
    }
    return it->second;
}

void clearRegistry() { registry().clear(); }

namespace {
// Plain digits for everyday magnitudes (0.0001, 10000), exponents only for
// the extremes; always the shortest text that reads back the same.
template <class F>
std::string shortest(F v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    const F mag = std::fabs(v);
    // Zero is named because it falls below the lower bound. 0.00001 passes and stays fixed; 1e15
    // does not and becomes 1e+15, shorter than its sixteen digits.
    const bool plain = mag == 0 || (mag >= F(1e-5) && mag < F(1e15));
    return shortestText(v, plain ? NumberNotation::Fixed : NumberNotation::Shortest);
}
}  // namespace

std::string formatNumber(double v) { return shortest(v); }
std::string formatNumber(float v) { return shortest(v); }

bool parseInt(std::string_view text, int64_t& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both checks matter: a number too large for int64_t sets ec, while "12abc" stops early with
    // out already 12, so out means nothing after false.
    return ec == std::errc{} && end == text.data() + text.size();
}

bool parseFloat(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // isfinite turns away inf and nan, which readDecimal accepts, and overflow such as 1e999.
    return readDecimal(text, out) && std::isfinite(out);
}

bool parseBool(std::string_view text, bool& out) {
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

Error notA(std::string_view text, std::string_view what) {
    Error e;
    e.reserve(text.size() + what.size() + 3);
    e.append(1, '"').append(text).append("\" ").append(what);
    return e;
}

Error Codec<Vec3>::set(Vec3& v, std::string_view t) {
    Vec3 parsed{0.f};
    size_t i = 0;
    for (int axis = 0; axis < 3; ++axis) {
        while (i < t.size() && (t[i] == ' ' || t[i] == ',')) ++i;
        size_t j = i;
        while (j < t.size() && t[j] != ' ' && t[j] != ',') ++j;
        double d = 0;
        // A missing number gives an empty piece, which parseFloat refuses. v is assigned only
        // after all three axes parse, so a failure leaves it unchanged.
        if (!parseFloat(t.substr(i, j - i), d)) return notA(t, "is not three numbers x y z");
        parsed[axis] = static_cast<float>(d);
        i = j;
    }
    v = parsed;
    return {};
}

// Objects read as active in the hierarchy; an absent one as inactive.
std::string readHandle(const Object* o) { return o && o->activeInHierarchy() ? "true" : "false"; }
// The text is checked before the target, so bad text is reported even when the object is absent.
// Writing true under an inactive ancestor still reads back false.
Error writeHandle(Object* o, std::string_view v) {
    bool b = false;
    if (!parseBool(v, b)) return notA(v, "is not true/false");
    if (!o) return absent();
    o->setActive(b);
    return {};
}

std::string readHandle(const Component* c) { return c && c->isActiveAndEnabled() ? "true" : "false"; }
Error writeHandle(Component* c, std::string_view v) {
    bool on = false;
    if (!parseBool(v, on)) return notA(v, "is not true/false");
    if (!c) return absent();
    c->setEnabled(on);
    return {};
}

}  // namespace engine::reflect
