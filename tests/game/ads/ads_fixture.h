#pragma once
// A world with the run-wide objects the ad manager talks to (director,
// progress keeper), the fake ad networks and a store that counts saves.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>

#include "engine/ads_sdk/fake_networks.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/memory_store.h"
#include "game/ads/admob_monetization.h"
#include "game/ads/big_banner_ad.h"
#include "game/ads/monetization_manager.h"
#include "game/ads/unity_monetization.h"
#include "game/core/game_manager.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/shared_record.h"

namespace ads_test {

class CountingStore : public engine::MemoryStore {
public:
    int* saves;
    explicit CountingStore(int* s) : saves(s) {}

protected:
    engine::WriteError writeString(std::string_view key, std::string_view value) override {
        if (key == "GameData") ++*saves;
        return MemoryStore::writeString(key, value);
    }
};

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::resetSharedGameData();
        fake = &engine::ads::useFakeNetworks();
        previousStore = engine::installPrefs(std::make_unique<CountingStore>(&saves));
        world.registerScene("Splash", [](engine::World&) {});
        world.registerScene("LevelSelection", [](engine::World&) {});
        world.loadStartScene();
        auto& core = world.create("GameManager");
        core.add<game::GameManager>();
        core.add<game::PersistentDataManager>();
        manager = &world.create("MonetizationManager").add<game::MonetizationManager>();
    }
    void TearDown() override {
        engine::installPrefs(std::move(previousStore));
        engine::ads::useDemoNetworks();
    }
    /// A new manager in place of the current one (not started yet).
    game::MonetizationManager& freshManager() {
        manager->object().destroy();
        manager = &world.create("MonetizationManager").add<game::MonetizationManager>();
        return *manager;
    }
    /// Runs the manager's start-up (the first frame) against `url`, and the
    /// frames held while its document is on the way.
    void startAgainst(const std::string& url) {
        manager->url = url;
        world.frame(1.f / 60);
        for (int i = 0; i < 20000 && world.holding(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.frame(1.f / 60);
        }
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) world.frame(1.f / 60);
    }
    game::GameData& data() { return *manager->Gdata; }
    int exact(const std::string& call) const {
        return static_cast<int>(std::count(fake->calls.begin(), fake->calls.end(), call));
    }
    int countCards() const {
        int n = 0;
        for (engine::Object* o : world.roots())
            if (o->name() == "CrossPromoCanvas" && !o->destroyed()) ++n;
        return n;
    }

    engine::log::Quiet quiet;
    engine::World world;
    engine::ads::FakeAdNetworks* fake = nullptr;
    game::MonetizationManager* manager = nullptr;
    int saves = 0;
    std::unique_ptr<engine::PrefStore> previousStore;
};

}  // namespace ads_test
