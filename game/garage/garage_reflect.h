#pragma once
// The garage's classes for the script console: the four garage panels by
// their names ("call GaragePanel2.UpgradeEngine 5") and the showroom.

namespace game {

void registerGarageReflection();

}  // namespace game
