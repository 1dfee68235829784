/*
 * Turns a name written in a script into a Name, a pair of functions that read and write the value
 * as text. resolveName() tries the pref and data prefixes first, then the fixed words such as
 * scene and log, and last Class.field through the reflection registry. Resolving checks that the
 * name makes sense; finding the live object and checking an index wait until each read or write. A
 * Name whose write function is empty is read-only.
 */
#include "app/console/names.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/reflect_hooks.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "game/core/game_data.h"
#include "game/core/shared_record.h"

namespace console {
namespace reflect = engine::reflect;

namespace {
using game::OptText;

// Reads and writes one member of the game record as text. set returns an error message, which is
// empty when the value was accepted.
struct RecordField {
    std::function<std::string(const game::GameData&)> get;
    std::function<std::string(game::GameData&, std::string_view)> set;
};

// Built on the first call and never changed after that, so resolveName() can keep pointers to its
// entries. std::less<> allows a lookup by string_view without building a string.
const std::map<std::string, RecordField, std::less<>>& recordFields() {
    static const auto fields = [] {
        std::map<std::string, RecordField, std::less<>> m;
// Makes one entry per member: #name gives the key, d.name the member, and type picks the codec
// that converts it. A field added to TERMINUS_GAMEDATA_FIELDS can be named as data.FIELD with no
// change here.
#define TERMINUS_CONSOLE_FIELD(type, name)                                                               \
    m[#name] = RecordField{[](const game::GameData& d) { return reflect::Codec<type>::get(d.name); },   \
                           [](game::GameData& d, std::string_view v) { return reflect::Codec<type>::set(d.name, v); }};
        TERMINUS_GAMEDATA_FIELDS(TERMINUS_CONSOLE_FIELD)
#undef TERMINUS_CONSOLE_FIELD
        return m;
    }();
    return fields;
}

// The empty second function marks the name as read-only. Reading through it always succeeds.
Name readOnly(std::function<std::string()> get) {
    return Name{[get](std::string& v, std::string&) {
                    v = get();
                    return true;
                },
                {}};
}

std::optional<Name> classField(std::string_view name, std::string& error) {
    const size_t dot = name.find('.');
    const std::string_view className = name.substr(0, dot);
    std::string_view fieldName = name.substr(dot + 1);
    std::optional<size_t> index;
    if (const size_t open = fieldName.find('['); open != std::string_view::npos) {
        int64_t i = -1;
        // For UIManager.Stars[2] the field part is Stars[2], 8 characters with the bracket at 5,
        // so 8 - 5 - 2 = 1 character is taken from position 6, giving 2. A missing closing
        // bracket, text that isn't a number and a negative index are all refused.
        if (fieldName.back() != ']' || !reflect::parseInt(fieldName.substr(open + 1, fieldName.size() - open - 2), i) ||
            i < 0) {
            error = "bad index in " + std::string(name);
            return std::nullopt;
        }
        index = static_cast<size_t>(i);
        fieldName = fieldName.substr(0, open);
    }
    const reflect::ClassInfo* info = reflect::findClass(className);
    if (!info) {
        error = "unknown class " + std::string(className) + " in " + std::string(name);
        return std::nullopt;
    }
    auto it = info->fields.find(fieldName);
    if (it == info->fields.end()) {
        error = "unknown field " + std::string(name);
        return std::nullopt;
    }
    // The returned Name keeps this pointer and info, so the registry entries have to outlive it.
    const reflect::Field* field = &it->second;
    if (index && !field->size) {
        error = std::string(className) + "." + std::string(fieldName) + " is not an array";
        return std::nullopt;
    }
    const std::string cls(className);
    // Run on every read and write, so a Name kept across a scene change finds the new object
    // instead of holding the old one. The class name is copied because className only views the
    // caller's text.
    auto live = [info, cls](std::string& why) -> void* {
        void* self = info->live ? info->live() : nullptr;
        if (!self) why = "no live " + cls;
        return self;
    };
    // Called only when there is an index. The size is asked for each time since the array may
    // change: with 3 elements, index 2 passes and 3 is refused.
    auto inRange = [field, index](void* self, std::string& why) {
        const size_t n = field->size(self);
        if (*index < n) return true;
        why = "index " + std::to_string(*index) + " past the end (" + std::to_string(n) + " elements)";
        return false;
    };
    Name out;
    out.read = [=](std::string& v, std::string& why) {
        void* self = live(why);
        if (!self) return false;
        if (!index) {
            v = field->get(self);
            return true;
        }
        if (!inRange(self, why)) return false;
        v = field->getAt(self, *index);
        return true;
    };
    if (index || field->set) {
        out.write = [=](std::string_view v) -> Name::Written {
            std::string why;
            void* self = live(why);
            // The true tells the caller that the target is missing, as distinct from a value that
            // was rejected.
            if (!self || (index && !inRange(self, why))) return {why, true};
            std::string e = index ? field->setAt(self, *index, v) : field->set(self, v);
            // Has to be worked out before e is moved from on the next line.
            const bool gone = e == reflect::kAbsentTarget;
            return {std::move(e), gone};
        };
    }
    return out;
}
}  // namespace

// Each failing path fills error before returning nullopt. The Name may hold a pointer to world, so
// it must not outlive it.
std::optional<Name> resolveName(std::string_view name, engine::World& world, std::string& error) {
    // The prefix is 9 characters, so a longer name is required for there to be a key. A bare
    // pref.int. falls through to the class lookup, which takes pref as the class name.
    if (name.starts_with("pref.int.") && name.size() > 9) {
        const std::string key(name.substr(9));
        return Name{[key](std::string& v, std::string&) {
                        v = std::to_string(engine::prefs().getInt(key));
                        return true;
                    },
                    [key](std::string_view v) -> Name::Written {
                        int32_t n = 0;
                        // Parsed into a local first, so text that isn't a valid number leaves the
                        // stored preference as it was.
                        if (auto e = reflect::Codec<int32_t>::set(n, v); !e.empty()) return {e};
                        engine::prefs().setInt(key, n);
                        return {};
                    }};
    }
    if (name.starts_with("pref.text.") && name.size() > 10) {
        const std::string key(name.substr(10));
        return Name{[key](std::string& v, std::string&) {
                        v = engine::prefs().getString(key);
                        return true;
                    },
                    [key](std::string_view v) -> Name::Written {
                        engine::prefs().setString(key, v);
                        return {};
                    }};
    }
    if (name.starts_with("data.")) {
        auto it = recordFields().find(name.substr(5));
        if (it == recordFields().end()) {
            error = "unknown record field " + std::string(name);
            return std::nullopt;
        }
        const RecordField* f = &it->second;
        return Name{[f](std::string& v, std::string&) {
                        v = f->get(game::sharedGameData());
                        return true;
                    },
                    [f](std::string_view v) { return Name::Written{f->set(game::sharedGameData(), v)}; }};
    }
    engine::World* w = &world;
    if (name == "scene") return readOnly([w] { return w->sceneName(); });
    if (name == "timescale") {
        return Name{[w](std::string& v, std::string&) {
                        v = reflect::formatNumber(w->time().timeScale);
                        return true;
                    },
                    [w](std::string_view v) -> Name::Written {
                        float s = 0;
                        if (auto e = reflect::Codec<float>::set(s, v); !e.empty()) return {e};
                        // Zero is accepted; only values below it are refused, before the world's
                        // time is touched.
                        if (s < 0) return {"the time scale cannot be negative"};
                        w->time().timeScale = s;
                        return {};
                    }};
    }
    // The last line for print and ==; `log ~= TEXT` looks through every line.
    if (name == "log") {
        return readOnly([] { return engine::log::history().empty() ? std::string() : engine::log::history().back(); });
    }
    if (name == "autopilot") {
        return Name{[](std::string& v, std::string& why) {
                        const auto& state = engine::console::hooks().autopilot.state;
                        // The hook is looked up at each read, so it may be filled after the name
                        // was resolved. Without it the read fails with a reason.
                        if (!state) {
                            why = "autopilot not available";
                            return false;
                        }
                        v = state();
                        return true;
                    },
                    {}};
    }
    if (name == "firststop") {
        // Unlike autopilot, a missing hook gives empty text here and the read still succeeds.
        return readOnly([] {
            const auto& first = engine::console::hooks().autopilot.firstStop;
            return first ? first() : std::string();
        });
    }
    // Needs text on both sides of the dot. It comes last, so a name such as data.X never reaches
    // the class lookup.
    if (const size_t dot = name.find('.'); dot != std::string_view::npos && dot > 0 && dot + 1 < name.size()) {
        return classField(name, error);
    }
    error = "unknown name " + std::string(name);
    return std::nullopt;
}

}  // namespace console
