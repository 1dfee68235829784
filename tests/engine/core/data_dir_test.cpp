// Where the game's data is looked for, on made-up layouts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"

namespace fs = std::filesystem;

namespace {
// Builds each layout below a temporary root of its own, with one program folder that can have data
// beside it and one that never does.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("terminus-data-" + std::to_string(getpid()));
        // An aborted run with the same process id may have left its folders behind.
        fs::remove_all(root);
        fs::create_directories(root / "prefix/bin");
        fs::create_directories(root / "elsewhere/bin");
    }
    void TearDown() override { fs::remove_all(root); }

    // A data folder whose manifest lists one sound, present or not.
    fs::path makeData(const std::string& where, bool withSound = true) {
        // Without the sound, the manifest still lists it, which is the broken state
        // missingDataFile has to notice.
        const fs::path dir = root / where;
        fs::create_directories(dir / "sounds");
        std::ofstream(dir / "manifest.txt") << "sounds/click.wav\n";
        if (withSound) std::ofstream(dir / "sounds/click.wav") << "RIFF";
        return dir;
    }

    // The third field is relative to the program's folder: prefix/bin/terminus leads to
    // prefix/share/terminus, while elsewhere/bin/terminus leads to elsewhere/share/terminus, which
    // no case creates.
    engine::DataSearch search(const std::string& exe) const {
        return {"", root / exe, "../share/terminus", root / "build/assets"};
    }

    fs::path root;
};
}  // namespace

TEST_F(DataDirTest, SearchOrderOverInstalledAndBuildTree) {
    struct Case {
        const char* label;
        const char* exe;
        bool installed, buildTree;
        const char* override;
        const char* expectFrom;  // "" when nothing is found
    };
    // The order is override, installed, build tree. An override naming a folder without data ends
    // the search with an error, although both other places hold data in that case.
    const Case cases[] = {
        {"installed beside the program", "prefix/bin/terminus", true, true, "", "installed"},
        {"program moved away from its data", "elsewhere/bin/terminus", true, true, "", "build tree"},
        {"override wins", "prefix/bin/terminus", true, true, "custom", "TERMINUS_DATA"},
        {"override without data is refused", "prefix/bin/terminus", true, true, "nowhere", ""},
        {"nothing anywhere", "elsewhere/bin/terminus", false, false, "", ""},
    };
    for (const Case& c : cases) {
        // Both places are cleared so that data from the case before cannot be found. The custom
        // folder is there in every case, showing that it counts only when the override names it.
        fs::remove_all(root / "prefix/share");
        fs::remove_all(root / "build");
        if (c.installed) makeData("prefix/share/terminus");
        if (c.buildTree) makeData("build/assets");
        makeData("custom");
        auto s = search(c.exe);
        // An empty override is left alone, because root / "" would be a path to the root and no
        // longer empty.
        if (*c.override) s.override = (root / c.override).string();
        const auto found = engine::locateData(s);
        EXPECT_EQ(found.from, c.expectFrom) << c.label;
        if (*c.expectFrom) {
            EXPECT_TRUE(fs::exists(found.dir / "manifest.txt")) << c.label;
            EXPECT_TRUE(found.error.empty()) << c.label;
        } else {
            EXPECT_TRUE(found.dir.empty()) << c.label;
            EXPECT_FALSE(found.error.empty()) << c.label;
            // The error has to fit on one line.
            EXPECT_EQ(found.error.find('\n'), std::string::npos) << c.label;
        }
    }
}

TEST_F(DataDirTest, MissingFileNamesTheFirstOneListed) {
    const fs::path complete = makeData("complete");
    const fs::path broken = makeData("broken", false);
    EXPECT_FALSE(engine::missingDataFile(complete));
    // The name comes back as the manifest writes it, without the folder. Had nothing been found
    // missing, value_or would give "" and the comparison would fail.
    EXPECT_EQ(engine::missingDataFile(broken).value_or(""), "sounds/click.wav");
}
