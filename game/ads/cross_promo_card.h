#pragma once
// The cross-promotion card template: a full-screen canvas whose first child
// is the card panel with, in this order, the picture (0), the close button
// (1, hidden), the download button (2) and the title (3).
#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

/// Builds a new card in the current scene, at the origin.
engine::Object& buildCrossPromoCard(engine::World& world);

/// The campaign link may be opened: http, https or market, nothing else, and
/// no spaces or control characters.
bool isOpenableLink(const std::string& link);

}  // namespace game
