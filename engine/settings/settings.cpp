#include "engine/settings/settings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/persist.h"
#include "engine/input/key_bindings.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {
struct ActionName {
    Action action;
    const char* name;
};
constexpr ActionName kActionNames[] = {
    {Action::Throttle, "Throttle"},     {Action::Brake, "Brake"},
    {Action::SteerLeft, "SteerLeft"},   {Action::SteerRight, "SteerRight"},
    {Action::EngineToggle, "EngineToggle"}, {Action::GearToggle, "GearToggle"},
    {Action::Horn, "Horn"},             {Action::Pause, "Pause"}};

const char* nameOf(Action a) {
    for (const auto& n : kActionNames) {
        if (n.action == a) return n.name;
    }
    return "";
}
}  // namespace

std::string drivingActionName(Action action) { return nameOf(action); }

std::optional<Action> drivingAction(const std::string& name) {
    for (const auto& n : kActionNames) {
        if (name == n.name) return n.action;
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> Settings::defaultKeys() {
    const KeyBindings table = KeyBindings::defaults();
    std::vector<std::pair<std::string, std::string>> keys;
    for (Action a : KeyBindings::actions()) keys.emplace_back(nameOf(a), keyName(table.keys(a)[0]));
    return keys;
}

bool applyKeys(const Settings& settings) {
    KeyBindings& table = keyBindings();
    // A key moved from one action to another binds only once the first has
    // let it go, whatever the order: pass again while anything binds.
    std::vector<std::pair<Action, Key>> pending;
    for (const auto& [name, key] : settings.keys) {
        const auto action = drivingAction(name);
        if (action && keyName(table.keys(*action)[0]) != key) pending.emplace_back(*action, keyFromName(key));
    }
    for (bool progress = true; progress && !pending.empty();) {
        progress = std::erase_if(pending, [&](const auto& p) {
                       return table.bind(p.first, 0, p.second) == KeyBindings::Result::Bound;
                   }) > 0;
    }
    return pending.empty();
}

const std::string& Settings::keyFor(const std::string& action) const {
    static const std::string none;
    for (const auto& [a, k] : keys) {
        if (a == action) return k;
    }
    return none;
}

GraphicsQuality graphicsQuality(const Settings& settings, GraphicsQuality base) {
    base.shadows = settings.shadows;
    base.fxaa = settings.antiAliasing == 1;
    base.msaaSamples = settings.antiAliasing >= 2 ? settings.antiAliasing : 0;
    base.mirrorRefresh = settings.mirrorRefresh;
    return base;
}

const std::vector<std::pair<int, int>>& windowSizes() {
    static const std::vector<std::pair<int, int>> sizes{{1024, 576}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
    return sizes;
}

fs::path defaultSettingsPath() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "terminus/settings.json";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".config/terminus/settings.json";
}

namespace {
// Reads one member into `out` when present and of the right kind; a member
// of the wrong kind keeps the default and marks the file as damaged.
template <typename T, typename Check>
void read(const ordered_json& from, const char* name, T& out, bool& damaged, Check valid) {
    const auto it = from.find(name);
    if (it == from.end()) return;
    try {
        T v = it->template get<T>();
        if (valid(v)) {
            out = v;
            return;
        }
    } catch (const nlohmann::json::exception&) {
    }
    damaged = true;
}

const ordered_json& section(const ordered_json& root, const char* name, bool& damaged) {
    static const ordered_json empty = ordered_json::object();
    const auto it = root.find(name);
    if (it == root.end()) return empty;
    if (!it->is_object()) {
        damaged = true;
        return empty;
    }
    return *it;
}

void readKeys(const ordered_json& keys, Settings& s, bool& damaged) {
    Settings read;
    for (auto& [action, key] : read.keys) {
        const auto it = keys.find(action);
        if (it == keys.end()) continue;
        if (it->is_string() && !it->get<std::string>().empty()) {
            key = it->get<std::string>();
        } else {
            damaged = true;
        }
    }
    // Two actions on one key cannot be driven: the whole table falls back.
    for (size_t i = 0; i < read.keys.size(); ++i) {
        for (size_t j = i + 1; j < read.keys.size(); ++j) {
            if (read.keys[i].second == read.keys[j].second) {
                damaged = true;
                return;
            }
        }
    }
    s.keys = read.keys;
}

Settings fromJson(const ordered_json& root, bool& damaged) {
    Settings s;
    const auto volume = [](float v) { return v >= 0.f && v <= 1.f; };
    const auto& audio = section(root, "audio", damaged);
    read(audio, "music", s.musicVolume, damaged, volume);
    read(audio, "effects", s.effectsVolume, damaged, volume);
    const auto& window = section(root, "window", damaged);
    read(window, "fullscreen", s.fullscreen, damaged, [](bool) { return true; });
    read(window, "width", s.windowWidth, damaged, [](int v) { return v >= 320 && v <= 16384; });
    read(window, "height", s.windowHeight, damaged, [](int v) { return v >= 240 && v <= 16384; });
    const auto& graphics = section(root, "graphics", damaged);
    read(graphics, "shadows", s.shadows, damaged, [](bool) { return true; });
    read(graphics, "antiAliasing", s.antiAliasing, damaged, [](int v) { return v == 0 || v == 1 || v == 2 || v == 4; });
    read(graphics, "mirrorRefresh", s.mirrorRefresh, damaged, [](int v) { return v == 1 || v == 2 || v == 4; });
    readKeys(section(root, "keys", damaged), s, damaged);
    return s;
}

// 0.8f written as 0.8, not 0.800000011920929.
double hundredths(float v) { return std::round(double(v) * 100.0) / 100.0; }

ordered_json toJson(const Settings& s) {
    ordered_json keys = ordered_json::object();
    for (const auto& [action, key] : s.keys) keys[action] = key;
    return {
        {"audio", {{"music", hundredths(s.musicVolume)}, {"effects", hundredths(s.effectsVolume)}}},
        {"window", {{"fullscreen", s.fullscreen}, {"width", s.windowWidth}, {"height", s.windowHeight}}},
        {"graphics", {{"shadows", s.shadows}, {"antiAliasing", s.antiAliasing}, {"mirrorRefresh", s.mirrorRefresh}}},
        {"keys", keys},
    };
}
}  // namespace

Settings loadSettings(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec) && !ec) return {};
    std::string problem;
    std::stringstream text;
    if (fs::is_directory(file, ec)) {
        problem = "it is a folder";
    } else if (std::ifstream in(file, std::ios::binary); !in) {
        problem = std::strerror(errno);
    } else if (!(text << in.rdbuf()) && in.bad()) {
        problem = "read error";
    }
    if (!problem.empty()) {
        log::warning("cannot read the options in " + file.string() + " (" + problem + "); using the defaults");
        return {};
    }
    const auto root = ordered_json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log::warning("the options in " + file.string() + " are damaged; using the defaults");
        return {};
    }
    bool damaged = false;
    Settings s = fromJson(root, damaged);
    if (damaged) log::warning("some options in " + file.string() + " are damaged; those use the defaults");
    return s;
}

