/*
 * Builds the whole driving scene: both maps, every bus, the cameras, the HUD, the fuel stations
 * and the levels of both modes. SceneParts carries the shared handles from step to step, which
 * fixes the order: buses come before cameras, cameras before the HUD, and the HUD before the
 * stations and levels that copy its gauges and texts. Levels, terminals, buses, traffic and
 * trackers are left inactive, and GamePlayHandler receives them through its fields. The chosen
 * mode, level and bus are read once at the start.
 */
#include "scenes/gameplay/gameplay_scene.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/wired.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/render/model.h"
#include "engine/render/model_instance.h"
#include "engine/tween/model_animator.h"
#include "engine/tween/stand_in.h"
#include "engine/tween/wheel_spin.h"
#include "engine/vehicle/vehicle_cameras.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_lights.h"
#include "engine/vehicle/vehicle_sensors.h"
#include "game/core/game_manager.h"
#include "game/level/backcheck.h"
#include "game/level/backcheck1.h"
#include "game/level/bus_stats_handler.h"
#include "game/level/city_level1.h"
#include "game/level/boarding_step.h"
#include "game/level/crowd_walk.h"
#include "game/level/frontcheck.h"
#include "game/level/gameplay_handler.h"
#include "game/level/patrol_bar.h"
#include "game/level/patrol_full.h"
#include "game/level/respawn_location.h"
#include "game/level/terminal_waypoint.h"
#include "scenes/destination_display.h"
#include "game/level_ui/bay_guide.h"
#include "game/level_ui/markers.h"
#include "game/sound/bus_sounds.h"
#include "scenes/bus_models.h"
#include "scenes/gameplay/bay_marks.h"
#include "scenes/gameplay/cab.h"
#include "scenes/gameplay/hud.h"
#include "scenes/gameplay/level_layout.h"
#include "scenes/gameplay/maps.h"
#include "scenes/gameplay/props.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::World;

struct Choices {
    int mode = 0;
    int level = 0;
    int bus = 0;
};

// Turns the saved choices into values that can be used as indexes without another check: a mode
// other than 1 becomes 0, and level and bus are clamped, so a level of -1 becomes 0. Without a
// GameManager the result is mode 0, level 0, bus 0.
Choices readChoices() {
    Choices c;
    if (game::GameManager* d = game::GameManager::instance.get()) {
        c.mode = d->GameMode == 1 ? 1 : 0;
        c.level = std::clamp(d->CityLevels, 0, kLevelsPerMode - 1);
        c.bus = std::clamp(d->BusSelected, 0, kBusModels - 1);
    }
    return c;
}

// The bus's nose and tail sensors, when the vehicle module did not add them.
void ensureSensors(Object& bus, float length, float width) {
    engine::VehicleSensors s = engine::addVehicleSensors(bus, length, width);
    if (s.front && s.back) return;
    // The fallback boxes are 0.8 m deep and centred half a metre inside each end. On a 12 m bus
    // the front one sits at z 5.5 and covers 5.1 to 5.9, so it stays within the hull. The layer
    // takes the bare name, "Front" or "Back", while the object's name has "Sensor" added.
    for (auto [name, z] : {std::pair{"Front", length / 2 - 0.5f}, std::pair{"Back", -length / 2 + 0.5f}}) {
        Object& o = bus.createChild(std::string(name) + "Sensor");
        o.setLayer(name);
        o.setLocalPosition({0.f, 0.f, z});
        o.add<engine::Collider>(engine::Collider::box({width * 0.6f, 0.8f}, true));
    }
}

// One bus as later steps need it. The vehicle and route pointers refer to components on the
// model's root object, so they last only as long as that object does.
struct BusRig {
    BusModel model;
    engine::VehicleController* vehicle = nullptr;
    game::CityLevel1* route = nullptr;
};

