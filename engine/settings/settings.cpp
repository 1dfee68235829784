/*
 * Keeps the player's options: loads them from a JSON file, holds the live copy and writes it back.
 * Loading starts from default settings and replaces only what passes its check, so a damaged file
 * still gives usable options. The live copy, its file and the listeners share one function-static
 * struct. loadCurrentSettings() fills it; callers then edit currentSettings() in place and must
 * call settingsChanged(), which tells the listeners first and saves after. That state has no lock,
 * so these calls belong on one thread.
 */
#include "engine/settings/settings.h"

#include "engine/core/user_dirs.h"

#include <signal.h>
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

#include "engine/core/bounded_file.h"
#include "engine/core/log.h"
#include "engine/core/persist.h"
#include "engine/lang/lang.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Works on its own copy of base and overwrites the six fields the options control; other fields of
// base pass through. Auto draws the same as High, and Custom leaves the switch to use the separate
// rows.
GraphicsQuality graphicsQuality(const Settings& settings, GraphicsQuality base) {
    const auto fromPreset = [&](QualityPreset preset) {
        const GraphicsQuality p = presetQuality(preset);
        base.shadows = p.shadows;
        base.shadowMapSize = p.shadowMapSize;
        base.fxaa = p.fxaa;
        base.msaaSamples = p.msaaSamples;
        base.mirrorRefresh = p.mirrorRefresh;
        base.renderScale = p.renderScale;
        return base;
    };
    switch (settings.graphics) {
        case GraphicsChoice::Auto:
        case GraphicsChoice::High: return fromPreset(QualityPreset::High);
        case GraphicsChoice::Medium: return fromPreset(QualityPreset::Medium);
        case GraphicsChoice::Low: return fromPreset(QualityPreset::Low);
        case GraphicsChoice::Custom: break;
    }
    base.shadows = settings.shadows;
    base.shadowMapSize = GraphicsQuality{}.shadowMapSize;
    // antiAliasing packs two settings in one number: 0 is off, 1 is FXAA, 2 or more is the MSAA
    // sample count. A value of 4 gives fxaa false and msaaSamples 4.
    base.fxaa = settings.antiAliasing == 1;
    base.msaaSamples = settings.antiAliasing >= 2 ? settings.antiAliasing : 0;
    base.mirrorRefresh = settings.mirrorRefresh;
    base.renderScale = settings.renderScale;
    return base;
}

void setCustomGraphics(Settings& settings, const GraphicsQuality& q) {
    settings.graphics = GraphicsChoice::Custom;
    settings.shadows = q.shadows;
    // A choice of 2 or 4 MSAA samples stays as it is; only off and FXAA follow q.
    if (settings.antiAliasing < 2) settings.antiAliasing = q.fxaa ? 1 : 0;
    settings.mirrorRefresh = q.mirrorRefresh;
    // The nearest of the scales the options offer.
    settings.renderScale = kRenderScales[0];
    for (float scale : kRenderScales) {
        if (std::abs(scale - q.renderScale) < std::abs(settings.renderScale - q.renderScale)) settings.renderScale = scale;
    }
}

namespace {
// These names are stored in the options file. After a rename, files with the old name would fail
// the check in fromJson() and count as damaged.
constexpr std::pair<GraphicsChoice, const char*> kChoiceNames[] = {{GraphicsChoice::Auto, "auto"},
                                                                   {GraphicsChoice::Low, "low"},
                                                                   {GraphicsChoice::Medium, "medium"},
                                                                   {GraphicsChoice::High, "high"},
                                                                   {GraphicsChoice::Custom, "custom"}};
}  // namespace

const char* graphicsChoiceName(GraphicsChoice choice) {
    for (const auto& [c, name] : kChoiceNames) {
        if (c == choice) return name;
    }
    return "auto";
}

