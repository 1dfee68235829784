/*
 * Works out the player's next step from the game mode, the level's route and the help label, and
 * announces each City stop taken. stopPlace() turns a stop's tag into its position on the route,
 * and both the objective line and the notice build their words from it. ObjectiveLine polls for
 * changes, while StopNotice acts only when stopTaken() is called and hides its label by a delayed
 * callback.
 */
#include "game/level_ui/objective_line.h"

#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "game/level/backcheck.h"
#include "game/level/city_level1.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/sound_manager.h"

namespace game {
namespace {
constexpr int kLookEveryFrames = 30;  // stops appear with the level; the help text marks each step
}  // namespace

// Numbers only the steps of this level, in table order: a match on the second of four gives number
// 2, count 4.
StopPlace stopPlace(int cityLevel, std::string_view tag) {
    StopPlace place;
    for (const RouteStep& step : routeTable()) {
        if (step.level != cityLevel) continue;
        ++place.count;
        if (step.tag == tag) {
            place.number = place.count;
            place.pickUp = step.tag.starts_with("BusStop");
        }
    }
    if (place.number == 0) place.count = 0;
    return place;
}

// The terminal outranks the mode. In mode 1 a tag that is not on the route gives an empty message,
// which makes update() hide the backing.
engine::lang::Message objectiveText(int mode, int cityLevel, std::string_view nextStop, bool toTerminal) {
    using engine::lang::msg;
    if (toTerminal) return msg("Terminal: park in the bay");
    if (mode != 1) return msg("Bus stop: pick up passengers");
    const StopPlace place = stopPlace(cityLevel, nextStop);
    if (place.number == 0) return {};
    const std::string number = std::to_string(place.number), count = std::to_string(place.count);
    return place.pickUp ? msg("Stop {0} of {1}: pick up passengers", number, count)
                        : msg("Stop {0} of {1}: drop off passengers", number, count);
}

engine::lang::Message stopTakenText(const StopPlace& place) {
    using engine::lang::msg;
    const std::string number = std::to_string(place.number), count = std::to_string(place.count);
    return place.pickUp ? msg("Stop {0} of {1} done: passengers picked up", number, count)
                        : msg("Stop {0} of {1} done: passengers dropped off", number, count);
}

void ObjectiveLine::update() {
    if (!Label) return;
    const std::string help = Help ? Help->text : std::string();
    // A changed help text is acted on at once; otherwise the world is searched again only on every
    // 30th update, since the tag lookups below are repeated per route step.
    if (looked_ && help == seenHelp_ && ++sinceLook_ < kLookEveryFrames) return;
    looked_ = true;
    seenHelp_ = help;
    sinceLook_ = 0;

    const GameManager* director = GameManager::instance.get();
    const int mode = director ? director->GameMode : 0;
    const int level = director ? director->CityLevels : 0;
    // The next City stop is the one of this level's route that is shown now.
    std::string_view next;
    if (mode == 1) {
        for (const RouteStep& step : routeTable()) {
            if (step.level == level && world().findWithTag(step.tag)) {
                next = step.tag;
                break;
            }
        }
    }
    Label->set(objectiveText(mode, level, next, help == kParkAtTerminal));
    if (Backing) Backing->setActive(!Label->text.empty());
}

void StopNotice::awake() { instance.claim(*this); }

void StopNotice::stopTaken(int cityLevel, std::string_view tag) {
    if (AudioClipsSource::Instance) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(AudioClipsSource::Instance->StopChime);
    }
    // The chime has already been requested by here, so it does not depend on the label or on the
    // stop being on the route.
    const StopPlace place = stopPlace(cityLevel, tag);
    if (!Label || place.number == 0) return;
    Label->set(stopTakenText(place));
    Label->object().setActive(true);
    // Numbers this notice so that its callback can tell whether a newer one has taken over the
    // label: if a second stop comes within 2.5 s, the first callback finds 1 against 2 and leaves
    // the label showing.
    const int mine = ++shown_;
    engine::Ref<engine::Text> label = Label;
    invoke("HideStopNotice", kSeconds, [this, label, mine] {
        if (label && mine == shown_) label->object().setActive(false);
    });
}

}  // namespace game
