// Renders the driving HUD and its panels into PNG files for a look by eye:
//   xvfb-run -a build/tests/game/level_ui/hud_shots OUT_DIR
// Not a test: it checks nothing, it only draws the states worth looking at.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/platform/window_platform.h"
#include "engine/store/memory_store.h"
#include "engine/store/pref_store.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/game_manager.h"
#include "game/core/shared_record.h"
#include "game/level/backcheck1.h"
#include "game/level/bus_stats_handler.h"
#include "game/level/patrol_full.h"
#include "game/level_ui/markers.h"
#include "game/level_ui/ui_manager.h"
#include "scenes/bus_models.h"
#include "scenes/gameplay/hud.h"

namespace {

// Everything one picture needs. The bus pointer and the HUD's handles refer to objects living in
// the world beside them, so they must not be used after the Stage is gone.
struct Stage {
    engine::World world;
    scenes::Hud hud;
    engine::Object* bus = nullptr;
};

// Fills an empty Stage. The order matters: the HUD takes the vehicle and the mirror cameras, so
// those come first, while the marker, the stats and the station take parts of the HUD and are
// wired after it. No frame runs in here, so nothing updates half connected.
void buildStage(Stage& s) {
    engine::World& w = s.world;
    auto& ground = w.create("Ground");
    auto& plane = ground.add<engine::MeshRenderer>();
    plane.mesh = engine::Primitive::Plane;
    plane.size = {400.f, 1.f, 400.f};
    plane.material = engine::makeMaterial("ground", engine::Color::rgb(90, 120, 80));
    s.bus = scenes::buildBusModel(w, 0).root;
    s.bus->setTag("Player");
    auto& vehicle = s.bus->add<engine::VehicleController>();
    auto& camObj = w.create("MainCamera");
    camObj.setPosition({0.f, 6.f, -16.f});
    camObj.setEulerAngles({12.f, 0.f, 0.f});
    camObj.add<engine::Camera>().isMain = true;
    std::vector<engine::Camera*> mirrors;
    for (float side : {-1.f, 1.f}) {
        auto& m = w.create(side < 0 ? "MirrorLeft" : "MirrorRight");
        m.setPosition({side * 1.6f, 2.4f, 4.f});
        // Both mirrors look back and slightly outward: the left one (side -1) gets a yaw of 188
        // degrees, the right one 172.
        m.setEulerAngles({5.f, 180.f - side * 8.f, 0.f});
        auto& cam = m.add<engine::Camera>();
        cam.depth = 1;
        cam.mirrored = true;
        mirrors.push_back(&cam);
    }
    auto& stop = w.create("Stop");
    stop.add<game::Backcheck1>().TotalPassengers = 4;
    auto& target = w.create("PickUp");
    target.setPosition({20.f, 0.f, 60.f});
    target.add<game::Markers>();
    s.hud = scenes::buildHud(w, {&vehicle, mirrors});
    // The target was made before the HUD, so its marker gets the template only now, still ahead of
    // the first frame.
    target.get<game::Markers>()->IndicatorTemplate = *s.hud.indicatorTemplate;
    auto& stats = w.create("Stats").add<game::BusStatsHandler>();
    stats.Happiness = *s.hud.happinessGauge;
    stats.distanceTravelled = 1000.f;
    auto& station = w.create("Station").add<game::PatrolFull>();
    station.PatrolSlider = *s.hud.fuelGauge;
    station.MoneyText = *s.hud.notice;
    s.hud.fuelGauge->setValue(3500.f);
    s.hud.happinessGauge->setValue(95.f);
}

// Draws one picture: builds a fresh stage, runs one frame so its components have started, lets act
// put the HUD into the wanted state, then plays the given seconds before saving. Returns false
// when the file could not be written.
bool shoot(engine::Platform& platform, const std::filesystem::path& file, const std::function<void(Stage&)>& act,
           double seconds) {
    // The shared record outlives a Stage. Without the reset, the cash set for the SOS picture
    // would still be there in the pictures after it.
    game::resetSharedGameData();
    Stage s;
    buildStage(s);
    s.world.create("GameManager").add<game::GameManager>();
    s.world.frame(1.f / 60.f);
    act(s);
    // Steps of a fixed 1/60 s make the picture independent of the machine's speed: 2.5 s are 150
    // frames, however long they take to run. Only the state after the last one is drawn.
    for (int i = 0; i < int(seconds * 60); ++i) {
        platform.pollEvents(s.world);
        s.world.frame(1.f / 60.f);
    }
    platform.render(s.world);
    const bool ok = platform.saveScreenshot(file.string());
    std::printf("%s %s\n", ok ? "wrote" : "could not write", file.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(out);
    engine::log::Quiet quiet;
    // Preferences are kept in memory, so a run neither reads nor changes the ones saved on the
    // machine.
    engine::installPrefs(std::make_unique<engine::MemoryStore>());
    engine::prefs().setInt("AvgHappiness", 100);
    engine::WindowOptions opts;
    opts.vsync = false;
    std::string why;
    // One window serves all the pictures; only the stage is made anew for each.
    auto platform = engine::makeWindowPlatform(opts, &why);
    if (!platform) {
        std::fprintf(stderr, "no window: %s\n", why.c_str());
        return 1;
    }
    bool ok = true;
    // The &= form always calls shoot, so one failed picture doesn't stop the rest, yet it still
    // turns the exit code to 1.
    ok &= shoot(
        *platform, out / "hud.png",
        [](Stage& s) {
            s.hud.help->text = "Park Correctly To The Terminal";
            s.hud.ui->OpenHelp(*s.hud.help);
        },
        1.0);
    ok &= shoot(
        *platform, out / "hud_dashboard_hidden.png",
        [](Stage& s) {
            s.hud.ui->HideShowDashboard();
            s.hud.gearToggle->get<engine::Scrollbar>()->setValue(1.f);
            s.hud.notice->text = "Total Passengers 17";
            s.hud.notice->color = engine::colors::green;
            s.hud.ui->OpenHelp(*s.hud.notice);
        },
        2.5);
    ok &= shoot(
        *platform, out / "sos.png",
        [](Stage& s) {
            game::sharedGameData().Cash = 40;
            s.hud.ui->OpenSOS();
        },
        1.0);
    ok &= shoot(
        *platform, out / "pause.png", [](Stage& s) { s.hud.ui->OpenPause(); }, 1.0);
    ok &= shoot(
        *platform, out / "win.png", [](Stage& s) { s.hud.ui->Win(10.f, 2345.6f); }, 1.0);
    ok &= shoot(
        *platform, out / "win_city.png",
        [](Stage& s) {
            // The mode and the level are set before Win is called, so the panel opens with the
            // City values already in place.
            game::GameManager::instance->GameMode = 1;
            game::GameManager::instance->CityLevels = 2;
            s.hud.ui->Win(45.5f, 1530.25f);
        },
        1.0);
    ok &= shoot(
        *platform, out / "lose.png", [](Stage& s) { s.hud.ui->Lose(); }, 2.0);
    return ok ? 0 : 1;
}
