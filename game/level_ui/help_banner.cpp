#include "game/level_ui/help_banner.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace game {

void HelpBanner::update() {
    if (!Panel) return;
    const engine::Text* help = Help.get();
    // The pop-up flashes the scale in and out; the banner stands for its whole
    // run and bridges the flashes' moments at zero.
    const float now = static_cast<float>(world().time().unscaledTime);
    if (help && !help->text.empty() && help->object().localScale().x > 0.01f) shownUntil_ = now + kBridge;
    const bool show = help && !help->text.empty() && now < shownUntil_;
    if (Panel->activeSelf() != show) Panel->setActive(show);
    if (show && Label) Label->text = help->text;
}

}  // namespace game
