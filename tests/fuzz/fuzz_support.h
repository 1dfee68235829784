#pragma once
// Shared by the fuzz targets that need a failure report or a scratch folder.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

/// Reports a finding: the fuzzer keeps the input that got here.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

/// A folder of its own for one input, in memory where there is such a place,
/// removed once the input is done (the fuzzer may end the process without
/// running destructors, so nothing outlives an input).
struct Folder {
    std::filesystem::path path;
    explicit Folder(const std::string& target) {
        std::string pattern = std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
                              "/terminus-fuzz-" + target + "-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        if (!made) fail("no temporary folder");
        path = made;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

}  // namespace fuzz
