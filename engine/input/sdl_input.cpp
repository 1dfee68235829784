/*
 * Turns SDL game-controller events into held actions and analog axes. Buttons go through the
 * router, which applies the bindings or a waiting catcher, while sticks and triggers write
 * straight to its Input. Events belong between beginPoll and endPoll, because beginPoll clears the
 * edges that setHeld records. The open controllers sit in one map shared by every router until
 * they are unplugged or closeControllers runs.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>
#include "engine/core/sdl_library.h"

#include <map>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_routing.h"

namespace engine {
namespace {

std::map<SDL_JoystickID, SDL_GameController*>& controllers() {
    static std::map<SDL_JoystickID, SDL_GameController*> open;
    return open;
}

// SDL's range is -32768 to 32767, so full left comes out slightly below -1; Input::axis clamps it.
float normAxis(Sint16 v) { return v / 32767.f; }

}  // namespace

void feedSdlInput(InputRouter& router, const SDL_Event& e) {
    Input& in = router.state();
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = sdl().SDL_GameControllerOpen(e.cdevice.which)) {
                // The added event carries a device index but the removed event an instance id, so
                // the map is keyed by the id.
                controllers()[sdl().SDL_JoystickInstanceID(sdl().SDL_GameControllerGetJoystick(c))] = c;
                log::info(std::string("game controller connected: ") + (sdl().SDL_GameControllerName(c) ? sdl().SDL_GameControllerName(c) : "?"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers().find(e.cdevice.which); it != controllers().end()) {
                sdl().SDL_GameControllerClose(it->second);
                controllers().erase(it);
                // Nothing stays held on a pad that left.
                for (int a = 0; a < static_cast<int>(Action::Count); ++a)
                    in.setHeld(static_cast<Action>(a), InputSource::Gamepad, false);
                for (int a = 0; a < static_cast<int>(Axis::Count); ++a) in.setAnalog(static_cast<Axis>(a), 0.f);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            router.routePadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = normAxis(e.caxis.value);
            constexpr float kDead = 0.2f;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    // Inside the dead zone a resting stick reads as exactly 0; beyond it the value
                    // is passed on unscaled, so steering starts at about 0.2.
                    in.setAnalog(Axis::Steer, std::abs(v) < kDead ? 0.f : v);
                    in.setHeld(Action::Left, InputSource::Gamepad, v < -0.6f);
                    // The stick also moves the menu highlight: a value of 19661 (just over 0.6)
                    // holds Right, 19660 does not. Further motion past the threshold gives no new
                    // press until the stick has come back.
                    in.setHeld(Action::Right, InputSource::Gamepad, v > 0.6f);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downwards
                    in.setHeld(Action::Up, InputSource::Gamepad, v < -0.6f);
                    in.setHeld(Action::Down, InputSource::Gamepad, v > 0.6f);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: in.setAnalog(Axis::Throttle, v < 0.05f ? 0.f : v); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: in.setAnalog(Axis::Brake, v < 0.05f ? 0.f : v); break;
                default: break;
            }
            break;
        }
        default: break;
    }
}

void closeControllers() {
    for (auto& [id, c] : controllers()) sdl().SDL_GameControllerClose(c);
    // The pointers are dead once closed, so the map is emptied with them.
    controllers().clear();
}

}  // namespace engine
