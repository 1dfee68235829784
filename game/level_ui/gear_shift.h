#pragma once
// The drive/reverse lever's display: the handle face and the D and R lamps
// follow the lever's scroll-bar value (the vehicle's controls change it).
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace game {

class GearShift : public engine::Behaviour {
public:
    engine::Ref<engine::Object> Gear;    // with a Scrollbar, 0 to 1
    engine::Ref<engine::Object> Handle;  // with an Image
    engine::SpriteRef D_Gear, R_Gear;
    engine::Ref<engine::Image> D, R;  // lamps, shown by their objects

    void update() override;
};

}  // namespace game
