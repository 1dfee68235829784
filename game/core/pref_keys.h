#pragma once
// Every preference key of the game. A key never written reads as 0 or as the
// empty text; none is ever deleted. Per-bus keys carry the bus number 0-3 as
// one digit: busKey(kSpeed, 2) is "Bus2Speed", busesOwnKey(3) is "BusesOwn3".
#include <string>
#include <string_view>

namespace game::keys {

inline constexpr const char* GameData = "GameData";            // text: the progress record as JSON
inline constexpr const char* GameDataDamaged = "GameData.damaged";  // text: a stored record that could not be read
inline constexpr const char* SavedFirstRun = "SavedFirstRun";  // 1 once the first-run defaults are written
inline constexpr const char* AvgHappiness = "AvgHappiness";
inline constexpr const char* Earning = "Earning";
inline constexpr const char* Distance = "Distance";
inline constexpr const char* LevelReached = "LevelReached";
inline constexpr const char* GameMoney = "GameMoney";
inline constexpr const char* MainMenuBusSelected = "MainMenuBusSelected";
inline constexpr const char* SoundsSettings = "sounds_settings_key";  // text: "True" or "False"

// The parts of the per-bus keys "Bus<N><part>".
inline constexpr const char* kSpeed = "Speed";
inline constexpr const char* kBrake = "Brake";
inline constexpr const char* kEngineParts = "EngineParts";
inline constexpr const char* kBrakeParts = "BrakeParts";
inline constexpr const char* kRimParts = "RimParts";
inline constexpr const char* kPaint = "Paint";
inline constexpr const char* kPaintRed = "PaintRed";
inline constexpr const char* kPaintGreen = "PaintGreen";
inline constexpr const char* kPaintBlue = "PaintBlue";

inline constexpr int kBusCount = 4;

/// "Bus" + bus digit + part, e.g. busKey("Speed", 2) == "Bus2Speed".
inline std::string busKey(std::string_view part, int bus) {
    return "Bus" + std::to_string(bus) + std::string(part);
}
/// "BusesOwn" + bus digit.
inline std::string busesOwnKey(int bus) { return "BusesOwn" + std::to_string(bus); }

inline std::string busSpeedKey(int bus) { return busKey(kSpeed, bus); }
inline std::string busBrakeKey(int bus) { return busKey(kBrake, bus); }
inline std::string busEnginePartsKey(int bus) { return busKey(kEngineParts, bus); }
inline std::string busBrakePartsKey(int bus) { return busKey(kBrakeParts, bus); }
inline std::string busRimPartsKey(int bus) { return busKey(kRimParts, bus); }
inline std::string busPaintKey(int bus) { return busKey(kPaint, bus); }
inline std::string busPaintRedKey(int bus) { return busKey(kPaintRed, bus); }
inline std::string busPaintGreenKey(int bus) { return busKey(kPaintGreen, bus); }
inline std::string busPaintBlueKey(int bus) { return busKey(kPaintBlue, bus); }

}  // namespace game::keys
