#include "engine/platform/headless_platform.h"

#include "engine/core/log.h"
#include "engine/input/input_routing.h"

namespace engine {
namespace {
class HeadlessPlatform : public Platform {
public:
    bool headless() const override { return true; }
    // No devices: only the console's keys and clicks, through the window's path
    // on a 1280x720 "window".
    bool pollEvents(World& world) override {
        InputRouter& in = input(world);
        in.beginPoll();
        in.routeInjected(kClickPictureSize);
        in.endPoll();
        return true;
    }
    float frameDelta() override { return 1.f / 60.f; }
    void render(World&) override {}
    bool saveScreenshot(const std::string& path) override {
        log::warning("no frame was rendered in a headless run; no screenshot written to " + path);
        return false;
    }
};
}  // namespace

std::unique_ptr<Platform> makeHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }

}  // namespace engine
