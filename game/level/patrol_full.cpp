/*
 * Sells a full tank for a price based on the fuel used. Driving in calls Full(0), while a nonzero
 * charge adds the surcharge and reports failure to the level's screen instead of the label.
 */
#include "game/level/patrol_full.h"

#include <string>

#include "engine/physics/collider.h"
#include "game/core/game_manager.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/shared_record.h"
#include "game/level/level_common.h"
#include "game/level/level_outcomes.h"

namespace game {

void PatrolFull::awake() { instance.claim(*this); }

int PatrolFull::PatrolCheck() const {
    // Truncates to whole hundreds: 4250 used gives 42, and anything under 100 gives 0.
    return PatrolSlider ? static_cast<int>(PatrolSlider->value()) / 100 : 0;
}

void PatrolFull::Interactablesfalse() {
    if (LevelOutcomes::instance) LevelOutcomes::instance->refuelUnaffordable();
}

void PatrolFull::onTriggerEnter(engine::Collider& other) {
    if (other.tag() == kPlayerTag) Full(0);
}

void PatrolFull::Full(int charge) {
    // With 4250 used, the price is 42 at the station and 92 with the surcharge. Cash equal to the
    // price is enough.
    const int price = PatrolCheck() + (charge != 0 ? kSurcharge : 0);
    GameData* data = GameManager::instance && GameManager::instance->Gdata ? GameManager::instance->Gdata : &sharedGameData();
    const int cash = data->Cash;
    if (price > cash) {
        if (charge != 0) {
            Interactablesfalse();
        } else {
            say(MoneyText.get(), engine::lang::N_("You Don't Have Enough Cash"));
        }
        return;
    }
    if (MoneyText) {
        MoneyText->color = engine::colors::red;
        say(MoneyText.get(), engine::lang::msg("Deducted ${0}", std::to_string(price)));
    }
    // Cash is lowered before saving, so storeGameData receives the new balance.
    data->Cash = cash - price;
    if (PersistentDataManager::instance) {
        PersistentDataManager::instance->SaveData();
    } else {
        storeGameData(*data);
    }
    if (PatrolSlider) PatrolSlider->setValue(0.f);
}

}  // namespace game
