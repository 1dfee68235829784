#include "app/application.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer_audio.h"
#include "engine/core/assets.h"
#include "engine/core/font_lookup.h"
#include "engine/core/log.h"
#include "engine/core/persist.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/shared_library.h"
#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/lang/lang.h"
#include "engine/render/frame_stats.h"
#include "engine/render/model.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/window_platform.h"
#include "engine/settings/settings.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "scenes/scene_registry.h"
#include "scenes/screen_builder.h"

namespace app {

Application::Application(Options options)
    : options_(std::move(options)), stats_(std::make_unique<engine::FrameStats>()) {}
Application::~Application() {
    if (languageListener_ >= 0) engine::removeSettingsListener(languageListener_);
    if (frameLog_) std::fclose(frameLog_);
}

namespace {

// The options' language, else the environment's; texts are drawn in it from
// the next frame on.
void applyLanguage(const engine::Settings& settings) {
    const std::string code = settings.language.empty() ? engine::lang::environmentLanguage() : settings.language;
    if (code == engine::lang::language()) return;
    std::string why;
    if (!engine::lang::setLanguage(code, &why)) {
        engine::log::warning("the texts stay in English: " + why);
    } else {
        engine::log::detail("language: " + code);
    }
}
// The data folder, checked before anything starts (and the UI font, see
// fontsFound), so a broken install says so once instead of running silent or blank.
bool findGameFiles() {
    const auto& data = engine::gameData();
    if (data.dir.empty()) {
        engine::log::error(data.error);
        return false;
    }
    if (auto missing = engine::missingDataFile(data.dir)) {
        engine::log::error("game data incomplete: " + (data.dir / *missing).string() +
                           " is missing (reinstall, or set TERMINUS_DATA to a complete data folder)");
        return false;
    }
    engine::log::detail("game data: " + data.dir.string() + " (" + data.from + ")");
    return true;
}
// The UI font; fontconfig reads its whole configuration to find it.
bool checkFonts() {
    for (const bool bold : {false, true}) {
        const auto& font = engine::uiFont(bold);
        if (font.file.empty()) {
            engine::log::error(std::string("no font found for \"") + engine::kUiFontFamily +
                               "\" (install the fonts-dejavu-core package)");
            return false;
        }
        if (!font.exact && !bold) {
            engine::log::warning(std::string("font \"") + engine::kUiFontFamily + "\" is not installed; using " +
                                 font.family + " (" + font.file.string() + ")");
        }
        engine::log::detail(std::string("font: ") + font.file.string());
    }
    return true;
}
// The made models are read and parsed on a thread of their own while the
// rest starts up: the main menu's buses first, then the rest by name.
void prefetchGameModels() {
    std::vector<std::string> models;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(engine::gameData().dir / "models", ec)) {
        if (entry.path().extension() == ".glb") models.push_back("models/" + entry.path().filename().string());
    }
    std::sort(models.begin(), models.end(), [](const std::string& a, const std::string& b) {
        const bool busA = a.rfind("models/bus_", 0) == 0, busB = b.rfind("models/bus_", 0) == 0;
        return busA != busB ? busA : a < b;
    });
    engine::prefetchModels(std::move(models));
}
}  // namespace

int Application::run() {
    if (const int failed = start(); failed >= 0) return failed;
    while (step()) {
    }
    return finish();
}

