// The preference store opened from whatever bytes prefs.sqlite holds (a
// damaged disk, a half-copied file, a hand-edited save). In a folder that
// can be written it always opens, moving a damaged file aside for a fresh
// one; a write it reports as done reads back, also after opening it again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void expectWritten(const engine::PrefStore& store, bool intLanded, bool textLanded) {
    if (intLanded && store.getInt("Bus0Speed") != 45) fail("a stored integer does not read back");
    if (textLanded && store.getString("GameData") != "{\"Cash\":200}") fail("a stored text does not read back");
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
    removeDataDir();
    fs::create_directories(dataDir);
    {
        std::ofstream file(dataDir / "prefs.sqlite", std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool intLanded = false, textLanded = false;
    {
        auto store = engine::SqliteStore::open(dataDir);
        if (!store) fail("a store in a writable folder did not open");
        (void)store->getString("GameData");
        (void)store->getInt("SavedFirstRun");
        (void)store->hasKey("Bus0Speed");
        intLanded = store->setInt("Bus0Speed", 45);
        textLanded = store->setString("GameData", "{\"Cash\":200}");
        expectWritten(*store, intLanded, textLanded);
    }
    auto reopened = engine::SqliteStore::open(dataDir);
    if (!reopened) fail("a store that was open does not open again");
    expectWritten(*reopened, intLanded, textLanded);
    return 0;
}
