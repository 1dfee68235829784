#pragma once
// Showing a bus with its stored parts: the rim variants bought for it and its
// paint. The main menu, the showroom and the level share these steps, so a
// bus looks the same in all three.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace game {

using RimHolders = std::vector<engine::Ref<engine::Object>>;

/// Shows children k, k-1, ..., 1 of every holder, k = the stored rim count
/// of the bus. Hides nothing: the stock rim and earlier variants stay.
void showStoredRims(int bus, const RimHolders& holders);

/// The colour the stored paint of the bus picks from `colors` ([0]-[3] the
/// buses' own colours, [4]-[6] paints 1-3); none for a bus outside 0-3 or a
/// stored value outside 0-3.
std::optional<engine::Color> storedPaintColor(int bus, const std::array<engine::Color, 7>& colors);

/// RimsShow of the three screens: for the bus in view (0 to 3), its stored
/// rims on its holders. When `models` is given (the main menu), model i is
/// shown exactly when i is the bus in view.
void rimsShow(int busSelected, size_t modelCount, const std::array<RimHolders, 4>& rims,
              const std::vector<engine::Ref<engine::Object>>* models = nullptr);

/// Paint of the main menu and the level: the stored paint on the body material.
void paintShow(int busSelected, const std::array<engine::MaterialRef, 4>& busM,
               const std::array<engine::Color, 7>& colors);

/// Every bus's stored paint on its body material, so a bus browsed to later
/// shows the paint it was given in an earlier run.
void paintAllStored(const std::array<engine::MaterialRef, 4>& busM, const std::array<engine::Color, 7>& colors);

}  // namespace game
