#pragma once
// The help label's words as a banner in the top band, under the objective
// line, instead of over the middle of the road. The help label itself keeps
// its text, its pop-up animation and its role as the objectives' state; it
// is only drawn clear. The banner shows the same words while a pop-up runs
// (the label's scale above zero) and never writes the label.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class HelpBanner : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Help;   // the help label (read only)
    engine::Ref<engine::Text> Label;  // the banner's own text
    engine::Ref<engine::Object> Panel;  // shown while the banner has words

    void update() override;

private:
    static constexpr float kBridge = 0.35f;  // s
    float shownUntil_ = -1.f;
};

}  // namespace game
