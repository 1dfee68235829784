#pragma once
// The destination display on a bus's front and back: the route's text in
// glowing dots, the way a real bus shows where it goes. The text is made at
// level build (and in the showroom) as one mesh of dots per panel, so it
// costs one draw each and needs no texture.
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace scenes {

struct BusModel;

/// What the displays say: "Not in Service" off route, the Highway's run, or
/// the City route numbered from 1 (`level` counts from 0). One whole phrase
/// each, the figure put in by placeholder.
std::string routeText(int mode, int level);
/// The text for a bus out of service (the garage, the main menu).
std::string notInServiceText();

/// The text as dots on a panel `size` (width, height in metres) wide,
/// centred on the origin and facing +z: wrapped at spaces onto up to three
/// lines, with the dots as large as the panel allows. Letters are drawn in
/// capitals; accented Latin letters fall back to their plain letter, any
/// other sign to a gap.
engine::MeshRef dotMatrixText(std::string_view text, engine::Vec2 size);

/// Puts the text on every display panel of the bus (replacing what it said).
void showRoute(const BusModel& bus, std::string_view text);

}  // namespace scenes
