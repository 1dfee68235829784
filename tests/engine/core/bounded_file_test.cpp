// The game's small files are read only when they are regular files within
// the cap: nothing hangs on a FIFO or reads a device without end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/bounded_file.h"

namespace fs = std::filesystem;
using engine::readSmallFile;

namespace {
// The process id keeps test programs running at the same time apart. Two Folders alive in one
// process would share the path, and the first to go would empty it for the other.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("terminus-bounded-" + std::to_string(getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

void writeBytes(const fs::path& p, size_t n) { std::ofstream(p, std::ios::binary) << std::string(n, 'x'); }
}  // namespace

TEST(SmallFile, OnlyARegularFileWithinTheCapIsRead) {
    Folder dir;
    constexpr size_t cap = 4096;
    // The cap itself is allowed: 4096 bytes are read, 4097 are refused.
    writeBytes(dir.path / "under", cap);
    writeBytes(dir.path / "over", cap + 1);
    // Opening a FIFO without a writer blocks and /dev/zero never ends, so a reader that skipped
    // the type check would hang here instead of failing an expectation.
    ASSERT_EQ(mkfifo((dir.path / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path / "zero");
    fs::create_symlink(dir.path / "under", dir.path / "link");
    fs::create_directories(dir.path / "folder");
    struct Case {
        const char* name;
        bool read;
        const char* error;  // part of the reason when not read
    };
    // Sizes in the reason are in whole KiB, so 4097 bytes against a cap of 4096 reads as 4 KiB
    // twice.
    const Case cases[] = {
        {"under", true, ""},
        {"link", true, ""},
        {"over", false, "it is 4 KiB, over the limit of 4 KiB"},
        {"fifo", false, "not a regular file"},
        {"zero", false, "not a regular file"},
        {"folder", false, "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SmallFile f = readSmallFile(dir.path / c.name, cap);
        EXPECT_FALSE(f.missing);
        EXPECT_EQ(f.ok(), c.read) << f.error;
        EXPECT_EQ(f.text.size(), c.read ? cap : 0u);
        // An empty string is found in any text, so this tests only the refused cases.
        EXPECT_NE(f.error.find(c.error), std::string::npos) << f.error;
    }
    // Absence is told through `missing` alone and is not an error.
    const engine::SmallFile none = readSmallFile(dir.path / "absent", cap);
    EXPECT_TRUE(none.missing);
    EXPECT_TRUE(none.error.empty());
}

TEST(SmallFile, ALineQuotedInAMessageIsCutAtACharacterAndSaysItsSize) {
    EXPECT_EQ(engine::clippedForMessage("short"), "short");
    // The é takes bytes 10 and 11, so a cut at 11 would split it and moves back to 10. The size is
    // that of the full line: 10 + 2 + 100 = 112.
    const std::string line = std::string(10, 'a') + "\xc3\xa9" + std::string(100, 'b');  // an é across the cut
    EXPECT_EQ(engine::clippedForMessage(line, 11), std::string(10, 'a') + "... (112 bytes)");
}
