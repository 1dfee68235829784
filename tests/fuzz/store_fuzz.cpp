// The preference store opened from whatever bytes prefs.sqlite holds (a
// damaged disk, a half-copied file, a hand-edited save). It opens, moving a
// damaged file aside for a fresh one, or refuses; once open, a key reads
// and writes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"

namespace fs = std::filesystem;

namespace {
fs::path dataDir;

void removeDataDir() {
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Memory-backed when possible: the store syncs its file on every open.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    dataDir = base / ("terminus-fuzz-store-" + std::to_string(getpid()));
    std::atexit(removeDataDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::log::Quiet quiet;  // a damaged store logs on every input
    const fs::path& dir = dataDir;
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream file(dir / "prefs.sqlite", std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto store = engine::SqliteStore::open(dir);
    if (!store) return 0;
    (void)store->getString("GameData");
    (void)store->getInt("SavedFirstRun");
    (void)store->hasKey("Bus0Speed");
    store->setInt("Bus0Speed", 45);
    store->setString("GameData", "{\"Cash\":200}");
    (void)store->getInt("Bus0Speed");
    (void)store->getString("GameData");
    return 0;
}
