/*
 * Filters an address by its scheme and characters, then passes it to one shared handler. openUrl
 * runs isOpenableUrl first, so a handler installed through setUrlOpener sees only addresses that
 * passed. Refusals and handler failures are logged and come back as false.
 */
#include "engine/net/open_url.h"

#include <SDL.h>
#include "engine/core/sdl_library.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine {
namespace {

// SDL starts the handler and collects it, so no child lingers as a zombie.
bool systemOpener(const std::string& address) { return sdl().SDL_OpenURL(address.c_str()) == 0; }

// Built on the first call, so it is ready even when another file's static initialiser asks for it.
UrlOpener& opener() {
    static UrlOpener o = systemOpener;
    return o;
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
    // Covers the whole address, scheme included; bytes from 0x80 up pass.
    return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f || c == ' '; });
}

bool openUrl(const std::string& address) {
    if (!isOpenableUrl(address)) {
        log::warning("refused to open the address \"" + address + "\" (only http, https and market links are opened)");
        return false;
    }
    if (!opener()(address)) {
        log::warning("could not open " + address + " (" + sdl().SDL_GetError() + ")");
        return false;
    }
    return true;
}

void setUrlOpener(UrlOpener o) { opener() = o ? std::move(o) : UrlOpener(systemOpener); }

}  // namespace engine
