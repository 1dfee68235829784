#pragma once
// The level's building blocks: painted ground marks, shelters, pumps,
// buildings, trees, spinning markers and trigger volumes: made models from
// assets/models where there is one, the renderer's primitives elsewhere.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/gameplay/level_layout.h"

namespace engine {
class World;
}

namespace scenes::props {

/// One shared material per name (few materials draw faster).
engine::MaterialRef material(const std::string& name, engine::Color color, bool unlit = false);
/// Marks every model at and below the object as a small detail, which the
/// mirrors and the mini map leave out at a distance.
void detail(engine::Object& o);
/// Every model at and below the object stops being drawn beyond `metres`.
void drawnWithin(engine::Object& o, float metres);
/// The same, with a generated surface texture (set when first made).
engine::MaterialRef textured(const std::string& name, engine::Color color, engine::SurfaceTexture texture);

/// A primitive part under `parent` (a root when null), centred at `at`.
engine::Object& part(engine::World& world, engine::Object* parent, const std::string& name, engine::Primitive mesh,
                     engine::Vec3 size, engine::Vec3 at, const engine::MaterialRef& mat);
engine::Object& box(engine::World& world, engine::Object* parent, const std::string& name, engine::Vec3 size,
                    engine::Vec3 at, const engine::MaterialRef& mat);

/// A made model ("models/NAME.glb") under `parent`, its materials shared by
/// name (glowing ones lit by themselves); `paint` stands in for the model's
/// material "Paint" when given.
/// `nodes` receives the objects of the model's nodes (for an animator).
engine::Object& model(engine::World& world, engine::Object* parent, const std::string& file, const std::string& name,
                      const engine::MaterialRef& paint = nullptr, std::vector<engine::Object*>* nodes = nullptr);
/// A street lamp whose arm reaches out along `reach` (x, z).
engine::Object& streetLamp(engine::World& world, engine::Object* parent, engine::Vec3 at, engine::Vec2 reach);

/// An empty object placed on a site, facing its heading.
engine::Object& placed(engine::World& world, engine::Object* parent, const std::string& name, const Site& s, float y = 0.f);
/// A trigger volume the size of the site.
engine::Object& volume(engine::World& world, engine::Object* parent, const std::string& name, const Site& s,
                       const std::string& tag = "Untagged");
/// A painted rectangle on the ground around the site (thin flat boxes).
void outline(engine::World& world, engine::Object* parent, const Site& s, engine::Color color, float line = 0.25f);
/// A paved strip (road, bay, lot).
void pave(engine::World& world, engine::Object* parent, const Site& s, const engine::MaterialRef& mat, float y = 0.01f);

/// A bus shelter with its sign, `across` metres right of and `along` metres ahead of the site's centre.
void shelter(engine::World& world, engine::Object* parent, const Site& s, float across, float along = 0.f);
/// A marker that spins 5 degrees a frame (Destination), `height` above the site.
engine::Object& spinningMarker(engine::World& world, engine::Object* parent, const std::string& name, engine::Vec3 at,
                               engine::Color color, float size = 1.5f);
/// A fuel pump island with a canopy, beside the site.
void fuelStation(engine::World& world, engine::Object* parent, const Site& s);
/// A solid building: a box with a static collider; a façade texture draws
/// its windows and shop fronts (`facade` false: a plain shed).
/// `front` (a unit direction, zero for none) is where the street is: that
/// side gets an entrance, shop awnings and a sign; tall ones may step back.
void building(engine::World& world, engine::Object* parent, engine::Vec2 center, engine::Vec2 footprint, float height,
              engine::Color color, bool facade = true, engine::Vec2 front = {0.f, 0.f});
void tree(engine::World& world, engine::Object* parent, engine::Vec2 at, float height);
/// The terminal hall behind its bay.
void terminalHall(engine::World& world, engine::Object* parent, const Site& bay);

}  // namespace scenes::props
