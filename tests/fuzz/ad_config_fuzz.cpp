// The remote ad configuration document, from the downloaded body to the
// advertising fields of the progress record. The body comes from the network
// (plain http allowed), so anything goes: reading never throws, a body that
// is not a JSON object reads as the fresh document with every member absent,
// and filling the record leaves its progress fields as they were.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/ads/monetization_manager.h"

namespace {
using Document = game::MonetizationManager::ServerDataAds;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

int presentMembers(const Document& d) {
    int n = 0;
#define TERMINUS_COUNT_PRESENT(name) n += d.name.has_value() ? 1 : 0;
    TERMINUS_SERVER_DATA_ADS_FIELDS(TERMINUS_COUNT_PRESENT)
#undef TERMINUS_COUNT_PRESENT
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    bool damaged = false;
    const Document d = game::readRecord<Document>(body, &damaged);
    if (damaged && presentMembers(d) != 0) fail("a damaged document still set members");

    game::GameData record;
    record.LevelCompleted = 3;
    record.PlayerName = "Ana";
    record.Cash = 450;
    static game::MonetizationManager manager;
    manager.Gdata = &record;
    manager.fillAdvertisingFields(d);
    const game::GameData fresh{};
    if (record.LevelCompleted != 3 || record.PlayerName != "Ana" || record.Cash != 450 ||
        record.TotalScores != fresh.TotalScores || record.SetPlayerName != fresh.SetPlayerName ||
        record.BusesUnlocked != fresh.BusesUnlocked) {
        fail("the document changed a progress field");
    }
    return 0;
}
