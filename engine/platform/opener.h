#pragma once
// Hands an address to whatever opens links here: the desktop's opener
// program (argv as given, no shell), or a new browser tab.
#include <string>
#include <vector>

namespace engine::platform {

/// argv[0] is the desktop's opener, the last argument the address; true when started.
bool startOpener(const std::vector<std::string>& argv);

}  // namespace engine::platform
