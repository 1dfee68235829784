#include "engine/core/free_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void giveBackFreedMemory() {
#if defined(__GLIBC__)
    // Every thread's heap, freed pages inside them as well as at their ends.
    malloc_trim(0);
#endif
}

}  // namespace engine