int Application::start() {
    engine::log::setVerbosity(options_.quiet     ? engine::log::Verbosity::Quiet
                              : options_.verbose ? engine::log::Verbosity::Verbose
                                                 : engine::log::Verbosity::Normal);
    if (options_.seed) engine::random::seed(*options_.seed);
    if (!options_.frameLog.empty()) {
        frameLog_ = std::fopen(options_.frameLog.c_str(), "w");
        if (!frameLog_) engine::log::warning("could not write the frame log " + options_.frameLog);
        else std::fprintf(frameLog_, "frame ms prepare_ms swap_ms draw_ms shadow_ms kept_ms main_ms post_ms ui_ms draws passes kept_redrawn auto_step scene\n");
    }
    if (!findGameFiles()) return 1;
    // Nothing is drawn in a headless run: its meshes need no looking over for it.
    if (options_.headless) engine::setMeshesDrawn(false);
    prefetchGameModels();
#ifdef __EMSCRIPTEN__
    fontLookup_ = std::async(std::launch::deferred, [] {});  // one thread in the browser; its lookup is quick
#else
    // Looked up while the rest starts; checked before the window opens, or
    // before a headless run's first frame.
    fontLookup_ = std::async(std::launch::async, [] {
        engine::uiFont(false);
        engine::uiFont(true);
    });
#endif
    if (!options_.headless) scenes::ui::paintBusOnRoadAhead();  // a headless run paints no picture
    // Opened while the rest starts, once the start-up's threads are made: a
    // thread cannot begin while a library is being opened.
    engine::openSdlAhead();
    engine::loadCurrentSettings(engine::defaultSettingsPath());
    engine::log::detail("options: " + engine::defaultSettingsPath().string());
    const engine::Settings& settings = engine::currentSettings();
    applyLanguage(settings);
    if (languageListener_ < 0) languageListener_ = engine::addSettingsListener(applyLanguage);

    const auto dataDir = engine::resolveDataDir(options_.dataDir);
    engine::SqliteStore::OpenError openError{};
    if (!engine::savesLast()) {
        // A browser that keeps nothing for the page: played as from a read-only save file.
        engine::log::warning("playing without saving: this browser keeps no storage for the game; "
                             "progress of this run stays in memory");
        engine::installPrefs(std::make_unique<engine::UnsavedStore>(engine::WriteError::ReadOnly,
                                                                     (dataDir / "prefs.sqlite").string()));
    } else if (auto store = engine::SqliteStore::open(dataDir, &openError)) {
        engine::installPrefs(std::move(store));
    } else if (openError == engine::SqliteStore::OpenError::DiskFull) {
        // Nothing is lost by playing: the player is told, and the run ends with an error.
        engine::log::warning("playing without saving: progress of this run stays in memory");
        engine::installPrefs(std::make_unique<engine::UnsavedStore>(engine::WriteError::DiskFull,
                                                                     (dataDir / "prefs.sqlite").string()));
    } else {
        return 1;
    }

    const bool windowRun = !platformFactory_ && !options_.headless;
    if (windowRun && !fontsFound()) return 1;
    if (platformFactory_) {
        platform_ = platformFactory_(options_);
    } else if (options_.headless) {
        platform_ = engine::makeHeadlessPlatform();
    } else {
        engine::WindowOptions window;
        window.screenshotDir = dataDir;
        window.width = options_.window ? options_.window->first : settings.windowWidth;
        window.height = options_.window ? options_.window->second : settings.windowHeight;
        window.fullscreen = options_.fullscreen || settings.fullscreen;
        window.vsync = settings.vsync;
        // TERMINUS_GRAPHICS (benchmarks) goes over the player's choice and
        // holds it still: a measured setting is not lowered under the measure.
        window.quality = engine::graphicsQuality(settings);
        window.automaticQuality = settings.graphics == engine::GraphicsChoice::Auto;
        if (const char* env = std::getenv("TERMINUS_GRAPHICS")) {
            window.quality.apply(env);
            window.automaticQuality = false;
        }
        std::string why;
        platform_ = engine::makeWindowPlatform(window, &why);
        if (!platform_) {
            engine::log::error(why + " (use --headless to run without a window)");
            engine::installPrefs(nullptr);
            return 1;
        }
    }
    if (!platform_) return 1;
    // A headless run opens no audio device; a window run falls back to
    // silence by itself when no device opens.
    if (platform_->headless()) {
        engine::log::info("sound is silent in a headless run");
        engine::installAudio(engine::makeSilentAudio());
    } else {
        engine::installAudio(engine::makeMixerAudio());
    }

    world_ = std::make_unique<engine::World>();
    world_->setDrawn(!platform_->headless());
    engine::input(*world_).bindings() = engine::currentSettings().keys;
    scenes::LaunchOptions launch;
    launch.configUrl = options_.configUrl;
    launch.startScene = options_.startScene;
    launch.mode = options_.mode;
    launch.level = options_.level;
    launch.bus = options_.bus;
    // The loading picture is shown before the level is built, not with the next frame.
    if (!platform_->headless()) {
        launch.showFrame = [this] {
            platform_->render(*world_);
            platform_->present();
        };
    }
    scenes::registerAll(*world_, launch);
    const bool started = scenes::start(*world_, launch);
    const bool fonts = fontsFound();
    if (!started || !fonts) {
        world_.reset();
        platform_.reset();
        engine::installPrefs(nullptr);
        engine::installAudio(nullptr);
        return started ? 1 : 2;
    }
    return -1;
}