BusRig makeBus(World& world, int n) {
    BusRig rig;
    rig.model = buildBusModel(world, n);
    Object& bus = *rig.model.root;
    bus.setName("Bus" + std::to_string(n));
    const engine::VehicleSettings handling = busVehicleSettings(n);
    engine::BodyDef def;
    def.mass = handling.mass;
    def.bullet = true;
    bus.add<engine::Body>(def);
    bus.add<engine::Collider>(engine::Collider::box({rig.model.width, rig.model.length}));
    rig.vehicle = &bus.add<engine::VehicleController>();
    rig.vehicle->settings = handling;
    rig.vehicle->chassis = rig.model.chassis;
    wireBusLamps(bus.add<engine::VehicleLights>(), rig.model);
    // The bar is looked up at the moment of the crash, because PatrolBar is added only after the
    // buses and the HUD exist. A crash with no bar present costs nothing.
    rig.vehicle->onCrash = [] {
        if (game::PatrolBar::instance) game::PatrolBar::instance->ReduceHappiness();
    };
    ensureSensors(bus, rig.model.length, rig.model.width);
    // Kept in the rig because its fields are filled later: Help once the HUD is built, and the
    // stops by cityLevel.
    rig.route = &bus.add<game::CityLevel1>();
    bus.add<game::RespawnLocation>();
    bus.add<game::BusSounds>();
    return rig;
}

// A bay with its two zones: the nose in the front zone arms the back zone.
template <class Back>
Back& bayZones(World& world, Object& parent, const Site& bay) {
    Site front = bay;
    // Both zones are 3 m deep and centred 2 m in from the bay's ends. In a 16 m bay the front one
    // is centred at 6 and covers 4.5 to 7.5, half a metre short of the edge; 0.2 m is left free on
    // each side.
    front.center = bay.local(0.f, bay.size.y / 2 - 2.f);
    front.size = {bay.size.x - 0.4f, 3.f};
    Site back = bay;
    back.center = bay.local(0.f, -bay.size.y / 2 + 2.f);
    back.size = front.size;
    Object& frontZone = props::volume(world, &parent, "FrontZone", front);
    Object& backZone = props::volume(world, &parent, "BackZone", back);
    frontZone.add<game::Frontcheck>().back = backZone;
    // The caller picks the component for the back zone, Backcheck at a terminal and Backcheck1 at
    // a highway stop, and gets it back to fill in its fields.
    Back& b = backZone.add<Back>();
    backZone.setActive(false);
    return b;
}

// One of the six looks, posed by its own animator.
engine::ModelAnimator& figure(World& world, Object& p, int k) {
    // Collects the joints while the model is being built, then hands them to the animator with the
    // model's data. Numbers past five start the looks again, so figure 7 wears look 1.
    std::vector<Object*> joints;
    const std::string look = "person_" + std::to_string(k % 6);
    props::model(world, &p, look, "Figure", nullptr, &joints);
    auto& anim = p.add<engine::ModelAnimator>();
    anim.model = engine::requireModel("models/" + look + ".glb");
    for (Object* j : joints) anim.nodes.emplace_back(*j);
    props::drawnWithin(p, 90.f);
    props::detail(p);
    return anim;
}

void passenger(World& world, Object& crowd, Vec2 at, float yaw, int k) {
    Object& p = crowd.createChild("Passenger" + std::to_string(k));
    p.setPosition({at.x, 0.f, at.y});
    p.setEulerAngles({0.f, yaw, 0.f});
    // Each walks its own step so the crowd does not march.
    auto& walk = figure(world, p, k);
    // The offset grows by 0.13 per passenger, from 0 for the first to 0.91 for the eighth.
    walk.play("Walk", true, 0.13f * static_cast<float>(k));
    p.add<game::BoardingStep>().Animator = walk;
    engine::BodyDef def;
    // Physics may move a passenger but not turn it, so it keeps the yaw set above.
    def.fixedRotation = true;
    p.add<engine::Body>(def);
    p.add<engine::Collider>(engine::Collider::circle(0.3f, true));
    p.add<game::CrowdWalk>();
}

// A traffic car's look: hatchback, saloon or van in turn, in the paint
// drawn for it, wheels turning as it rolls.
void dressTrafficCar(Object& car, int index, const engine::MaterialRef& paint) {
    constexpr float kWheelRadius[] = {0.31f, 0.32f, 0.34f};
    // The same number picks the body model and the wheel radius, so a new car model needs its own
    // entry in the table. Car 4 gets kind 1 and a radius of 0.32 m.
    const int kind = index % 3;
    Object& body = props::model(car.world(), &car, "car_" + std::to_string(kind), "Body", paint);
    auto& spin = car.add<engine::WheelSpin>();
    spin.radius = kWheelRadius[kind];
    // Wheels are found by name: only direct children of the body whose name begins with "Wheel"
    // are made to spin.
    for (Object* c : body.children())
        if (c->name().rfind("Wheel", 0) == 0) {
            spin.wheels.emplace_back(*c);
            props::drawnWithin(*c, 70.f);  // from further off the body hides how they turn
            // Under the body, the wheels' shadow is the body's.
            for (auto* mr : c->getAllInChildren<engine::MeshRenderer>(true)) mr->castsShadow = false;
        }
    // A few car lengths off (nearer in the mirrors, always on the map) the collapsed copies.
    engine::coarseBeyond(body, 30.f);
}

