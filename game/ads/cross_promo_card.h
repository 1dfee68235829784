#pragma once
// The cross-promotion card template: a full-screen canvas whose first child
// is the card panel with, in this order, the picture (0), the close button
// (1, hidden), the download button (2) and the title (3). The canvas carries
// those parts by name, so the ad manager never counts children.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace engine {
class World;
}  // namespace engine

namespace game {

/// On the card's canvas: the parts the ad manager fills and listens to.
class CrossPromoParts : public engine::Component {
public:
    engine::Ref<engine::Object> Picture, Close, Download;
    engine::Ref<engine::Text> Title;
};

/// Builds a new card in the current scene, at the origin.
engine::Object& buildCrossPromoCard(engine::World& world);

/// The campaign link may be opened: http, https or market, nothing else, and
/// no spaces or control characters.
bool isOpenableLink(const std::string& link);

}  // namespace game
