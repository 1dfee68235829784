/*
 * Lays out the on-screen driving controls under a canvas and connects them to one vehicle. Each
 * widget is created first, then stored in an OnScreenPad on the controls' root, and that pad is
 * handed to the vehicle's PlayerVehicleInput along with the vehicle itself. The pad's methods
 * answer from the widgets' current state and keep none of their own. The engine switch goes round
 * the pad and raises a flag on the vehicle's control directly.
 */
#include "scenes/gameplay/driving_controls.h"

#include "engine/ui/button.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/vehicle/player_vehicle_input.h"
#include "engine/vehicle/vehicle_controller.h"

namespace scenes {

using namespace engine;

bool OnScreenPad::held(Action a) const {
    // An action with no button here leaves the outer pointer null, and a button never set leaves
    // an empty Ref; both read as not held.
    const Ref<HoldButton>* button = a == Action::Throttle     ? &accelerator
                                    : a == Action::Brake      ? &brake
                                    : a == Action::SteerLeft  ? &steerLeft
                                    : a == Action::SteerRight ? &steerRight
                                                              : nullptr;
    return button && *button && (*button)->held();
}

std::optional<float> OnScreenPad::lever() const {
    // No value means there is no lever, which a caller can tell apart from a lever standing at 0.
    if (!gearLever) return std::nullopt;
    return gearLever->value();
}

void OnScreenPad::showLever(float value) {
    if (gearLever) gearLever->setValue(value);
}

std::optional<float> OnScreenPad::wheel() const {
    // buildDrivingControls leaves steeringWheel unset, so a pad built there reports no wheel.
    if (!steeringWheel) return std::nullopt;
    return steeringWheel->value();
}

namespace {
// Places an element by its centre in canvas pixels (1280x720, origin bottom left).
Object& element(Object& parent, const char* name, Vec2 centre, Vec2 size, Color color, const char* icon) {
    Object& o = parent.createChild(name);
    o.add<Rect>().size = size;
    o.setPosition({centre.x, centre.y, 0.f});
    auto& image = o.add<Image>();
    image.color = color;
    image.sprite = makeSprite(icon);
    return o;
}
}  // namespace

DrivingControls buildDrivingControls(Object& canvas, VehicleController& vehicle) {
    DrivingControls out;
    Object& root = canvas.createChild("DrivingControls");
    out.root = &root;
    const Color pad = Color::rgb(40, 40, 48);
    out.steerLeft = &element(root, "SteerLeft", {100.f, 100.f}, {140.f, 140.f}, pad, "arrow_left").add<HoldButton>();
    out.steerRight = &element(root, "SteerRight", {260.f, 100.f}, {140.f, 140.f}, pad, "arrow_right").add<HoldButton>();
    out.brake = &element(root, "Brake", {1030.f, 110.f}, {120.f, 170.f}, pad, "pedal_brake").add<HoldButton>();
    out.accelerator = &element(root, "Accelerator", {1180.f, 130.f}, {110.f, 220.f}, pad, "pedal_accelerator").add<HoldButton>();
    Object& engine = element(root, "EngineSwitch", {1190.f, 330.f}, {100.f, 100.f}, pad, "engine");
    out.engineSwitch = &engine.add<Button>();
    // The listener keeps a Ref, not the reference passed in, so a press after the vehicle is gone
    // does nothing.
    Ref<VehicleController> target = vehicle;
    out.engineSwitch->addListener([target] {
        if (target) target->control.toggleEngine = true;
    });
    Object& lever = element(root, "GearLever", {1060.f, 340.f}, {60.f, 180.f}, pad, "gear_lever");
    out.gearLever = &lever.add<Scrollbar>();
    out.gearLever->vertical = true;
    // Starts the lever where the vehicle's control already stands, so the two agree from the first
    // read.
    out.gearLever->setValue(vehicle.control.gearLever);

    auto& screen = root.add<OnScreenPad>();
    screen.steerLeft = *out.steerLeft;
    screen.steerRight = *out.steerRight;
    screen.accelerator = *out.accelerator;
    screen.brake = *out.brake;
    screen.gearLever = *out.gearLever;

    // An input already on the vehicle is reused and pointed at the new pad, so building again does
    // not add a second one.
    auto* input = vehicle.get<PlayerVehicleInput>();
    if (!input) input = &vehicle.object().add<PlayerVehicleInput>();
    input->vehicle = vehicle;
    input->pad = screen;
    out.input = input;
    return out;
}

}  // namespace scenes