// The handles the level builders share. buildGamePlayScene fills it step by step, so hud holds
// only defaults and chase is null until their steps have run.
struct SceneParts {
    World* world = nullptr;
    Hud hud;
    engine::Camera* chase = nullptr;
    std::vector<engine::Ref<engine::Camera>> driverViews;
    std::vector<BusRig> buses;
    int bus = 0;
};

// A highway level: the roadside stop with its boarding cut-scene.
Object& highwayLevel(SceneParts& s, const Site& bay, int index) {
    World& world = *s.world;
    Object& group = world.create("HighwayLevel" + std::to_string(index));
    bayMarks(world, &group, bay, Color::rgb(250, 210, 40));
    props::shelter(world, &group, bay, bay.size.x / 2 + 2.5f, -4.f);
    auto& stop = bayZones<game::Backcheck1>(world, group, bay);
    // The last value is true for the terminals' bays only; highway bays and city stops pass false.
    if (s.hud.bayGuide) s.hud.bayGuide->Bays.push_back({{bay.center, bay.along(), bay.size}, group, stop, false});

    const BusModel& model = s.buses[static_cast<size_t>(s.bus)].model;
    // The door is taken as 1.6 m behind the nose of the chosen bus, so z 4.4 on a 12 m bus. The
    // crowd, the door volume and the cut-scene camera are all placed from this one value, on the
    // footing that the bus stands centred in the bay.
    const float doorZ = model.length / 2 - 1.6f;
    Object& pose = props::placed(world, &group, "BoardingPosition", bay);
    Object& crowd = group.createChild("Crowd");
    // Until the doors open, people idle on the spots the crowd will walk
    // from, so the stop is not empty as the bus comes in.
    Object& waiting = group.createChild("WaitingCrowd");
    waiting.add<engine::StandIn>().replacedBy = crowd;
    for (int k = 0; k < 8; ++k) {
        // The queue starts 1 m outside the bay's edge and grows outwards by 0.9 m a person, so the
        // eighth stands 7.3 m out. Odd and even places are shifted 0.35 m to either side of the
        // door's line.
        const Vec2 at = bay.local(bay.size.x / 2 + 1.f + 0.9f * static_cast<float>(k), doorZ + (k % 2 ? 0.35f : -0.35f));
        // People stand on the bay's +x side, so turning 90 degrees back from its heading makes
        // them face the bus.
        passenger(world, crowd, at, bay.heading - 90.f, k);
        Object& w = waiting.createChild("Waiting" + std::to_string(k));
        w.setPosition({at.x, 0.f, at.y});
        // The idle figures are turned -25, 0 or 25 degrees from that facing in turn, so they do
        // not all look the same way.
        w.setEulerAngles({0.f, bay.heading - 90.f + (k % 3 - 1) * 25.f, 0.f});
        figure(world, w, k).play("Idle", true, 0.37f * static_cast<float>(k));
    }
    crowd.setActive(false);
    Site door = bay;
    // The volume begins just outside the bus's side: centred 0.45 m out and 0.8 m wide, it covers
    // 0.05 to 0.85 m from the body.
    door.center = bay.local(model.width / 2 + 0.45f, doorZ);
    door.size = {0.8f, 3.f};
    Object& finish = props::volume(world, &group, "CrowdCollider", door, "Finish");
    // The passengers were made before this volume, so they learn their goal here. DoorDepth
    // repeats the volume's width across the bay, and changing door.size carries over to it.
    for (Object* p : crowd.children())
        if (auto* step = p->get<game::BoardingStep>()) step->Door = finish, step->DoorDepth = door.size.x;
    finish.setActive(false);

    Object& marker = props::spinningMarker(world, &group, "HighwayMarker", bay.position(7.f), Color::rgb(40, 220, 90));
    Object& pickUp = props::placed(world, &group, "HighwayPickUpMarker", bay);
    pickUp.add<game::Markers>().IndicatorTemplate = s.hud.indicatorTemplate;

    Object& cam = world.create("CutSceneCamera", &group);
    // The camera stands 10 m to the side of the bay's centre line and 9 m ahead of the door,
    // looking back at the door on the bus's side.
    const Vec2 camAt = bay.local(10.f, doorZ + 9.f);
    const Vec2 look = bay.local(model.width / 2, doorZ);
    cam.setPosition({camAt.x, 3.5f, camAt.y});
    const Vec2 d = look - camAt;
    // The pitch comes from a 2 m drop, from the camera at 3.5 m to a point 1.5 m up at the door.
    // With a bus 2.5 m wide the ground distance is about 12.5 m, which gives roughly 9 degrees
    // downwards.
    cam.setEulerAngles({glm::degrees(std::atan2(2.f, glm::length(d))), glm::degrees(std::atan2(d.x, d.y)), 0.f});
    auto& cutcam = cam.add<engine::Camera>();
    cutcam.fieldOfView = 50.f;
    // Starts disabled, so turning the level on does not by itself bring up the cut-scene view.
    cutcam.setEnabled(false);

    stop.main = s.chase;
    stop.cutcam = cutcam;
    stop.Canvas = s.hud.main;
    stop.DriverViews = s.driverViews;
    stop.Position = pose;
    // The fields count buses from 1 and the vector from 0, so bus4's doors come from index 3. The
    // index is not checked: all the buses must be made before any highway level.
    const auto door0 = [&](int n, bool left) -> Object* {
        const BusModel& m = s.buses[static_cast<size_t>(n)].model;
        return left ? m.leftDoor : m.rightDoor;
    };
    stop.bus1leftdoor = door0(0, true);
    stop.bus1rightdoor = door0(0, false);
    stop.bus2leftdoor = door0(1, true);
    stop.bus2rightdoor = door0(1, false);
    stop.bus4leftdoor = door0(3, true);
    stop.bus4rightdoor = door0(3, false);
    stop.Crowd = crowd;
    stop.CrowdCollider = finish;
    stop.Highwaymarker = marker;
    stop.HighwayPickUpmarker = pickUp;
    stop.Help = s.hud.help;
    stop.MoneyText = s.hud.notice;
    group.setActive(false);
    return group;
}

