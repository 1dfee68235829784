#include "engine/core/reflect.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/number_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine::reflect {
namespace {
std::map<std::string, ClassInfo, std::less<>>& registry() {
    static std::map<std::string, ClassInfo, std::less<>> classes;
    return classes;
}

Error absent() { return std::string(kAbsentTarget); }

template <class F>
Error writeNumber(std::string_view v, F&& apply) {
    double d = 0;
    if (!parseFloat(v, d)) return notA(v, "is not a number");
    apply(static_cast<float>(d));
    return {};
}
}  // namespace

const ClassInfo* findClass(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> classNames() {
    std::vector<std::string> out;
    for (const auto& [name, info] : registry()) out.push_back(name);
    return out;
}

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
    return ec == std::errc{} && end == text.data() + text.size();
}

bool parseFloat(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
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
        if (!parseFloat(t.substr(i, j - i), d)) return notA(t, "is not three numbers x y z");
        parsed[axis] = static_cast<float>(d);
        i = j;
    }
    v = parsed;
    return {};
}

// Objects read as active in the hierarchy; an absent one as inactive.
std::string readHandle(const Object* o) { return o && o->activeInHierarchy() ? "true" : "false"; }
Error writeHandle(Object* o, std::string_view v) {
    bool b = false;
    if (!parseBool(v, b)) return notA(v, "is not true/false");
    if (!o) return absent();
    o->setActive(b);
    return {};
}

std::string readHandle(const Text* t) { return t ? t->text : std::string(); }
Error writeHandle(Text* t, std::string_view v) {
    if (!t) return absent();
    t->text = std::string(v);
    return {};
}

std::string readHandle(const InputField* t) { return t ? t->text : std::string(); }
Error writeHandle(InputField* t, std::string_view v) {
    if (!t) return absent();
    t->text = std::string(v);
    return {};
}

std::string readHandle(const Button* b) { return b && b->interactable ? "true" : "false"; }
Error writeHandle(Button* b, std::string_view v) {
    bool on = false;
    if (!parseBool(v, on)) return notA(v, "is not true/false");
    if (!b) return absent();
    b->interactable = on;
    return {};
}

std::string readHandle(const Slider* s) { return s ? formatNumber(s->value()) : "none"; }
Error writeHandle(Slider* s, std::string_view v) {
    if (!s) return absent();
    return writeNumber(v, [s](float f) { s->setValue(f); });
}

std::string readHandle(const Scrollbar* s) { return s ? formatNumber(s->value()) : "none"; }
Error writeHandle(Scrollbar* s, std::string_view v) {
    if (!s) return absent();
    return writeNumber(v, [s](float f) { s->setValue(f); });
}

std::string readHandle(const Image* s) { return s ? formatNumber(s->fillAmount) : "none"; }
Error writeHandle(Image* s, std::string_view v) {
    if (!s) return absent();
    return writeNumber(v, [s](float f) { s->fillAmount = f; });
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