bool saveSettings(const fs::path& file, const Settings& settings, std::string* why) {
    const auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return fail("cannot create " + file.parent_path().string() + ": " + ec.message());

    const fs::path temp = file.parent_path() / (file.filename().string() + ".tmp-" + std::to_string(getpid()));
    const std::string text = toJson(settings).dump(2) + "\n";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return fail("cannot write " + temp.string() + ": " + std::strerror(errno));
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                         fsync(fileno(out)) == 0;
    const int writeErrno = errno;
    if (std::fclose(out) != 0 || !written) {
        fs::remove(temp, ec);
        return fail("cannot write " + temp.string() + ": " + std::strerror(writeErrno));
    }
    fs::rename(temp, file, ec);
    if (ec) {
        const std::string reason = "cannot replace " + file.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return fail(reason);
    }
    platform::filesWritten();
    return true;
}

namespace {
struct Current {
    Settings settings;
    fs::path file;
    std::map<int, std::function<void(const Settings&)>> listeners;
    int nextId = 1;
};
Current& current() {
    static Current c;
    return c;
}
}  // namespace

Settings& currentSettings() { return current().settings; }

void loadCurrentSettings(const fs::path& file) {
    current().file = file;
    current().settings = loadSettings(file);
}

bool settingsChanged() {
    auto& c = current();
    // A listener may remove itself; walk a copy.
    const auto listeners = c.listeners;
    for (const auto& [id, listener] : listeners) listener(c.settings);
    if (c.file.empty()) return true;
    std::string why;
    if (saveSettings(c.file, c.settings, &why)) return true;
    log::warning("the options cannot be saved: " + why);
    return false;
}

int addSettingsListener(std::function<void(const Settings&)> listener) {
    auto& c = current();
    c.listeners[c.nextId] = std::move(listener);
    return c.nextId++;
}

void removeSettingsListener(int id) { current().listeners.erase(id); }

}  // namespace engine
