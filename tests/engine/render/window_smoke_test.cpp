// Opens a real window (under Xvfb when there is no display), renders the demo
// scene and checks the screenshot shows a picture, not one flat colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/window_platform.h"
#include "engine/render/gl_scene.h"
#include "render_demo.h"

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    for (size_t start = 0; start <= p.size();) {
        const size_t end = std::min(p.find(':', start), p.size());
        if (std::filesystem::exists(std::filesystem::path(p.substr(start, end - start)) / program)) return true;
        start = end + 1;
    }
    return false;
}

std::filesystem::path shotPath() { return std::filesystem::temp_directory_path() / "terminus_window_smoke.png"; }

}  // namespace

TEST(WindowSmoke, RendersTheDemoScene) {
    if (!std::getenv("DISPLAY")) {
        if (std::getenv("TERMINUS_UNDER_XVFB")) GTEST_SKIP() << "xvfb-run started but gave no display";
        if (!onPath("xvfb-run")) GTEST_SKIP() << "no X display and no xvfb-run (package xvfb): window test skipped";
        // Run this same test again inside a virtual X server.
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        // The GL driver, D-Bus and the mixer keep small allocations for the
        // life of the process; leak checks belong to our own code's tests.
        const std::string cmd = "TERMINUS_UNDER_XVFB=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                                "' --gtest_filter=WindowSmoke.RendersTheDemoScene > /dev/null 2>&1";
        std::filesystem::remove(shotPath());
        const int rc = std::system(cmd.c_str());
        ASSERT_EQ(rc, 0) << "the window test failed under xvfb-run: " << cmd;
        ASSERT_TRUE(std::filesystem::exists(shotPath()));
        return;
    }

    engine::World world;
    demo::buildDemoScene(world, {.boxes = 40, .materials = 5, .uiElements = 10});
    std::string why;
    engine::WindowOptions opts;
    opts.vsync = false;
    auto platform = engine::makeWindowPlatform(opts, &why);
    if (!platform) GTEST_SKIP() << "no window could open: " << why;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(platform->pollEvents(world));
        world.frame(1.f / 60.f);
        platform->render(world);
    }
    std::filesystem::remove(shotPath());
    ASSERT_TRUE(platform->saveScreenshot(shotPath().string()));

    SDL_Surface* raw = IMG_Load(shotPath().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    std::set<int> colours;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) colours.insert(pixel(x, y));
    EXPECT_GT(colours.size(), 50u) << "the frame is (nearly) one flat colour";
    // Top left is open sky, between the horizon (the main camera's clear
    // colour) and the zenith; the middle is the bus or the ground.
    const int sky = pixel(4, 4), r = sky >> 16, g = (sky >> 8) & 0xff, b = sky & 0xff;
    EXPECT_TRUE(r >= 64 && r <= 135 && g >= 120 && g <= 190 && b >= 200 && b <= 235) << r << "," << g << "," << b;
    EXPECT_NE(pixel(640, 400), pixel(4, 4));
    SDL_FreeSurface(s);
    // Every build of the model shader links on this driver, the skinned ones
    // included, though no model of the demo uses them.
    engine::GlScene scene;
    for (int v = 0; v < engine::kShaderVariants; ++v) EXPECT_TRUE(scene.program(static_cast<uint8_t>(v)).linked) << "variant " << v;
}
