#include "game/core/game_data.h"

namespace game {
namespace {
using Json = nlohmann::ordered_json;

void put(Json& j, const char* name, int32_t v) { j[name] = v; }
void put(Json& j, const char* name, bool v) { j[name] = v; }
void put(Json& j, const char* name, const std::string& v) { j[name] = v; }
// Texts are always JSON strings in the stored form; an absent advertising
// text is written as the empty text (advertising fields are never read back).
void put(Json& j, const char* name, const OptText& v) { j[name] = v ? *v : std::string(); }

// Each reader returns false when the member has the wrong type.
bool take(const Json& v, int32_t& out) {
    if (!v.is_number_integer()) return false;
    // Above INT64_MAX the number is held unsigned, and would read back wrapped (as -1, say).
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return false;
    const auto n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int32_t>(n);
    return true;
}
bool take(const Json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool take(const Json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
bool take(const Json& v, OptText& out) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
}  // namespace

nlohmann::ordered_json GameData::toJson() const {
    Json j = Json::object();
#define TERMINUS_WRITE_FIELD(type, name) put(j, #name, name);
    TERMINUS_GAMEDATA_FIELDS(TERMINUS_WRITE_FIELD)
#undef TERMINUS_WRITE_FIELD
    return j;
}

std::string GameData::toText() const {
    return toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

ParsedGameData parseGameData(const std::string& text) {
    ParsedGameData result;
    if (text.empty()) return result;
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        result.error = "the stored GameData is not JSON";
        return result;
    }
    if (!j.is_object()) {
        result.error = std::string("the stored GameData is a JSON ") + j.type_name() + ", not an object";
        return result;
    }
    GameData fresh;
    // A member that does not fit keeps the fresh value; the others still count.
#define TERMINUS_READ_FIELD(type, name)                                                         \
    if (auto it = j.find(#name); it != j.end()) {                                               \
        type value{};                                                                           \
        if (take(*it, value)) {                                                                 \
            fresh.name = std::move(value);                                                      \
        } else {                                                                                \
            result.wrongMembers.emplace_back(#name);                                            \
        }                                                                                       \
    }
    TERMINUS_GAMEDATA_FIELDS(TERMINUS_READ_FIELD)
#undef TERMINUS_READ_FIELD
    result.record = fresh;
    return result;
}

}  // namespace game
