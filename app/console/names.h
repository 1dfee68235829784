#pragma once
// The names a script reads and writes:
//   pref.int.KEY  pref.text.KEY   the preference store
//   data.FIELD                    a field of the progress record
//   scene  timescale  log  autopilot
//   Class.Field  Class.Field[i]   a registered field on the class's live object
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace console {

struct Name {
    /// The value; false with the reason when it cannot be read now (no live
    /// object, an index past the end).
    std::function<bool(std::string& value, std::string& why)> read;
    struct Written {
        std::string error;          // empty when written
        bool unavailable = false;   // no live object or target now (not a script mistake)
    };
    /// Writes the value. Null when the name is read-only.
    std::function<Written(std::string_view value)> write;
};

/// The name's accessors, or nothing with `error` set when the name is unknown.
std::optional<Name> resolveName(std::string_view name, engine::World& world, std::string& error);

}  // namespace console
