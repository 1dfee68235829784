#pragma once
// The player's options: volumes, window, graphics quality and the driving
// keys. Kept in their own file ($XDG_CONFIG_HOME/terminus/settings.json),
// apart from the saved progress: losing one never costs the other.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/graphics_quality.h"

namespace engine {

struct Settings {
    // Volumes 0..1 on top of the game's sound switch, which stays as it is.
    float musicVolume = 1.f;
    float effectsVolume = 1.f;

    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;

    // Graphics quality, lowered on slow machines.
    bool shadows = true;
    int antiAliasing = 1;   // 0 off, 1 the cheap post pass, 2 or 4 multisamples (from the next start)
    int mirrorRefresh = 1;  // mirrors redrawn every Nth frame: 1, 2 or 4

    /// Driving keys, action name -> key name (SDL key names such as "W",
    /// "Left", "Space"), in a fixed order; no key serves two actions.
    std::vector<std::pair<std::string, std::string>> keys = defaultKeys();

    static std::vector<std::pair<std::string, std::string>> defaultKeys();

    /// Binds the action to the key. Refused (false, and the action that
    /// holds the key in `holder`) when another action already uses it, or
    /// the key is one of the fixed ones (arrows, Esc, Enter, P, F11, F12).
    bool rebind(const std::string& action, const std::string& key, std::string* holder = nullptr);
    /// The key of an action ("" when unknown).
    const std::string& keyFor(const std::string& action) const;

    bool operator==(const Settings&) const = default;
};

/// The renderer's quality with the player's choices on top of `base`.
GraphicsQuality graphicsQuality(const Settings& settings, GraphicsQuality base = {});

/// The window sizes the options panel offers.
const std::vector<std::pair<int, int>>& windowSizes();

/// $XDG_CONFIG_HOME/terminus/settings.json, else ~/.config/terminus/settings.json.
std::filesystem::path defaultSettingsPath();

/// Reads the file. Missing: the defaults. Damaged or unreadable: one warning
/// line and the defaults for what could not be read; never throws.
Settings loadSettings(const std::filesystem::path& file);

/// Writes the file atomically (a temporary file beside it, then a rename),
/// so a crash mid-write leaves the old file. False, with the reason in
/// `why`, when it cannot be written; the old file is kept then.
bool saveSettings(const std::filesystem::path& file, const Settings& settings, std::string* why = nullptr);

/// The options of this run: the defaults until the program loads its file.
Settings& currentSettings();
/// Loads `file` into currentSettings() and remembers it for saving.
void loadCurrentSettings(const std::filesystem::path& file);
/// After a change of currentSettings(): tells the listeners, then saves
/// (when a file was loaded; a failed save is one warning line). False when
/// the save failed.
bool settingsChanged();

/// Choosing a key: while a catcher is set, the window hands it the name of
/// the next key pressed instead of playing it.
void setKeyCatcher(std::function<void(const std::string& keyName)> catcher);
bool catchingKey();
/// The window's side: hands the key over and clears the catcher.
void catchKey(const std::string& keyName);

/// Called with the options after every change; the id removes it.
int addSettingsListener(std::function<void(const Settings&)> listener);
void removeSettingsListener(int id);

}  // namespace engine
