#pragma once
// The showroom of "BusSelection": one bus at a time, next and previous, and
// a play button only for an owned bus. Playing opens "Loading" with the bus
// in view (GameManager.BusSelected).
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/garage/bus_appearance.h"

namespace game {

class BusSelectionHandler : public engine::Behaviour {
public:
    static inline engine::Instance<BusSelectionHandler> instance;

    std::vector<engine::Ref<engine::Object>> bus;         // the four models, index = bus number
    std::vector<engine::Ref<engine::Object>> PlayButton;  // one per bus, each bound to SelectBus
    RimHolders Rims0, Rims1, Rims2, Rims3;
    /// Optional: a card per bus (name, figures, ownership), shown with its bus.
    std::vector<engine::Ref<engine::Object>> busCards;
    /// Optional: the arrows, dimmed where there is no bus further that way.
    engine::Ref<engine::Button> PreviousArrow, NextArrow;

    /// Shows the bus in view and, when it is owned, its play button.
    void loop();
    void RimsShow();
    void NextBus();
    void PreviousBus();
    void SelectBus();
    void Back();
    /// The main menu, opened on its garage with the bus in view (a bus not
    /// owned yet is bought there).
    void GoToGarage();

protected:
    void awake() override;
    void start() override;
};

/// The bus number after a step, held between 0 and 3 whatever the models.
int stepBus(int current, int delta);

}  // namespace game
