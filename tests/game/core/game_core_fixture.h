#pragma once
// A fresh run for each test: an in-memory store, a fresh shared record, no
// sound player yet, the log kept off standard error.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/memory_store.h"
#include "game/core/shared_record.h"
#include "game/sound/sound_manager.h"

class GameCoreTest : public ::testing::Test {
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
    /// Frames of 1/60 s covering `seconds` of unscaled time.
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) world_->frame(1.f / 60.f);
    }

    engine::log::Quiet quiet_;
    std::unique_ptr<engine::PrefStore> previousStore_;
    std::unique_ptr<engine::World> world_;
};