const std::vector<std::pair<int, int>>& windowSizes() {
    static const std::vector<std::pair<int, int>> sizes{{1024, 576}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
    return sizes;
}

fs::path defaultSettingsPath() {
    const fs::path dir = userConfigDir();
    return (dir.empty() ? fs::path(".config/terminus") : dir) / "settings.json";
}

namespace {
// Reads one member into `out` when present and of the right kind; a member
// of the wrong kind keeps the default and marks the file as damaged.
template <typename T, typename Check>
void read(const ordered_json& from, const char* name, T& out, bool& damaged, Check valid) {
    const auto it = from.find(name);
    if (it == from.end()) return;
    try {
        // Converted into a temporary first, so a value of the right kind but out of range leaves
        // out untouched as well.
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
    // Static because the function returns a reference; a missing section thus reads like an empty
    // one, and its members keep their defaults.
    static const ordered_json empty = ordered_json::object();
    const auto it = root.find(name);
    if (it == root.end()) return empty;
    if (!it->is_object()) {
        damaged = true;
        return empty;
    }
    return *it;
}

// Gathers a key name for every driving action, checks the table for clashes, and only then binds
// it in one call, so a clash leaves s.keys untouched.
void readKeys(const ordered_json& keys, Settings& s, bool& damaged, std::vector<std::string>& unknown) {
    std::vector<std::pair<Action, std::string>> mainKeys;
    for (Action a : drivingActions()) {
        const std::string action(actionInfo(a).name);
        // Starts from the default, which therefore takes part in the clash check: a file that
        // gives only Horn a key, and one that another driving action has by default, loses the
        // change.
        std::string key = keyName(s.keys.keys(a)[0]);
        const auto it = keys.find(action);
        if (it != keys.end()) {
            if (!it->is_string() || it->get<std::string>().empty()) {
                damaged = true;
            } else if (keyFromName(it->get<std::string>()) == kNoKey) {
                // No key has that name: dropped, so the next save does not write it back.
                unknown.push_back(action + " \"" + clippedForMessage(it->get<std::string>(), 40) + "\"");
            } else {
                key = it->get<std::string>();
            }
        }
        mainKeys.emplace_back(a, key);
    }
    // Two actions on one key cannot be driven: the whole table falls back.
    for (size_t i = 0; i < mainKeys.size(); ++i) {
        for (size_t j = i + 1; j < mainKeys.size(); ++j) {
            if (mainKeys[i].second == mainKeys[j].second) {
                damaged = true;
                return;
            }
        }
    }
    std::vector<std::pair<Action, Key>> wanted;
    for (const auto& [a, key] : mainKeys) wanted.emplace_back(a, keyFromName(key));
    if (!s.keys.bindMainKeys(std::move(wanted))) {
        log::warning("some driving keys in the options do something else already; those keep their defaults");
    }
}

// "pad": {"Horn": "leftshoulder", "Throttle": ""}: an older file has none
// and keeps the defaults; "" is no button.
void readPad(const ordered_json& pad, Settings& s, bool& damaged, std::vector<std::string>& unknown) {
    std::vector<std::pair<Action, PadButton>> wanted;
    for (Action a : drivingActions()) {
        const std::string action(actionInfo(a).name);
        const auto it = pad.find(action);
        if (it == pad.end()) continue;
        if (!it->is_string()) {
            damaged = true;
            continue;
        }
        const std::string name = it->get<std::string>();
        const PadButton button = padButtonFromName(name);
        if (!name.empty() && button == kNoPadButton) {
            unknown.push_back(action + " \"" + clippedForMessage(name, 40) + "\"");
            continue;
        }
        wanted.emplace_back(a, button);
    }
    // Two actions on one button: the pad keeps its defaults.
    if (!s.keys.setPadButtons(wanted)) damaged = true;
}

Settings fromJson(const ordered_json& root, bool& damaged, std::vector<std::string>& unknownKeys) {
    Settings s;
    const auto volume = [](float v) { return v >= 0.f && v <= 1.f; };
    const auto& audio = section(root, "audio", damaged);
    read(audio, "music", s.musicVolume, damaged, volume);
    read(audio, "effects", s.effectsVolume, damaged, volume);
    read(root, "language", s.language, damaged, [](const std::string& v) {
        if (v.empty()) return true;
        const auto& all = lang::languages();
        return std::any_of(all.begin(), all.end(), [&](const lang::Language& l) { return l.code == v; });
    });
    const auto& window = section(root, "window", damaged);
    read(window, "fullscreen", s.fullscreen, damaged, [](bool) { return true; });
    read(window, "vsync", s.vsync, damaged, [](bool) { return true; });
    read(window, "width", s.windowWidth, damaged, [](int v) { return v >= 320 && v <= 16384; });
    read(window, "height", s.windowHeight, damaged, [](int v) { return v >= 240 && v <= 16384; });
    const auto& graphics = section(root, "graphics", damaged);
    read(graphics, "shadows", s.shadows, damaged, [](bool) { return true; });
    read(graphics, "antiAliasing", s.antiAliasing, damaged, [](int v) { return v == 0 || v == 1 || v == 2 || v == 4; });
    read(graphics, "mirrorRefresh", s.mirrorRefresh, damaged, [](int v) { return v == 1 || v == 2 || v == 4; });
    // Exact comparison works because toJson() writes two decimals and reading 0.8 as a float gives
    // the same 0.8f again. A scale with three decimals, such as 0.625, would be saved as 0.63 and
    // rejected on the next load.
    read(graphics, "renderScale", s.renderScale, damaged, [](float v) {
        return std::find(std::begin(kRenderScales), std::end(kRenderScales), v) != std::end(kRenderScales);
    });
    std::string choice;
    if (graphics.contains("quality")) {
        // A bad name leaves choice empty; no entry below matches it and s.graphics keeps its
        // default.
        read(graphics, "quality", choice, damaged, [](const std::string& v) {
            return std::any_of(std::begin(kChoiceNames), std::end(kChoiceNames), [&](const auto& c) { return v == c.second; });
        });
    } else {
        // A file from before the graphics row: rows the player changed are
        // kept as Custom; untouched ones mean the new default.
        const Settings defaults;
        const bool changed = s.shadows != defaults.shadows || s.antiAliasing != defaults.antiAliasing ||
                             s.mirrorRefresh != defaults.mirrorRefresh;
        choice = changed ? "custom" : "auto";
    }
    for (const auto& [c, name] : kChoiceNames) {
        if (choice == name) s.graphics = c;
    }
    readKeys(section(root, "keys", damaged), s, damaged, unknownKeys);
    readPad(section(root, "pad", damaged), s, damaged, unknownKeys);
    return s;
}

// 0.8f written as 0.8, not 0.800000011920929.
double hundredths(float v) { return std::round(double(v) * 100.0) / 100.0; }

ordered_json toJson(const Settings& s) {
    ordered_json keys = ordered_json::object();
    ordered_json pad = ordered_json::object();
    for (Action a : drivingActions()) {
        keys[std::string(actionInfo(a).name)] = keyName(s.keys.keys(a)[0]);
        pad[std::string(actionInfo(a).name)] = padButtonName(s.keys.padButton(a));
    }
    // nlohmann turns a list into an object only when each entry is a pair that starts with a
    // string. The names here must match those fromJson() reads.
    return {
        {"language", s.language},
        {"audio", {{"music", hundredths(s.musicVolume)}, {"effects", hundredths(s.effectsVolume)}}},
        {"window", {{"fullscreen", s.fullscreen}, {"vsync", s.vsync}, {"width", s.windowWidth}, {"height", s.windowHeight}}},
        {"graphics",
         {{"quality", graphicsChoiceName(s.graphics)},
          {"shadows", s.shadows},
          {"antiAliasing", s.antiAliasing},
          {"mirrorRefresh", s.mirrorRefresh},
          {"renderScale", hundredths(s.renderScale)}}},
        {"keys", keys},
        {"pad", pad},
    };
}
}  // namespace

namespace {
// Shared by the writer and the clean-up: process 1234 writes settings.json.tmp-1234.
constexpr const char* kTempMark = ".tmp-";

// Where a write of `file` lands: the end of its chain of links, or the file.
fs::path linkTarget(const fs::path& file) {
    fs::path at = file;
    std::error_code ec;
    // symlink_status() looks at the link itself, and a file that does not exist ends the loop at
    // its own path. The hop limit stops links that point at each other in a circle.
    for (int hops = 0; hops < 16 && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) break;
        // A relative link counts from the folder it lies in: /a/settings.json pointing to
        // ../b/s.json gives /a/../b/s.json.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at;
}

// The temporary files of writes cut short (a killed run) beside `file`;
// one whose writer still runs is left alone.
void removeStaleTemporaries(const fs::path& file) {
    const fs::path target = linkTarget(file);
    const std::string prefix = target.filename().string() + kTempMark;
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string pidText = name.substr(prefix.size());
        char* rest = nullptr;
        const long pid = std::strtol(pidText.c_str(), &rest, 10);
        // Signal 0 only asks whether the process exists, and EPERM means it does but belongs to
        // another user. A file with this process's own number counts as left over: a save finishes
        // before it returns, so the file comes from a write that has already ended.
        const bool running = pid > 0 && *rest == '\0' && pid != getpid() &&
                             (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (running || !it->is_regular_file(ec)) continue;
        // A separate code, because an error in ec would end the loop at the first file that cannot
        // be removed.
        std::error_code removeEc;
        fs::remove(it->path(), removeEc);
    }
}
}  // namespace

// Gives usable settings whatever the file holds. A missing file is normal and passes silently; an
// unreadable or malformed one is logged and yields the defaults.
Settings loadSettings(const fs::path& file) {
    const SmallFile read = readSmallFile(file);
    if (read.missing) return {};
    if (!read.ok()) {
        log::warning("cannot read the options in " + file.string() + " (" + read.error + "); using the defaults");
        return {};
    }
    const auto root = ordered_json::parse(read.text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log::warning("the options in " + file.string() + " are damaged; using the defaults");
        return {};
    }
    bool damaged = false;
    std::vector<std::string> unknownKeys;
    Settings s = fromJson(root, damaged, unknownKeys);
    if (damaged) log::warning("some options in " + file.string() + " are damaged; those use the defaults");
    if (!unknownKeys.empty()) {
        std::string list;
        for (const auto& k : unknownKeys) list += (list.empty() ? "" : ", ") + k;
        log::warning("the options in " + file.string() + " name keys that do not exist (" + list +
                     "); those actions keep their default keys");
    }
    return s;
}

// Writes a temporary file and renames it over the target, so a failure at any step leaves the old
// options in place. Returns false with the reason in why, which may be null.
bool saveSettings(const fs::path& file, const Settings& settings, std::string* why) {
    const auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    std::error_code ec;
    // A settings.json that is a link (into a dotfiles folder, say) stays
    // one: the new text replaces the file it points to.
    const fs::path target = linkTarget(file);
    fs::create_directories(target.parent_path(), ec);
    if (ec) return fail("cannot create " + target.parent_path().string() + ": " + ec.message());

    // It has to be in the target's own folder, since a rename works only within one file system.
    // The process number keeps two running copies off each other's file.
    const fs::path temp = target.parent_path() / (target.filename().string() + kTempMark + std::to_string(getpid()));
    const std::string text = toJson(settings).dump(2) + "\n";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return fail("cannot write " + temp.string() + ": " + std::strerror(errno));
    // fflush() hands the text to the system and fsync() puts it on disk. Without that, a power cut
    // soon after the rename could leave an empty file under the real name.
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                         fsync(fileno(out)) == 0;
    const int writeErrno = errno;
    // fclose() comes first in the condition so that the file is closed even when the write failed.
    if (std::fclose(out) != 0 || !written) {
        fs::remove(temp, ec);
        return fail("cannot write " + temp.string() + ": " + std::strerror(writeErrno));
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // Built before the clean-up, which reuses ec and would wipe the reason.
        const std::string reason = "cannot replace " + target.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return fail(reason);
    }
    filesWritten();
    return true;
}

namespace {
struct Current {
    Settings settings;
    fs::path file;
    // Ordered by id, so listeners run in the order they were added.
    std::map<int, std::function<void(const Settings&)>> listeners;
    int nextId = 1;
    std::string saveError;  // why the last save failed; empty once one lands
};
Current& current() {
    static Current c;
    return c;
}
}  // namespace

Settings& currentSettings() { return current().settings; }

void loadCurrentSettings(const fs::path& file) {
    current().file = file;
    current().saveError.clear();
    removeStaleTemporaries(file);
    current().settings = loadSettings(file);
}

const std::string& settingsSaveError() { return current().saveError; }
const fs::path& currentSettingsFile() { return current().file; }

// Call after editing currentSettings(). Returns false only when a save was tried and failed; the
// new values stay live even then, and the reason waits in settingsSaveError().
bool settingsChanged() {
    auto& c = current();
    // A listener may remove itself; walk a copy.
    const auto listeners = c.listeners;
    // A listener removed by another during this walk is still called this time, since the copy
    // holds it.
    for (const auto& [id, listener] : listeners) listener(c.settings);
    if (c.file.empty()) return true;
    std::string why;
    if (saveSettings(c.file, c.settings, &why)) {
        c.saveError.clear();
        return true;
    }
    log::warning("the options cannot be saved: " + why);
    c.saveError = why;
    return false;
}

// The returned id is what removeSettingsListener() takes. Ids start at 1 and are not reused, so an
// old id cannot remove a later listener.
int addSettingsListener(std::function<void(const Settings&)> listener) {
    auto& c = current();
    c.listeners[c.nextId] = std::move(listener);
    return c.nextId++;
}

void removeSettingsListener(int id) { current().listeners.erase(id); }

}  // namespace engine
