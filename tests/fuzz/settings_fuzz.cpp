// The player's options file: any bytes may be in it (hand-edited, damaged,
// replaced). Reading never throws and gives options the game can use:
// volumes 0 to 1, a window it can open, driving keys that exist, one action
// a key; saving what was read and reading it again gives the same options.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/input/key_bindings.h"
#include "engine/settings/settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
namespace fs = std::filesystem;

using fuzz::fail;

void checkUsable(const engine::Settings& s) {
    if (!(s.musicVolume >= 0.f && s.musicVolume <= 1.f) || !(s.effectsVolume >= 0.f && s.effectsVolume <= 1.f)) {
        fail("a volume outside 0 to 1");
    }
    if (s.windowWidth < 320 || s.windowHeight < 240 || s.windowWidth > 16384 || s.windowHeight > 16384) {
        fail("a window size the game cannot open");
    }
    for (engine::Action action : engine::drivingActions()) {
        if (s.keys.keys(action)[0] == engine::kNoKey) fail("an action without a key");
        for (engine::Key key : s.keys.keys(action)) {
            if (key == engine::kNoKey) continue;
            if (engine::keyName(key).empty()) fail("a key that does not exist");
            if (s.keys.actionFor(key) != action) fail("two actions on one key");
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::log::Quiet quiet;
    const fuzz::Folder folder("settings");
    const fs::path file = folder.path / "settings.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const engine::Settings read = engine::loadSettings(file);
    checkUsable(read);
    std::string why;
    if (!engine::saveSettings(file, read, &why)) fail(why.c_str());
    if (!(engine::loadSettings(file) == read)) fail("saved options read back otherwise");
    return 0;
}
