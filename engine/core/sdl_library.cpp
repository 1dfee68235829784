#include "engine/core/sdl_library.h"

#include <cstdlib>
#include <thread>

#include "engine/core/log.h"

namespace engine {

SharedLibrary& sdlLibrary() {
    static SharedLibrary library{"libSDL2-2.0.so.0"};
    return library;
}

const SdlCalls& sdl() {
    static const SdlCalls* calls = [] {
        const SdlCalls* found = SdlCalls::get(sdlLibrary());
        if (!found) {
            log::error(sdlLibrary().error() + " (the game needs SDL2: install libsdl2-2.0-0)");
            std::exit(1);
        }
        return found;
    }();
    return *calls;
}

void openSdlAhead() {
#ifndef __EMSCRIPTEN__
    // Only opened: what the library lacks is told by the first ask.
    std::thread([] { sdlLibrary().open(); }).detach();
#endif
}

}  // namespace engine
