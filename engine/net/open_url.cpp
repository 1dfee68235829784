#include "engine/net/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

extern char** environ;

namespace engine {
namespace {

std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}

// xdg-open returns quickly; collect finished ones so none lingers as a zombie.
void reap() {
    std::erase_if(children(), [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
}

bool posixSpawn(const std::vector<std::string>& args) {
    reap();
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    children().push_back(pid);
    return true;
}

Spawner& spawner() {
    static Spawner s = posixSpawn;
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

void setUrlSpawner(Spawner s) { spawner() = s ? std::move(s) : Spawner(posixSpawn); }

}  // namespace engine
