#pragma once
// The "GamePlay" scene: both maps, the four buses with their physics and
// level controllers, cameras, the HUD, traffic, and one objects group per
// level and mode, wired for GamePlayHandler to pick from at level start.
namespace engine {
class World;
}

namespace scenes {

void buildGamePlayScene(engine::World& world);

}  // namespace scenes
