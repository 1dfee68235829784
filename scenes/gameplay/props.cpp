/*
 * Makes the pieces the maps are furnished with, from plain boxes and loaded models up to whole
 * buildings and the terminal hall. Larger pieces turn a `Site` into an object standing at its
 * centre and facing its heading, then hang parts on it in that local frame, so the parts turn with
 * the site. Materials come from one cache shared by name across all pieces. Layer and draw
 * distance are set on renderers that already exist, so those helpers must run after the parts are
 * attached. Variety is computed from position and size instead of random numbers, which keeps a
 * map the same on every run.
 */
#include "scenes/gameplay/props.h"

#include <cmath>
#include <map>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/model.h"
#include "engine/render/model_instance.h"
#include "engine/vehicle/view_occluder.h"
#include "game/level/destination.h"

namespace scenes::props {

using engine::Color;
using engine::Object;
using engine::Primitive;
using engine::Vec2;
using engine::Vec3;

// The first call for a name fixes its colour and `unlit`; later calls get that same material and
// their other arguments are ignored. Where the colour varies, the name must vary with it, as in
// `outline` and `building`.
engine::MaterialRef material(const std::string& name, Color color, bool unlit) {
    static std::map<std::string, engine::MaterialRef> cache;
    // Looking up a new name inserts an empty reference, and `m` refers to that entry, so the
    // assignment below fills the cache itself.
    auto& m = cache[name];
    if (!m) {
        m = engine::makeMaterial(name, color);
        m->unlit = unlit;
    }
    return m;
}

// Parts attached after this call keep their old layer.
void detail(Object& o) {
    for (auto* mr : o.getAllInChildren<engine::MeshRenderer>(true)) mr->layer = engine::render_layers::Detail;
}

// A second call over the same renderers replaces the distance, so an inner part that needs a
// shorter one must be set last.
void drawnWithin(Object& o, float metres) {
    for (auto* mr : o.getAllInChildren<engine::MeshRenderer>(true)) mr->drawDistance = metres;
}

// The texture is set on the shared material, so it also shows on whatever else uses this name.
// Keep one texture to a name.
engine::MaterialRef textured(const std::string& name, Color color, engine::SurfaceTexture texture) {
    engine::MaterialRef m = material(name, color);
    m->texture = texture;
    return m;
}

// The size goes to the renderer and not into the object's scale, so children keep their own sizes
// in metres. With no parent, the object is created directly in the world.
Object& part(engine::World& world, Object* parent, const std::string& name, Primitive mesh, Vec3 size, Vec3 at,
             const engine::MaterialRef& mat) {
    Object& o = parent ? parent->createChild(name) : world.create(name);
    o.setLocalPosition(at);
    auto& mr = o.add<engine::MeshRenderer>();
    mr.mesh = mesh;
    mr.size = size;
    mr.material = mat;
    return o;
}

// `at` is the middle of the box, not its foot: a 6 m pillar on the ground needs y = 3.
Object& box(engine::World& world, Object* parent, const std::string& name, Vec3 size, Vec3 at,
            const engine::MaterialRef& mat) {
    return part(world, parent, name, Primitive::Box, size, at, mat);
}

// Loads the model by file name without folder or extension and chooses a material for each slot
// the model asks about. `nodes` is handed on as it is.
Object& model(engine::World& world, Object* parent, const std::string& file, const std::string& name,
              const engine::MaterialRef& paint, std::vector<Object*>* nodes) {
    const auto m = engine::requireModel("models/" + file + ".glb");
    return engine::instantiateModel(world, *m, parent, name, [&](const engine::ModelMaterial* mat) -> engine::MaterialRef {
        if (!mat) return nullptr;
        // A caller's paint replaces the slot named "Paint" alone; without one, that slot goes
        // through the cache like the rest.
        if (paint && mat->name == "Paint") return paint;
        const bool glows = mat->emissive.r + mat->emissive.g + mat->emissive.b > 0.f;
        // The model's own material name is the cache key, so models that use the same name share
        // one material, with the colour of the first loaded. Any emission at all makes it unlit.
        engine::MaterialRef shade = material(mat->name, mat->color, glows);
        shade->smooth = true;
        return shade;
    }, nodes);
}

Object& streetLamp(engine::World& world, Object* parent, Vec3 at, Vec2 reach) {
    Object& o = model(world, parent, "street_lamp", "StreetLamp");
    o.setPosition(at);
    // The model's arm reaches along -x.
    o.setEulerAngles({0.f, glm::degrees(std::atan2(-reach.y, -reach.x)), 0.f});
    drawnWithin(o, 200.f);
    return o;
}

// Sites are in world coordinates, hence the world position even under a parent. Children then use
// x for across and z for along the heading.
Object& placed(engine::World& world, Object* parent, const std::string& name, const Site& s, float y) {
    Object& o = parent ? parent->createChild(name) : world.create(name);
    o.setPosition(s.position(y));
    o.setEulerAngles({0.f, s.heading, 0.f});
    return o;
}

// Has no renderer, so nothing is drawn. The collider takes the site's width and length and gets
// its direction from the object.
Object& volume(engine::World& world, Object* parent, const std::string& name, const Site& s, const std::string& tag) {
    Object& o = placed(world, parent, name, s);
    o.setTag(tag);
    o.add<engine::Collider>(engine::Collider::box(s.size, true));
    return o;
}

void outline(engine::World& world, Object* parent, const Site& s, Color color, float line) {
    Object& o = placed(world, parent, "Outline", s, 0.03f);
    // All three channels go into the name, because the cache would otherwise return the first
    // outline's colour for every later one.
    const auto mat = material("Paint" + std::to_string(color.r) + std::to_string(color.g) + std::to_string(color.b), color);
    const float w = s.size.x, l = s.size.y;
    box(world, &o, "Left", {line, 0.02f, l}, {-w / 2, 0.f, 0.f}, mat);
    box(world, &o, "Right", {line, 0.02f, l}, {w / 2, 0.f, 0.f}, mat);
    // The strips are centred on the site's edges, so the ends are one line longer to fill the
    // corners: a 4 m bay with a 0.2 m line has sides reaching out to 2.1 m and ends 4.2 m wide.
    box(world, &o, "Front", {w + line, 0.02f, line}, {0.f, 0.f, l / 2}, mat);
    box(world, &o, "Back", {w + line, 0.02f, line}, {0.f, 0.f, -l / 2}, mat);
}

void pave(engine::World& world, Object* parent, const Site& s, const engine::MaterialRef& mat, float y) {
    Object& o = placed(world, parent, "Paving", s, y);
    o.add<engine::MeshRenderer>();
    auto* mr = o.get<engine::MeshRenderer>();
    mr->mesh = Primitive::Box;
    mr->size = {s.size.x, 0.02f, s.size.y};
    mr->material = mat;
}

void shelter(engine::World& world, Object* parent, const Site& s, float across, float along) {
    Site at = s;
    // Shifts the centre within the site's frame and keeps the heading, so the same offsets suit a
    // stop facing any way.
    at.center = s.local(across, along);
    Object& o = placed(world, parent, "Shelter", at);
    model(world, &o, "shelter", "Model");
    model(world, &o, "stop_pole", "StopPole").setLocalPosition({-1.3f, 0.f, 3.2f});
    drawnWithin(o, 220.f);
    detail(o);
}

Object& spinningMarker(engine::World& world, Object* parent, const std::string& name, Vec3 at, Color color, float size) {
    Object& o = parent ? parent->createChild(name) : world.create(name);
    o.setPosition(at);
    o.add<game::Destination>();
    // The name is part of the material's name: markers with the same name share the first one's
    // colour.
    const auto mat = material("Marker" + name, color, true);
    part(world, &o, "Arrow", Primitive::Wedge, {size, size, size * 0.4f}, {0.f, 0.f, 0.f}, mat)
        .setLocalEulerAngles({0.f, 0.f, 180.f});
    // The arrow reaches size / 2 above its middle and the stem starts there: at size 2 the arrow
    // covers -1 to 1 and the stem 1 to 3.
    box(world, &o, "Stem", {size * 0.35f, size, size * 0.3f}, {0.f, size, 0.f}, mat);
    return o;
}

void fuelStation(engine::World& world, Object* parent, const Site& s) {
    Site at = s;
    // The local origin is the row of pumps, 2 m beyond the right edge of the station's volume; for
    // a volume 6 m wide that is 5 m from its centre.
    at.center = s.local(s.size.x / 2 + 2.f, 0.f);
    Object& o = placed(world, parent, "Pumps", at);
    const auto roof = material("Canopy", Color::rgb(230, 40, 40));
    const auto pillar = material("CanopyPillar", Color::rgb(235, 235, 235));
    const auto pump = material("Pump", Color::rgb(240, 200, 30));
    // Seen from the pumps, the volume lies on the -x side. The roof reaches 1.5 m past its far
    // edge and 2.5 m behind the pumps.
    box(world, &o, "Canopy", {s.size.x + 6.f, 0.5f, s.size.y}, {-s.size.x / 2 - 0.5f, 6.f, 0.f}, roof);
    for (float z : {-s.size.y / 2 + 1.f, s.size.y / 2 - 1.f}) box(world, &o, "Pillar", {0.4f, 6.f, 0.4f}, {0.f, 3.f, z}, pillar);
    // Pumps stand at fixed places whatever the station's length, so one shorter than about 13.2 m
    // would leave the outer two partly outside the canopy.
    for (float z : {-6.f, 0.f, 6.f}) {
        box(world, &o, "Pump", {0.8f, 1.8f, 1.2f}, {0.f, 0.9f, z}, pump);
        // The pump's face is at -0.4; centred at -0.42, the screen stands slightly proud of it, on
        // the side of the volume.
        box(world, &o, "Screen", {0.05f, 0.4f, 0.6f}, {-0.42f, 1.4f, z}, material("PumpScreen", Color::rgb(40, 200, 90), true));
    }
}

void building(engine::World& world, Object* parent, Vec2 center, Vec2 footprint, float height, Color color, bool facade,
              Vec2 front) {
    // The façade texture draws the windows (a window grid per storey, shop fronts below).
    const std::string name = "Building" + std::to_string(int(color.r * 255)) + std::to_string(int(color.g * 255));
    // Only red and green are in the name, so a new building colour must differ from the others in
    // one of them to get a material of its own.
    const auto mat = facade ? textured(name, color, engine::SurfaceTexture::Facade) : material(name, color);
    // A number of its own per building, so neighbours differ the same way every run.
    const int pick = static_cast<int>(std::abs(center.x * 7.31f + center.y * 3.17f + height * 13.f)) % 7;
    // Tall ones step back above the lower floors now and then.
    const bool tiered = facade && height > 22.f && pick % 2 == 0;
    // The lower part ends on a whole 3.5 m storey: a height of 30 gives 18.6, or 5.3 storeys,
    // rounded to 5 and so 17.5 m.
    const float base = tiered ? std::round(height * 0.62f / 3.5f) * 3.5f : height;
    // `center` serves here as a position within the parent and further down as a world position.
    // The two agree as long as the parent stands unturned at the world's origin.
    Object& o = box(world, parent, "Building", {footprint.x, base, footprint.y}, {center.x, base / 2, center.y}, mat);
    o.add<engine::Collider>(engine::Collider::box(footprint));
    const auto roofEdge = material("Parapet", Color::rgb(120, 118, 115));
    if (tiered) {
        const Vec2 top = footprint * 0.7f;
        // Counted from the middle of the lower box: with height 30 and base 17.5 the tower is 12.5
        // high and its centre 6.25 + 8.75 = 15 up, so it fills 17.5 to 30 m.
        box(world, &o, "Tower", {top.x, height - base, top.y}, {0.f, (height - base) / 2 + base / 2, 0.f}, mat);
    }
    if (!facade) {
        // A shed: a pitched roof along its length.
        part(world, &o, "Roof", Primitive::Wedge, {footprint.x, 2.5f, footprint.y / 2}, {0.f, base / 2 + 1.25f, footprint.y / 4},
             material("ShedRoof", Color::rgb(120, 50, 40)));
        // The other half of the roof, turned round to mirror the first. Both are 2.5 high and
        // centred 1.25 above the walls, so they rest on them.
        part(world, &o, "Roof", Primitive::Wedge, {footprint.x, 2.5f, footprint.y / 2}, {0.f, base / 2 + 1.25f, -footprint.y / 4},
             material("ShedRoof", Color::rgb(120, 50, 40)))
            .setLocalEulerAngles({0.f, 180.f, 0.f});
        // Sheds end here, without parapet, clutter or street front.
        return;
    }
    // A parapet round the roof, and some clutter on most roofs.
    const float top = tiered ? height : base;
    // The 0.7 must match the tower's, or the parapet and clutter would miss the roof they stand
    // on.
    const Vec2 roof = tiered ? footprint * 0.7f : footprint;
    Object& parapet = o.createChild("Parapet");
    // Half of the edges' 0.8 height above the roof, so that they stand on it.
    parapet.setPosition({center.x, top + 0.4f, center.y});
    for (float sx : {-1.f, 1.f}) {
        box(world, &parapet, "Edge", {0.3f, 0.8f, roof.y}, {sx * roof.x / 2, 0.f, 0.f}, roofEdge);
        box(world, &parapet, "Edge", {roof.x, 0.8f, 0.3f}, {0.f, 0.f, sx * roof.y / 2}, roofEdge);
    }
    if (pick != 3) {
        Object& clutter = model(world, &o, "rooftop", "Rooftop");
        clutter.setPosition({center.x + roof.x * 0.15f, top, center.y - roof.y * 0.1f});
        clutter.setEulerAngles({0.f, 90.f * static_cast<float>(pick % 4), 0.f});
        drawnWithin(clutter, 110.f);
    }
    // A zero `front` means no street side; it also has no direction to take a yaw from.
    if (front == Vec2{0.f, 0.f}) return;
    // The street side: the model kit faces +z, so turn it to face `front`.
    const float yaw = glm::degrees(std::atan2(front.x, front.y));
    // Expects a unit vector along x or z, as the city map passes. With a 20 by 14 footprint and
    // front (1, 0), the depth is 20 and the width 14, and the frontage stands 10 m from the
    // centre.
    const float depth = std::abs(front.x) > 0.5f ? footprint.x : footprint.y;
    const float width = std::abs(front.x) > 0.5f ? footprint.y : footprint.x;
    Object& street = o.createChild("Frontage");
    street.setPosition({center.x + front.x * depth / 2, 0.f, center.y + front.y * depth / 2});
    street.setEulerAngles({0.f, yaw, 0.f});
    // One of three places along the front. The sign further down uses the opposite sign: for pick
    // 2 and a width of 14 the door is at 3.5 and the sign at -2.8.
    model(world, &street, "entrance", "Entrance").setLocalPosition({(pick % 3 - 1) * width * 0.25f, 0.f, 0.f});
    for (float x : {-width * 0.38f, width * 0.38f}) {
        // Odd picks get a single awning, the one at negative x.
        if (pick % 2 == 1 && x > 0.f) continue;
        model(world, &street, "awning", "Awning").setLocalPosition({x, 0.f, 0.f});
    }
    // One colour for each pick from 0 to 6; the length must match the modulo that makes `pick`.
    static const Color signs[] = {Color::rgb(230, 60, 50), Color::rgb(40, 150, 220), Color::rgb(250, 190, 40),
                                  Color::rgb(60, 180, 100), Color::rgb(200, 80, 180), Color::rgb(245, 245, 240),
                                  Color::rgb(255, 120, 30)};
    const Color c = signs[pick];
    box(world, &street, "Sign", {std::min(width * 0.45f, 9.f), 0.9f, 0.15f}, {(1 - pick % 3) * width * 0.2f, 4.7f, 0.1f},
        material("ShopSign" + std::to_string(pick), c, true));
    detail(street);
    drawnWithin(street, 120.f);
}

void tree(engine::World& world, Object* parent, Vec2 at, float height) {
    // Three kinds, picked by where the tree stands so a map looks the same
    // every run; each model is about 5 m tall.
    const int kind = static_cast<int>(std::fmod(std::abs(at.x * 12.9898f + at.y * 78.233f), 3.f));
    constexpr float kModelHeight[] = {4.6f, 5.6f, 4.9f};
    Object& o = model(world, parent, "tree_" + std::to_string(kind), "Tree");
    o.setPosition({at.x, 0.f, at.y});
    o.setEulerAngles({0.f, std::fmod(at.x * 37.f + at.y * 11.f, 360.f), 0.f});
    // The table holds the models' real heights, so the result has the height asked for: 9.2 m with
    // kind 0 gives a scale of 2.
    o.setLocalScale(height / kModelHeight[kind]);
    // A crown or two of plain faces where its lumps are a few pixels.
    engine::coarseBeyond(o, 100.f);
    o.add<engine::Collider>(engine::Collider::circle(0.4f));
}

void terminalHall(engine::World& world, Object* parent, const Site& bay) {
    Site at = bay;
    // The hall's origin lies 14 m beyond the bay's right edge. The roof reaches 13 m back towards
    // the bay and so stops 1 m short of it.
    at.center = bay.local(bay.size.x / 2 + 14.f, 0.f);
    at.size = {22.f, 40.f};
    Object& o = placed(world, parent, "Hall", at);
    const auto wall = material("TerminalWall", Color::rgb(215, 205, 185));
    const auto roof = material("TerminalRoof", Color::rgb(60, 90, 130));
    const auto sign = material("TerminalSign", Color::rgb(250, 190, 30), true);
    // The walls alone are solid, so the collider must follow their 18 by 36 footprint; roof and
    // columns get none.
    box(world, &o, "Walls", {18.f, 7.f, 36.f}, {2.f, 3.5f, 0.f}, wall).add<engine::Collider>(engine::Collider::box({18.f, 36.f}));
    box(world, &o, "Roof", {24.f, 0.6f, 40.f}, {-1.f, 7.3f, 0.f}, roof);
    box(world, &o, "Sign", {0.2f, 1.6f, 14.f}, {-7.2f, 8.6f, 0.f}, sign);
    for (float z : {-18.f, -6.f, 6.f, 18.f}) box(world, &o, "Column", {0.5f, 7.f, 0.5f}, {-10.5f, 3.5f, z}, wall);
    // Beside the bay, it would crowd the chase camera's view on the last approach.
    auto& see = o.add<engine::ViewOccluder>();
    // This box encloses the hall from the ground to the sign's top at 8.6 + 0.8 = 9.4 m, over the
    // roof's 24 by 40 m. Change it together with those parts.
    see.centre = {-1.f, 4.7f, 0.f};
    see.size = {24.f, 9.4f, 40.f};
}

}  // namespace scenes::props
