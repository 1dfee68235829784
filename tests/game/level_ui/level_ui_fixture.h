#pragma once
// A level's interface on its own: a fresh store and record, the director,
// the HUD built as the level builds it, and a bus tagged "Player".
#include <gtest/gtest.h>

#include "support/fresh_run.h"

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

class LevelUiTest : public FreshRunTest {
protected:
    void SetUp() override {
        FreshRunTest::SetUp();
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
    /// Frames of 1/60 s covering `seconds` of unscaled time.
    float timeScale() const { return world_->time().timeScale; }
    game::GameData& record() { return game::sharedGameData(); }

    game::GameManager* director = nullptr;
    engine::Object* bus = nullptr;
    engine::VehicleController* vehicle = nullptr;
    scenes::Hud hud;
    game::UIManager* ui = nullptr;
};
