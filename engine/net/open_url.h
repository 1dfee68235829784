#pragma once
// Opens a web or store address with the desktop's handler (xdg-open). Only
// http, https and market addresses are opened; the address is passed as one
// argument to the program, never through a shell.
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Starts the program with these arguments (argv[0] is the program); true when it started.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

/// True when the address was handed to the system's opener.
bool openUrl(const std::string& address);

/// Replaces how the opener is started (tests); an empty one restores posix_spawn.
void setUrlSpawner(Spawner spawner);

/// Whether an address may be opened (scheme http, https or market, no control characters).
bool isOpenableUrl(const std::string& address);

}  // namespace engine