bool Application::fontsFound() {
    if (!fontLookup_.valid()) return true;  // checked already
    fontLookup_.get();
    return checkFonts();
}

bool Application::headless() const { return platform_ && platform_->headless(); }

// One frame: events, one frame of the world, drawing; the limits are in
// unscaled time so a slowed game still ends on time. While the world holds
// its time (start-up waiting on the network) frames still come, so the
// window answers, but they count for nothing and the script waits.
bool Application::step() {
    engine::World& world = *world_;
    if (options_.stats || frameLog_) {
        // A frame lasts from its start to the start of the next.
        const auto now = Clock::now();
        if (frames_ > 0) {
            const auto counts = platform_->lastDrawCounts();
            const double ms = std::chrono::duration<double, std::milli>(now - frameStart_).count();
            if (options_.stats) stats_->add(ms, frameScene_, counts.draws, counts.triangles);
            if (frameLog_)
                std::fprintf(frameLog_, "%lld %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %lld %s %d %d %s\n", static_cast<long long>(frames_), ms,
                             counts.prepareMs, counts.swapMs, counts.drawMs, counts.passMs[0], counts.passMs[1], counts.passMs[2],
                             counts.passMs[3], counts.passMs[4], static_cast<long long>(counts.draws),
                             counts.passes.empty() ? "-" : counts.passes.c_str(), counts.keptRedrawn, counts.autoStep,
                             frameScene_.c_str());
        }
        frameStart_ = now;
        frameScene_ = world.sceneName();
    }
    const bool held = world.holding();
    if (!held) {
        if (options_.seconds && elapsed_ >= *options_.seconds - 1e-9) return false;
        if (options_.frames && frames_ >= *options_.frames) return false;
        if (betweenFrames_ && !betweenFrames_(world)) return false;
    }
    if (!platform_->pollEvents(world)) return false;
    const float dt = platform_->frameDelta();
    const bool covered = world.frame(dt);
    platform_->render(world);
    if (covered) {
        elapsed_ += dt;
        ++frames_;
    } else if (platform_->headless()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int Application::finish() {
    int exitCode = 0;
    if (!options_.screenshot.empty()) platform_->saveScreenshot(options_.screenshot);
    world_->quit();
    if (options_.stats) {
        std::printf("%s\n", stats_->line().c_str());
        std::fflush(stdout);
    }
    if (frameLog_) std::fclose(frameLog_), frameLog_ = nullptr;
    world_.reset();
    engine::installAudio(nullptr);
    platform_.reset();
    if (exitCodeOverride >= 0) exitCode = exitCodeOverride;
    // Progress the last saves could not store is lost with the run: say so.
    if (const auto& prefs = engine::prefs(); !prefs.unsavedKeys().empty()) {
        engine::log::error("progress could not be saved in " + prefs.location() + ": " +
                           engine::describe(prefs.lastError()));
        if (exitCode == 0) exitCode = 1;
    }
    // So are options whose last save failed.
    if (const std::string& why = engine::settingsSaveError(); !why.empty()) {
        engine::log::error("the options could not be saved in " + engine::currentSettingsFile().string() + ": " + why);
        if (exitCode == 0) exitCode = 1;
    }
    engine::installPrefs(nullptr);
    return exitCode;
}

}  // namespace app
