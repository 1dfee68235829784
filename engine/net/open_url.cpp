#include "engine/net/open_url.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/opener.h"

namespace engine {
namespace {

Spawner& spawner() {
    static Spawner s = platform::startOpener;
    return s;
}

}  // namespace

bool isOpenableUrl(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = address.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string rest = address.substr(colon + 1);
    const bool web = (scheme == "http" || scheme == "https") && rest.rfind("//", 0) == 0 && rest.size() > 2;
    const bool market = scheme == "market" && rest.size() > 2 && rest.rfind("//", 0) == 0;
    if (!web && !market) return false;
    return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f || c == ' '; });
}

bool openUrl(const std::string& address) {
    if (!isOpenableUrl(address)) {
        log::warning("refused to open the address \"" + address + "\" (only http, https and market links are opened)");
        return false;
    }
    if (!spawner()({"xdg-open", address})) {
        log::warning("could not start xdg-open for " + address);
        return false;
    }
    return true;
}

void setUrlSpawner(Spawner s) { spawner() = s ? std::move(s) : Spawner(platform::startOpener); }

}  // namespace engine
