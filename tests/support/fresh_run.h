#pragma once
// A fresh run for each test of the game layer: an in-memory store, a fresh
// shared record, no sound player yet, a new world, the log kept off standard
// error. Fixtures derive from it and add the objects their behaviour needs.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/memory_store.h"
#include "game/core/shared_record.h"
#include "game/sound/sound_manager.h"

class FreshRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::installPrefs(std::make_unique<engine::MemoryStore>());
        game::resetSharedGameData();
        game::SoundManager::ResetForNewRun();
        world_ = std::make_unique<engine::World>();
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

    engine::log::Quiet quiet_;
    std::unique_ptr<engine::PrefStore> previousStore_;
    std::unique_ptr<engine::World> world_;
};
