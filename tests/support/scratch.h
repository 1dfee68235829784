#pragma once
// Helpers for tests that need a folder of their own or a child process.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

/// An empty folder under the temporary directory, named for the test and
/// this process, so parallel runs never meet.
inline std::filesystem::path freshDir(const std::string& prefix, const std::string& name) {
    std::filesystem::path d =
        std::filesystem::temp_directory_path() / (prefix + "-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    return d;
}

/// Runs `body` in a child process; its exit code, or -1 when it died.
inline int inChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