// A city stop: the volume (with its marker) is the stop; shelter and paint stay.
Object& cityStop(SceneParts& s, Object& group, const Site& stop, bool first) {
    World& world = *s.world;
    Site bay = stop;
    // The paint has its own fixed size and sits half a metre to the side of the stop's centre,
    // while the volume below keeps the site's centre and size.
    bay.center = stop.local(0.5f, 0.f);
    bay.size = {3.8f, 16.f};
    bayMarks(world, &group, bay, Color::rgb(250, 210, 40));
    props::shelter(world, &group, stop, 4.2f);
    Object& v = props::volume(world, &group, stop.tag + "Volume", stop, stop.tag);
    props::spinningMarker(world, &v, "Marker", stop.position(7.f), first ? Color::rgb(40, 220, 90) : Color::rgb(40, 150, 250));
    props::box(world, &v, "Glow", {stop.size.x, 0.02f, stop.size.y}, {0.f, 0.05f, 0.f},
               props::material("StopGlow", Color::rgb(60, 200, 120, 110), true));
    v.add<game::Markers>().IndicatorTemplate = s.hud.indicatorTemplate;
    // Only the level's first stop starts active, and it alone has the green marker; the later ones
    // are blue and wait switched off.
    v.setActive(first);
    // Guided to the stop's own volume (what takes the bus), the painted bay's length.
    if (s.hud.bayGuide) s.hud.bayGuide->Bays.push_back({{stop.center, stop.along(), bay.size}, v, {}, false});
    return v;
}

