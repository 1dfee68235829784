/*
 * Starts the opener as a child process without waiting for it, and keeps its pid so that a later
 * call can collect it.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/platform/opener.h"

extern char** environ;

namespace engine::platform {
namespace {

std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}

// xdg-open returns quickly; collect finished ones so none lingers as a zombie.
void reap() {
    // WNOHANG gives 0 while a child still runs; ended ones, and errors (-1), leave the list.
    std::erase_if(children(), [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool startOpener(const std::vector<std::string>& args) {
    reap();
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    children().push_back(pid);
    return true;
}

}  // namespace engine::platform
