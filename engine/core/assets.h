#pragma once
// Finds the game's data: the sounds, the ad settings and whatever else the
// build stages into one folder with a list of its files (the manifest).
//
// The folder is, in order: $TERMINUS_DATA when set; beside the executable
// as installed (bin/../share/terminus); the build tree the executable was
// built in. A folder counts only when its manifest is there.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The manifest's file name inside the data folder: one relative path a line.
inline constexpr std::string_view kDataManifest = "manifest.txt";

/// Where to look, as plain data so the lookup can be tried on any layout.
struct DataSearch {
    std::string override;                 // $TERMINUS_DATA ("" when unset)
    std::filesystem::path executable;     // the running program
    std::filesystem::path installedRelative;  // data folder relative to the program's folder
    std::filesystem::path buildTree;      // the build tree's staged data
};

struct DataLocation {
    std::filesystem::path dir;  // empty when nothing was found
    std::string from;           // "TERMINUS_DATA", "installed" or "build tree"
    std::string error;          // one line when dir is empty
};

/// The search this program would make.
DataSearch defaultDataSearch();
/// Runs a search.
DataLocation locateData(const DataSearch& search);
/// The first file the manifest lists that is missing from `dir`, if any.
std::optional<std::string> missingDataFile(const std::filesystem::path& dir);

/// The folder this process reads its data from (searched once; empty when none).
const DataLocation& gameData();
/// gameData().dir / relative.
std::filesystem::path assetPath(std::string_view relative);

}  // namespace engine
