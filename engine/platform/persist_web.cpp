#include <emscripten.h>

#include "engine/core/persist.h"

namespace engine {

// The page (index.html) mounts the lasting folder and knows whether the
// browser gave it storage; Module.persist copies the files there, one
// copy at a time and one more if writes came during it.
void filesWritten() {
    EM_ASM({ if (Module.persist) Module.persist(); });
}

// The page knows by now: it mounted the lasting folder before main started.
bool savesLast() {
    return EM_ASM_INT({ return Module.savesLast ? Module.savesLast() : 1; }) != 0;
}

}  // namespace engine
