// The main menu's garage mode and the appearance of the bus on show.
#include <type_traits>

#include "game/core/game_manager.h"
#include "game/garage/bus_selection_handler.h"
#include "game/garage/garage_panel.h"
#include "game/garage/garage_record.h"
#include "game/menus/main_menu_handler.h"
#include "game/sound/audio_clips_source.h"

namespace game {

namespace {
// A null reference is skipped, so a scene may leave out any of these parts. The branch is chosen
// at compile time because an Object switches itself, while a component has to go through the
// object that carries it.
template <class C>
void show(const engine::Ref<C>& c, bool shown) {
    if (!c) return;
    if constexpr (std::is_same_v<C, engine::Object>) {
        c->setActive(shown);
    } else {
        c->object().setActive(shown);
    }
}
}  // namespace

void MainMenuHandler::RimsShow() { rimsShow(busInView(), buses.size(), {Rims0, Rims1, Rims2, Rims3}, &buses); }

void MainMenuHandler::Paint() { paintShow(busInView(), busM, colors); }

void MainMenuHandler::OpenGarage() {
    playButtonClick();
    loop();
    close();
}

// The bus list drives the pass and the panel list may be shorter: with five buses and three
// panels, bus 4 is shown without a panel.
void MainMenuHandler::loop() {
    const int selected = busInView();
    for (size_t i = 0; i < buses.size(); ++i) {
        const bool inView = static_cast<int>(i) == selected;
        show(buses[i], inView);
        if (i >= GaragePanel.size() || !GaragePanel[i]) continue;
        show(GaragePanel[i], inView);
        // The first showing sets the panel up from the stored keys.
        if (inView) GaragePanel[i]->Initialise();
    }
}

void MainMenuHandler::close() {
    show(WatchVideo, false);
    show(NameButton, false);
    show(ShopButton, false);
    show(LikeButton, false);
    show(Bar, false);
    // The animation stops first, so that it does not move the camera off the fixed pose set next.
    if (cameraAnimation) cameraAnimation->setEnabled(false);
    if (mainCamera) {
        mainCamera->object().setPosition(kGarageCameraPosition);
        mainCamera->object().setEulerAngles(kGarageCameraEuler);
    }
    show(NextBus, true);
    show(PreviousBus, true);
    show(Back, true);
}

void MainMenuHandler::NextBusButton() {
    playButtonClick();
    // Stored through the returned reference before loop() and RimsShow() run, as both read the bus
    // in view again.
    busInView() = stepBus(busInView(), +1);
    loop();
    RimsShow();
}

void MainMenuHandler::PreviousBusButton() {
    playButtonClick();
    busInView() = stepBus(busInView(), -1);
    loop();
    RimsShow();
}

void MainMenuHandler::CloseGarage() {
    playButtonClick();
    for (const auto& panel : GaragePanel) show(panel, false);
    show(WatchVideo, true);
    show(NextBus, false);
    show(PreviousBus, false);
    show(Back, false);
    show(NameButton, true);
    show(ShopButton, true);
    show(LikeButton, true);
    show(Bar, true);
    // The camera is not moved back here; switching the animation on hands the camera back to it.
    if (cameraAnimation) cameraAnimation->setEnabled(true);
}

}  // namespace game