using StopField = engine::Ref<Object> game::CityLevel1::*;
// Maps the field names used in the level plans to members of CityLevel1, so a plan can say which
// stop it describes. A stop added to CityLevel1 needs an entry here under exactly the name its
// plan uses.
const std::map<std::string, StopField, std::less<>>& stopFields() {
    using C = game::CityLevel1;
    // Built on the first call and shared by later ones. The transparent comparison lets other
    // string types be looked up without making a std::string.
    static const std::map<std::string, StopField, std::less<>> fields{
        {"Level1Drop", &C::Level1Drop},       {"Level2Drop1", &C::Level2Drop1},     {"Level2Drop2", &C::Level2Drop2},
        {"Level3Drop1", &C::Level3Drop1},     {"Level3PickUp2", &C::Level3PickUp2}, {"Level3Drop2", &C::Level3Drop2},
        {"Level4Drop1", &C::Level4Drop1},     {"Level4Drop2", &C::Level4Drop2},     {"Level4Drop3", &C::Level4Drop3},
        {"Level5PickUp2", &C::Level5PickUp2}, {"Level5PickUp3", &C::Level5PickUp3}, {"Level5PickUp4", &C::Level5PickUp4},
        {"Level5Drop1", &C::Level5Drop1},     {"Level5Drop2", &C::Level5Drop2},     {"Level5Drop3", &C::Level5Drop3},
        {"Level5Drop4", &C::Level5Drop4},     {"Level5Drop5", &C::Level5Drop5},
    };
    return fields;
}

Object& cityLevel(SceneParts& s, const LevelPlan& plan, int index) {
    Object& group = s.world->create("CityLevel" + std::to_string(index));
    for (size_t k = 0; k < plan.stops.size(); ++k) {
        const Site& stop = plan.stops[k];
        Object& v = cityStop(s, group, stop, k == 0);
        // A name that is not in the table is passed over: the stop is still built, but no bus's
        // route refers to it.
        if (auto it = stopFields().find(stop.field); it != stopFields().end()) {
            // Each bus has its own route component, so the stop is written to all of them and not
            // just to the chosen bus.
            for (BusRig& rig : s.buses) rig.route->*(it->second) = v;
        }
    }
    group.setActive(false);
    return group;
}

// The mode's end point: the terminal hall with its bay; the marker is the
// object shown with it.
game::Modes terminalAndStart(SceneParts& s, const MapLayout& map) {
    World& world = *s.world;
    game::Modes mode;
    Object& start = props::placed(world, nullptr, map.name + "Start", map.start);
    mode.StartPos = start;
    Object& terminal = world.create(map.name + "Terminal");
    bayMarks(world, &terminal, map.terminal, Color::rgb(250, 250, 250));
    props::terminalHall(world, &terminal, map.terminal);
    bayZones<game::Backcheck>(world, terminal, map.terminal).Help = s.hud.help;
    if (s.hud.bayGuide) {
        s.hud.bayGuide->Bays.push_back({{map.terminal.center, map.terminal.along(), map.terminal.size}, terminal, {}, true});
    }
    Object& marker = props::spinningMarker(world, &terminal, "TerminalMarker", map.terminal.position(8.f),
                                           Color::rgb(250, 190, 30), 2.f);
    // The marker is a child of the terminal but is switched off on its own, so showing the
    // terminal does not show it. That is why the mode carries it separately, in Collider.
    marker.setActive(false);
    // The way to the terminal shows once the objectives are done; before that
    // it would compete with the next stop's indicator.
    Object& waypoint = props::placed(world, &terminal, "TerminalWaypoint", map.terminal);
    auto& markers = waypoint.add<game::Markers>();
    markers.IndicatorTemplate = s.hud.indicatorTemplate;
    markers.setEnabled(false);
    waypoint.add<game::TerminalWaypoint>().Help = s.hud.help;
    terminal.setActive(false);
    mode.LastPos = terminal;
    mode.Collider = marker;
    return mode;
}

void stations(SceneParts& s, const MapLayout& map) {
    World& world = *s.world;
    for (const Site& st : map.stations) {
        // Stations have no parent and are not switched off here, so those of both maps are present
        // whatever the mode.
        Object& v = props::volume(world, nullptr, map.name + "FuelStation", st, "Patrol");
        // The first child is the station's marker.
        Object& marker = props::spinningMarker(world, &v, "FuelMarker", st.position(7.5f), Color::rgb(230, 40, 40));
        auto& pump = v.add<game::PatrolFull>();
        pump.Marker = marker;
        engine::checkWired(v.name(), {{"PatrolFull.Marker", bool(pump.Marker)}});
        pump.PatrolSlider = s.hud.fuelGauge;
        pump.MoneyText = s.hud.notice;
        // The outline and the building are added after the marker, which has to remain the
        // volume's first child.
        props::outline(world, &v, st, Color::rgb(230, 40, 40));
        props::fuelStation(world, &v, st);
    }
}

}  // namespace

