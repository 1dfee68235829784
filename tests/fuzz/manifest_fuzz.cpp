// The data manifest of an install: any bytes may be in it. The check that
// every file it names is there never throws, and what it reports missing is
// short enough to print, whatever the length of a line.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/assets.h"

namespace {
namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A folder of its own for one input, in memory where there is such a place,
// removed once the input is done (the fuzzer may end the process without
// running destructors, so nothing outlives an input).
struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = std::string(fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
                              "/terminus-fuzz-manifest-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        if (!made) fail("no temporary folder");
        path = made;
        std::ofstream(path / "present.txt") << "here";
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Folder folder;
    {
        std::ofstream out(folder.path / engine::kDataManifest, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto missing = engine::missingDataFile(folder.path);
    if (missing && missing->size() > 256) fail("a missing file reported at a length no message should carry");
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!missing && text.find("\nabsent\n") != std::string::npos) {
        fail("a named file that is not there was not reported");
    }
    return 0;
}
