/*
 * Keeps one hook table for all callers, created empty on first use.
 */
#include "engine/core/reflect_hooks.h"

namespace engine::console {

Hooks& hooks() {
    static Hooks h;
    return h;
}

}  // namespace engine::console
