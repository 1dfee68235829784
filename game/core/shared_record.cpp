/*
 * One function-local static, reset by assignment, so references handed out stay valid.
 */
#include "game/core/shared_record.h"

namespace game {

GameData& sharedGameData() {
    static GameData record;
    return record;
}

void resetSharedGameData() { sharedGameData() = GameData{}; }

}  // namespace game
