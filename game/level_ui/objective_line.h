#pragma once
// What to do next, always on screen: the objective line at the top
// ("Stop 2 of 4: pick up passengers" in the City, the bus stop then the
// terminal on the Highway), and the short notice with a chime when a City
// stop is taken. Both only read the route; the help label stays the route's
// own state and is never written here.
#include <string>
#include <string_view>

#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

/// Where a City stop sits on its level's route: its number from 1 and the
/// count of stops; number 0 when the tag is not on the route.
struct StopPlace {
    int number = 0;
    int count = 0;
    bool pickUp = false;  // a pick-up ("BusStop...") rather than a drop-off
};
StopPlace stopPlace(int cityLevel, std::string_view tag);

/// The line's text. `nextStop`: the tag of the City stop now shown (empty
/// when none); `toTerminal`: the help label reads "Park Correctly To The
/// Terminal". Empty when there is nothing to say (a level without a route).
engine::lang::Message objectiveText(int mode, int cityLevel, std::string_view nextStop, bool toTerminal);

/// The notice for a City stop just taken: "Stop 1 of 2 done: passengers picked up".
engine::lang::Message stopTakenText(const StopPlace& place);

class ObjectiveLine : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Help;   // the help label (read only)
    engine::Ref<engine::Text> Label;  // the objective line
    /// Shown behind the text while it has something to say.
    engine::Ref<engine::Object> Backing;

    void update() override;

private:
    std::string seenHelp_;
    int sinceLook_ = 0;
    bool looked_ = false;
};

class StopNotice : public engine::Behaviour {
public:
    static inline engine::Instance<StopNotice> instance;

    engine::Ref<engine::Text> Label;  // the notice's own label, hidden between notices
    static constexpr float kSeconds = 2.5f;

    /// A City stop was taken: the chime and the notice.
    void stopTaken(int cityLevel, std::string_view tag);

    void awake() override;

private:
    int shown_ = 0;  // notices so far: only the latest one hides its label
};

}  // namespace game
