/*
 * Runs a stop's boarding sequence as one timed routine, started when something on the "Back" layer
 * enters the zone. Park() waits 3 seconds, switches to the cut-scene and places the bus, opens the
 * doors after 3 more, shows the crowd for 7, then restores the view and draws the passenger count.
 * Three seconds later it sets the terminal message that Backcheck looks for.
 */
#include "game/level/backcheck1.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/store/pref_store.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/level/backcheck.h"
#include "game/level/level_common.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/sound_manager.h"

namespace game {

int passengerLowerBound(int bus, int happinessClass) {
    // A bigger bus and a happier record bring more passengers.
    static constexpr std::array<std::array<int, 3>, 4> kLowest{{{5, 10, 15}, {15, 20, 25}, {25, 30, 35}, {35, 40, 45}}};
    // Out-of-range arguments are pulled to the nearest row or column, so bus 7 is read as bus 3
    // and the table is never indexed outside its bounds.
    const auto b = static_cast<size_t>(std::clamp(bus, 0, 3));
    const auto c = static_cast<size_t>(std::clamp(happinessClass, 0, 2));
    return kLowest[b][c];
}

int Backcheck1::CheckHappiness() const {
    const int h = engine::prefs().getInt(keys::AvgHappiness);
    if (h >= 90) return 2;
    if (h >= 60) return 1;
    return 0;
}

void Backcheck1::awake() { instance.claim(*this); }

void Backcheck1::start() { Player = findPlayer(world()); }

void Backcheck1::onTriggerEnter(engine::Collider& other) {
    if (other.layer() == "Back") startRoutine(Park());
}

void Backcheck1::setCutScene(bool on) {
    if (main) main->setEnabled(!on);
    if (cutcam) cutcam->setEnabled(on);
    if (Canvas) Canvas->setActive(!on);
    for (const auto& view : DriverViews) {
        if (view) view->setEnabled(!on);
    }
    if (Highwaymarker) Highwaymarker->setActive(!on);
    if (HighwayPickUpmarker) {
        // The marker object itself stays active; just its behaviours are switched. The cast passes
        // over components that are not behaviours.
        for (const auto& c : HighwayPickUpmarker->components()) {
            if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) b->setEnabled(!on);
        }
    }
}

namespace {
void doorSound() {
    if (!AudioClipsSource::Instance) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(AudioClipsSource::Instance->DoorClip);
}
}  // namespace

// The yaws are set outright, not added to the current ones, so 0 and 0 close the doors whatever
// came before. Leaves that are not wired are skipped, though the sound is still asked for.
void Backcheck1::setDoors(float leftYaw, float rightYaw) {
    doorSound();
    for (auto* leaf : {bus1leftdoor.get(), bus2leftdoor.get(), bus4leftdoor.get()}) {
        if (leaf) leaf->setRotation(engine::fromEuler(0.f, leftYaw, 0.f));
    }
    for (auto* leaf : {bus1rightdoor.get(), bus2rightdoor.get(), bus4rightdoor.get()}) {
        if (leaf) leaf->setRotation(engine::fromEuler(0.f, rightYaw, 0.f));
    }
}

engine::Routine Backcheck1::Park() {
    co_await engine::Seconds{3.f};

    setCutScene(true);
    const int bus = GameManager::instance ? GameManager::instance->BusSelected : 0;
    // Without a player or a boarding pose the bus stays where it is and the rest of the sequence
    // still runs. Bus 2 takes a fixed rotation of its own in place of the pose's.
    if (engine::Object* player = Player.get(); player && Position) {
        player->setPosition(Position->position());
        player->setRotation(bus == 2 ? engine::fromEuler(-2.535f, 180.f, 0.035f) : Position->rotation());
    }
    co_await engine::Seconds{3.f};

    setDoors(90.f, -90.f);
    if (Crowd) Crowd->setActive(true);
    if (CrowdCollider) CrowdCollider->setActive(true);
    co_await engine::Seconds{7.f};

    setCutScene(false);
    setDoors(0.f, 0.f);
    if (Crowd) Crowd->setActive(false);
    if (CrowdCollider) CrowdCollider->setActive(false);

    // For example, bus 1 with an average happiness of 75 falls in class 1, so lo is 20 and 20 to
    // 24 passengers board.
    const int lo = passengerLowerBound(bus, CheckHappiness());
    TotalPassengers = engine::random::range(lo, lo + 4);
    if (MoneyText) {
        // The pop-up's text is the same for one and for many; other languages
        // count the passengers in their own plural forms.
        MoneyText->set(engine::lang::msgn("Total Passengers {0}", "Total Passengers {0}", TotalPassengers,
                                          std::to_string(TotalPassengers)));
        MoneyText->color = engine::colors::green;
        popUp(MoneyText.get());
    }
    co_await engine::Seconds{3.f};

    say(Help.get(), kParkAtTerminal);
    // Ends any boarding routine that another entry into the zone has started meanwhile.
    stopAllRoutines();
}

}  // namespace game
