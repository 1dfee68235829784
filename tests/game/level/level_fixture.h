#pragma once
// Small worlds for the level controllers: an in-memory store, a fresh
// record, the director with the run's choices, the UI controller with its
// labels and SOS buttons, and a bus tagged "Player" with physics.
#include <gtest/gtest.h>

#include "support/fresh_run.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/store/memory_store.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_sensors.h"
#include "game/core/game_manager.h"
#include "game/core/shared_record.h"
#include "game/level_ui/ui_manager.h"
#include "game/sound/sound_manager.h"

class LevelTest : public FreshRunTest {
protected:
    void SetUp() override {
        FreshRunTest::SetUp();
        director = &world_->create("GameManager").add<game::GameManager>();
        auto& ui = world_->create("UIManager");
        this->ui = &ui.add<game::UIManager>();
        help = &ui.createChild("Help").add<engine::Text>();
        notice = &ui.createChild("Notice").add<engine::Text>();
        this->ui->Help = *help;
        for (auto* b : {&this->ui->SOSBack, &this->ui->SOSRespawn, &this->ui->SOSRefuel, &this->ui->SOSQuit}) {
            *b = ui.createChild("SOSButton").add<engine::Button>();
        }
    }


    /// A 12 m bus facing +z at `at`, with its nose and tail sensors.
    engine::Object& makeBus(engine::Vec3 at = {0.f, 0.f, 0.f}) {
        engine::Object& bus = world_->create("Bus");
        bus.setTag("Player");
        bus.setPosition(at);
        bus.add<engine::Body>(engine::BodyDef{.mass = 12000.f});
        bus.add<engine::Collider>(engine::Collider::box({2.5f, 12.f}));
        vehicle = &bus.add<engine::VehicleController>();
        engine::addVehicleSensors(bus, 12.f, 2.5f);
        return bus;
    }

    engine::Slider& gauge(const char* name, float max) {
        auto& s = world_->create(name).add<engine::Slider>();
        s.maxValue = max;
        return s;
    }

    game::GameManager* director = nullptr;
    game::UIManager* ui = nullptr;
    engine::Text* help = nullptr;
    engine::Text* notice = nullptr;
    engine::VehicleController* vehicle = nullptr;
};
