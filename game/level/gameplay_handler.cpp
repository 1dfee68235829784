/*
 * Sets up a level from the choices held in GameManager and the upgrades held in prefs. start()
 * drives the sequence: ActivePlayer picks, tunes and places the bus and shows the level's group,
 * then RimsShow and Paint dress that same bus. The bus number ties it together, since it indexes
 * Buses, the rim lists and the body materials and selects the pref keys. Without a GameManager,
 * bus 0, mode 0 and level 0 are used.
 */
#include "game/level/gameplay_handler.h"

#include <algorithm>

#include "engine/store/pref_store.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/ads/monetization_manager.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/garage/rim_holder.h"
#include "game/level/level_common.h"
#include "game/level/level_outcomes.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/sound_manager.h"

namespace game {
namespace {

void show(const engine::Ref<engine::Object>& o, bool on = true) {
    if (o) o->setActive(on);
}

}  // namespace

// An empty table returns 0 early, because std::clamp is undefined when its upper bound (-1 here)
// is below its lower one. With five levels, 7 becomes 4 and -2 becomes 0.
int GamePlayHandler::clampLevel(int level, const Modes& mode) {
    if (mode.GameLevels.empty()) return 0;
    return std::clamp(level, 0, static_cast<int>(mode.GameLevels.size()) - 1);
}

void GamePlayHandler::awake() { instance.claim(*this); }

void GamePlayHandler::start() {
    GameManager* director = GameManager::instance.get();
    if (director) director->FromGamePlay = true;
    engine::prefs().setInt(keys::GameMoney, 0);
    show(GearToggle);
    show(Gears);
    ActivePlayer();
    engine::prefs().setInt(keys::MainMenuBusSelected, director ? director->BusSelected : 0);
    RimsShow();
    Paint();
    if (SoundManager* sound = SoundManager::Instance(); sound && AudioClipsSource::Instance) {
        sound->StopBackgroundMusic(AudioClipsSource::Instance->MainMenuClip);
        sound->PlayBackgroundMusic(AudioClipsSource::Instance->GamePlayClip);
    }
    if (MonetizationManager* ads = MonetizationManager::instance.get()) {
        ads->DestroyBanner();
        ads->HideBigBanner();
    }
}

// Works in two stages: choosing and tuning the bus needs no valid mode, while placing it and
// showing the level's objects does.
void GamePlayHandler::ActivePlayer() {
    GameManager* director = GameManager::instance.get();
    const int mode = director ? director->GameMode : 0;
    const int chosen = director ? director->BusSelected : 0;

    for (size_t i = 0; i < Buses.size(); ++i) {
        engine::Object* bus = Buses[i].get();
        if (!bus) continue;
        if (static_cast<int>(i) != chosen) {
            bus->setActive(false);
            bus->setTag("Untagged");
            continue;
        }
        // The other level objects find the bus in play by this tag.
        bus->setTag(kPlayerTag);
        bus->setActive(true);
        for (const auto* o : {&PlayerCam, &PatrolSlider, &Minicam, &BusStatHandler, &RespawnPositions, &ItsSpawner}) show(*o);
        if (engine::VehicleController* vehicle = vehicleOf(bus)) {
            vehicle->setMaxSpeed(static_cast<float>(engine::prefs().getInt(keys::busSpeedKey(chosen))));
            vehicle->setBrakeTorque(static_cast<float>(engine::prefs().getInt(keys::busBrakeKey(chosen))));
        }
    }

    // An unknown mode stops here: the chosen bus is already active and tuned, but it stays where
    // it stands and no level objects are shown.
    if (mode < 0 || mode >= static_cast<int>(GameModes.size())) return;
    const Modes& m = GameModes[static_cast<size_t>(mode)];
    if (m.StartPos) {
        // Hidden buses are moved too. The start rotation is applied in mode 0 only; in other modes
        // each bus keeps its own.
        for (const auto& ref : Buses) {
            engine::Object* bus = ref.get();
            if (!bus) continue;
            bus->setPosition(m.StartPos->position());
            if (mode == 0) bus->setRotation(m.StartPos->rotation());
        }
    }
    // A respawn before the first checkpoint returns to the start, not the origin.
    if (m.StartPos && LevelOutcomes::instance) LevelOutcomes::instance->respawnPointPassed(m.StartPos->position());
    show(m.LastPos);
    show(m.Collider);
    // Everything else reads the level number, so the clamped one is kept.
    const int level = clampLevel(director ? director->CityLevels : 0, m);
    if (director) director->CityLevels = level;
    // The bound is still checked after clamping, because an empty GameLevels gives level 0 with
    // nothing at that index.
    if (level < static_cast<int>(m.GameLevels.size())) show(m.GameLevels[static_cast<size_t>(level)].CityLevel);
}

void GamePlayHandler::RimsShow() {
    const int chosen = GameManager::instance ? GameManager::instance->BusSelected : 0;
    const std::vector<engine::Ref<engine::Object>>* rims[] = {&Rims0, &Rims1, &Rims2, &Rims3};
    for (size_t i = 0; i < Buses.size(); ++i) {
        // There are four rim lists, so a chosen bus above 3 is skipped before rims[i] could be
        // read out of range.
        if (static_cast<int>(i) != chosen || i > 3) continue;
        const int k = engine::prefs().getInt(keys::busRimPartsKey(chosen));
        for (const auto& holder : *rims[i]) {
            if (const RimHolder* parts = holder ? holder->get<RimHolder>() : nullptr) parts->showUpTo(k);
        }
    }
}

void GamePlayHandler::Paint() {
    const int n = GameManager::instance ? GameManager::instance->BusSelected : 0;
    if (n < 0 || n > 3) return;
    const int p = engine::prefs().getInt(keys::busPaintKey(n));
    // Paint 0 picks the bus's own colour, paints 1 to 3 a colour shared by the buses: bus 2 takes
    // colors[2] with paint 0 and colors[6] with paint 3. Another paint number leaves the material
    // untouched.
    size_t pick = 0;
    switch (p) {
        case 0: pick = static_cast<size_t>(n); break;
        case 1: pick = 4; break;
        case 2: pick = 5; break;
        case 3: pick = 6; break;
        default: return;
    }
    const auto un = static_cast<size_t>(n);
    if (un < busM.size() && busM[un] && pick < colors.size()) busM[un]->color = colors[pick];
}

}  // namespace game
