#include <emscripten.h>

#include "engine/platform/opener.h"

namespace engine::platform {

// A new tab cut off from the game's page. Such a tab gives no handle back,
// so a pop-up blocker's refusal cannot be told apart: handed over counts.
bool startOpener(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, argv.back().c_str());
    return true;
}

}  // namespace engine::platform