// Builds both modes with all their levels whatever was chosen. The choice decides the text on the
// displays, which bus gets the cameras, cab and HUD, and which map's traffic is enabled.
void buildGamePlayScene(World& world) {
    const Choices choice = readChoices();
    const LevelLayout& layout = currentLevelLayout();

    // First, so its level setup runs before every other start-up.
    Object& handlerObject = world.create("GamePlayHandler");
    auto& handler = handlerObject.add<game::GamePlayHandler>();

    buildHighwayScenery(world, layout.highway);
    buildCityScenery(world, layout.city);

    SceneParts s;
    s.world = &world;
    s.bus = choice.bus;
    // All the models are built, not only the chosen one, because the handler takes the full list
    // and the highway stops refer to the doors of several buses.
    for (int n = 0; n < kBusModels; ++n) {
        s.buses.push_back(makeBus(world, n));
        showRoute(s.buses.back().model, routeText(choice.mode, choice.level));
    }
    // A reference into the vector, good only while no more buses are pushed.
    BusRig& chosen = s.buses[static_cast<size_t>(choice.bus)];

    // The buses keep this rotation in City mode: the city start's heading.
    for (BusRig& rig : s.buses) {
        rig.model.root->setPosition(layout.city.start.position());
        rig.model.root->setEulerAngles({0.f, layout.city.start.heading, 0.f});
    }

    const engine::VehicleCameras cams = engine::addVehicleCameras(world, *chosen.model.root);
    // The cab needs the ChaseCamera component on the chase view's object; without that view or
    // component the bus simply gets no cab.
    if (auto* chase = cams.chase ? cams.chase->object().get<engine::ChaseCamera>() : nullptr) {
        addCab(world, *chosen.model.root, *chase, *chosen.vehicle);
    }
    // The small views draw less: mirrors see no far details, the map no details at all.
    for (engine::Camera* c : {cams.mirrorLeft, cams.mirrorRight}) {
        if (!c) continue;
        c->farClip = 300.f;
        c->detailDistance = 35.f;
        c->coarseBeyond = 20.f;  // the verges beside and cars a few lengths back drawn coarse
        c->smallestPixels = 0.5f;
    }
    if (cams.mini) {
        // Drawing the default layer only leaves out whatever went through props::detail, such as
        // the cab and the people.
        cams.mini->cullingMask = engine::render_layers::Default;
        cams.mini->farClip = 120.f;
        // Zero puts every distance past the limit, so the map shows the coarse copies however near
        // they are.
        cams.mini->coarseBeyond = 0.f;
        // From above, door leaves, displays and lamps are slivers under a pixel.
        cams.mini->smallestPixels = 0.5f;
    }
    // Set before any highway level is built, since each one copies this camera and the driver
    // views into its boarding stop.
    s.chase = cams.chase;
    for (engine::Camera* c : {cams.mirrorLeft, cams.mirrorRight, cams.mini}) {
        if (c) s.driverViews.push_back(*c);
    }
    // The HUD takes the cameras as inputs, so it can be built only now. The mini map's camera may
    // be null, while absent mirrors are left out of the list.
    HudInputs inputs;
    inputs.vehicle = chosen.vehicle;
    inputs.miniMapCamera = cams.mini;
    for (engine::Camera* c : {cams.mirrorLeft, cams.mirrorRight}) {
        if (c) inputs.mirrorCameras.push_back(c);
    }
    s.hud = buildHud(world, inputs);
    // The buses were made before the HUD existed, so their routes get the help text here.
    for (BusRig& rig : s.buses) rig.route->Help = s.hud.help;

    // Trackers shown with the bus in play.
    auto& bar = s.hud.fuelPanel->add<game::PatrolBar>();
    bar.PatrolSlider = s.hud.fuelGauge;
    bar.HappinessSlider = s.hud.happinessGauge;
    s.hud.fuelPanel->setActive(false);
    Object& stats = world.create("BusStatsHandler");
    stats.add<game::BusStatsHandler>().Happiness = s.hud.happinessGauge;
    stats.setActive(false);

    // Respawn checkpoints of both maps, the first of each at its start.
    Object& respawns = world.create("RespawnPositions");
    for (const MapLayout* map : {&layout.highway, &layout.city}) {
        for (const Site& cp : map->checkpoints) {
            Object& v = props::volume(world, &respawns, map->name + "Checkpoint", cp, "Respawn");
            for (float x : {-cp.size.x / 2, cp.size.x / 2}) {
                // A flag stands at each side edge of the checkpoint. The box is 2.5 m high and
                // centred at 1.25 m, which puts its foot on the ground.
                props::box(world, &v, "Flag", {0.3f, 2.5f, 0.3f}, {x, 1.25f, 0.f},
                           props::material("CheckpointFlag", Color::rgb(250, 130, 30)));
            }
        }
    }
    respawns.setActive(false);

    // Traffic on the map in play only.
    Object& traffic = world.create("ItsSpawner");
    for (int m = 0; m < 2; ++m) {
        const MapLayout& map = layout.map(m);
        Object& o = traffic.createChild(map.name + "Traffic");
        auto& spawner = o.add<engine::TrafficSpawner>();
        spawner.network = map.lanes;
        // Both maps are set up with the chosen level's car count, though only one of the two
        // spawners is left enabled.
        spawner.settings.carCount = map.levels[static_cast<size_t>(choice.level)].trafficCars;
        spawner.playerLength = chosen.model.length;
        spawner.playerWidth = chosen.model.width;
        spawner.dress = dressTrafficCar;
        // The parent is switched off below as well, so turning the parent on later starts only the
        // spawner of the mode in play.
        o.setActive(m == choice.mode);
    }
    traffic.setActive(false);

    stations(s, layout.highway);
    stations(s, layout.city);

    game::Modes highway = terminalAndStart(s, layout.highway);
    // Levels are pushed in layout order, so a level's place in GameLevels is its number. The
    // finished mode is copied into the handler further down, and a level pushed after that would
    // not reach it.
    for (int i = 0; i < kLevelsPerMode; ++i) {
        highway.GameLevels.push_back({highwayLevel(s, layout.highway.levels[static_cast<size_t>(i)].boardingBay, i)});
    }
    game::Modes city = terminalAndStart(s, layout.city);
    for (int i = 0; i < kLevelsPerMode; ++i) city.GameLevels.push_back({cityLevel(s, layout.city.levels[static_cast<size_t>(i)], i)});

    // Level setup's fields.
    handler.GameModes = {highway, city};
    handler.GearToggle = s.hud.gearToggle;
    handler.Gears = s.hud.gears;
    if (cams.chase) handler.PlayerCam = cams.chase->object();
    if (cams.mini) handler.Minicam = cams.mini->object();
    // PatrolSlider here is the whole fuel panel, the object that carries PatrolBar, while
    // PatrolBar's own field of that name holds the gauge.
    handler.PatrolSlider = *s.hud.fuelPanel;
    handler.BusStatHandler = stats;
    handler.RespawnPositions = respawns;
    handler.ItsSpawner = traffic;
    // One list for each bus, indexed by its number below. The table has four entries, so a fifth
    // bus model would need another list here.
    std::vector<engine::Ref<Object>>* rims[] = {&handler.Rims0, &handler.Rims1, &handler.Rims2, &handler.Rims3};
    for (int n = 0; n < kBusModels; ++n) {
        BusRig& rig = s.buses[static_cast<size_t>(n)];
        handler.Buses.push_back(*rig.model.root);
        for (Object* h : rig.model.rimHolders) rims[n]->push_back(*h);
        handler.busM.push_back(rig.model.body);
        handler.colors.push_back(busOwnColor(n));
        // Switched off only after its wiring is done, the chosen bus included.
        rig.model.root->setActive(false);
    }
    // With four buses their own colours fill places 0 to 3 and these three paints follow at 4 to
    // 6; pushing them earlier would shift the numbers.
    for (int p = 1; p <= 3; ++p) handler.colors.push_back(paintColor(0, p));
    // Either Ref is empty when its camera was not made, hence the test before switching it off.
    for (Object* o : {handler.PlayerCam.get(), handler.Minicam.get()}) {
        if (o) o->setActive(false);
    }
}

}  // namespace scenes
