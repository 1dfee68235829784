// The remote ad configuration document read into the ad manager's record.
// The body comes from the network (plain http allowed), so anything goes:
// reading never throws, and a body that is not a JSON object reads as the
// fresh record with every member absent.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/ads/monetization_manager.h"

namespace {
using Document = game::MonetizationManager::ServerDataAds;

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
    if (damaged && presentMembers(d) != 0) {
        std::fprintf(stderr, "a damaged document still set %d members\n", presentMembers(d));
        std::abort();
    }
    // The switches read only exactly "true".
    if (game::isOn(d.OtherBanner) != (d.OtherBanner && *d.OtherBanner == "true")) std::abort();
    return 0;
}
