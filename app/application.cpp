#include "app/application.h"

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/store/sqlite_store.h"
#include "scenes/scene_registry.h"

namespace app {

Application::Application(Options options) : options_(std::move(options)) {}
Application::~Application() = default;

int Application::run() {
    if (options_.seed) engine::random::seed(*options_.seed);

    const auto dataDir = engine::resolveDataDir(options_.dataDir);
    engine::SqliteStore::OpenError openError{};
    auto store = engine::SqliteStore::open(dataDir, &openError);
    if (!store) return 1;
    engine::installPrefs(std::move(store));

    std::unique_ptr<engine::Platform> platform =
        platformFactory_ ? platformFactory_(options_) : engine::makeHeadlessPlatform();
    if (!platform) return 1;

    int exitCode = 0;
    {
        engine::World world;
        scenes::LaunchOptions launch;
        launch.configUrl = options_.configUrl;
        launch.startScene = options_.startScene;
        launch.mode = options_.mode;
        launch.level = options_.level;
        launch.bus = options_.bus;
        scenes::registerAll(world, launch);
        if (!scenes::start(world, launch)) {
            engine::installPrefs(nullptr);
            return 2;
        }

        // Frame loop: events, one frame of the world, drawing; the limits are
        // in unscaled time so a slowed game still ends on time.
        double elapsed = 0.0;
        int64_t frames = 0;
        while (true) {
            if (options_.seconds && elapsed >= *options_.seconds - 1e-9) break;
            if (options_.frames && frames >= *options_.frames) break;
            if (betweenFrames_ && !betweenFrames_(world)) break;
            if (!platform->pollEvents(world)) break;
            const float dt = platform->frameDelta();
            world.frame(dt);
            platform->render(world);
            elapsed += dt;
            ++frames;
        }
        if (!options_.screenshot.empty()) platform->saveScreenshot(options_.screenshot);
        world.quit();
    }
    platform.reset();
    engine::installPrefs(nullptr);
    if (exitCodeOverride >= 0) exitCode = exitCodeOverride;
    return exitCode;
}

}  // namespace app
