/*
 * Goes through the whole list of references without stopping at the first unset one, so one run
 * logs every gap.
 */
#include "engine/core/wired.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

bool checkWired(std::string_view owner, std::initializer_list<Wired> references) {
    bool all = true;
    for (const Wired& r : references) {
        if (r.set) continue;
        log::error(std::string(owner) + ": " + std::string(r.name) + " is not wired in the layout");
        all = false;
    }
    return all;
}

}  // namespace engine
