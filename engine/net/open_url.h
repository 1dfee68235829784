#pragma once
// Opens a web or store address with the system's handler (SDL_OpenURL: the
// desktop's xdg-open, a new tab in a browser). Only http, https and market
// addresses are opened; the address reaches the handler as one argument,
// never through a shell.
#include <functional>
#include <string>

namespace engine {

/// Hands an address to the system; true when the handler took it.
using UrlOpener = std::function<bool(const std::string& address)>;

/// True when the address was handed to the system's opener.
bool openUrl(const std::string& address);

/// Replaces the system's opener (tests); an empty one restores it.
void setUrlOpener(UrlOpener opener);

/// Whether an address may be opened (scheme http, https or market, no control characters).
bool isOpenableUrl(const std::string& address);

}  // namespace engine
