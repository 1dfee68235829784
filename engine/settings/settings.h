#pragma once
// The player's options: volumes, window, graphics quality and the driving
// keys. Kept in their own file ($XDG_CONFIG_HOME/terminus/settings.json),
// apart from the saved progress: losing one never costs the other.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/key_bindings.h"
#include "engine/render/graphics_quality.h"

namespace engine {

/// The graphics row of the options: the automatic quality, a fixed level,
/// or the player's own mix of the rows below it.
enum class GraphicsChoice { Auto, Low, Medium, High, Custom };

struct Settings {
    // Volumes 0..1 on top of the game's sound switch, which stays as it is.
    float musicVolume = 1.f;
    float effectsVolume = 1.f;

    /// The language of the texts ("en", "de", "fr"); empty: the
    /// environment's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    std::string language;

    bool fullscreen = false;
    /// Frames wait for the display's refresh (off: as fast as they come).
    bool vsync = true;
    int windowWidth = 1280;
    int windowHeight = 720;

    // Graphics quality. The rows below count only for Custom; Auto and the
    // fixed levels bring their own.
    GraphicsChoice graphics = GraphicsChoice::Auto;
    bool shadows = true;
    int antiAliasing = 1;     // 0 off, 1 the cheap post pass, 2 or 4 multisamples (from the next start)
    int mirrorRefresh = 1;    // mirrors redrawn every Nth frame: 1, 2 or 4
    float renderScale = 1.f;  // the 3D view's share of the window: 1, 0.85, 0.7 or 0.5

    /// The driving keys: the action table's defaults with the player's main
    /// keys on top. The file keeps each action's main key under the table's
    /// name for it ("Horn": "J"); the bindings refuse a key that already does
    /// something else.
    KeyBindings keys = KeyBindings::defaults();

    bool operator==(const Settings&) const = default;
};

/// The quality the player asks for, on top of `base` (which keeps what the
/// options do not set: sky, textures, culling). Auto asks for High, which
/// the automatic quality then lowers as the machine needs.
GraphicsQuality graphicsQuality(const Settings& settings, GraphicsQuality base = {});
/// The rows of Custom set to `quality` (multisampling stays as it is).
void setCustomGraphics(Settings& settings, const GraphicsQuality& quality);
/// "auto", "low", "medium", "high", "custom": as stored in the file.
const char* graphicsChoiceName(GraphicsChoice choice);

/// The window sizes the options panel offers.
const std::vector<std::pair<int, int>>& windowSizes();

/// $XDG_CONFIG_HOME/terminus/settings.json, else ~/.config/terminus/settings.json.
std::filesystem::path defaultSettingsPath();

/// Reads the file. Missing: the defaults. Damaged or unreadable: one warning
/// line and the defaults for what could not be read; never throws.
Settings loadSettings(const std::filesystem::path& file);

/// Writes the file atomically (a temporary file beside it, then a rename),
/// so a crash mid-write leaves the old file. A link is written through to
/// the file it points to. False, with the reason in
/// `why`, when it cannot be written; the old file is kept then.
bool saveSettings(const std::filesystem::path& file, const Settings& settings, std::string* why = nullptr);

/// The options of this run: the defaults until the program loads its file.
Settings& currentSettings();
/// Loads `file` into currentSettings() and remembers it for saving; the
/// temporary files of writes a killed run left beside it are removed.
void loadCurrentSettings(const std::filesystem::path& file);
/// After a change of currentSettings(): tells the listeners, then saves
/// (when a file was loaded; a failed save is one warning line). False when
/// the save failed.
bool settingsChanged();
/// Why the last save of currentSettings() failed; empty when it landed (or
/// none was made). The options of a run whose last save failed are lost.
const std::string& settingsSaveError();
/// The file loadCurrentSettings() read (empty before).
const std::filesystem::path& currentSettingsFile();

/// Called with the options after every change; the id removes it.
int addSettingsListener(std::function<void(const Settings&)> listener);
void removeSettingsListener(int id);

}  // namespace engine
