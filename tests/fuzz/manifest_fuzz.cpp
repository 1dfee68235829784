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
#include "tests/fuzz/fuzz_support.h"

namespace {
namespace fs = std::filesystem;

using fuzz::fail;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Folder folder("manifest");
    std::ofstream(folder.path / "present.txt") << "here";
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
