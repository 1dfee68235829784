#pragma once
// A level's interface on its own: a fresh store and record, the director,
// the HUD built as the level builds it, and a bus tagged "Player".
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/memory_store.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/game_manager.h"
#include "game/core/shared_record.h"
#include "game/level_ui/ui_manager.h"
#include "game/sound/sound_manager.h"
#include "scenes/gameplay/hud.h"

class LevelUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::installPrefs(std::make_unique<engine::MemoryStore>());
        game::resetSharedGameData();
        game::SoundManager::ResetForNewRun();
        world_ = std::make_unique<engine::World>();
        for (const char* scene : {"MainMenu", "Loading", "GamePlay"})
            world_->registerScene(scene, [](engine::World&) {});
        director = &world_->create("GameManager").add<game::GameManager>();
        bus = &world_->create("Bus");
        bus->setTag("Player");
        vehicle = &bus->add<engine::VehicleController>();
        hud = scenes::buildHud(*world_, {});
        ui = hud.ui;
        frames(1);
    }
    void TearDown() override {
        world_.reset();
        game::SoundManager::ResetForNewRun();
        engine::installPrefs(std::move(previousStore_));
    }
    engine::World& world() { return *world_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->frame(1.f / 60.f);
    }
    /// Frames of 1/60 s covering `seconds` of unscaled time.
    void run(double seconds) { frames(int(seconds * 60.0 + 0.5)); }
    float timeScale() const { return world_->time().timeScale; }
    game::GameData& record() { return game::sharedGameData(); }

    engine::log::Quiet quiet_;
    std::unique_ptr<engine::PrefStore> previousStore_;
    std::unique_ptr<engine::World> world_;
    game::GameManager* director = nullptr;
    engine::Object* bus = nullptr;
    engine::VehicleController* vehicle = nullptr;
    scenes::Hud hud;
    game::UIManager* ui = nullptr;
};
