#pragma once
// A small known scene for the window tests, the benchmark and screenshots:
// ground, a row of models of every shape, a main camera, a top-down mini
// camera and a mirror view, and a canvas with a panel, texts, buttons,
// icons and a gauge.
namespace engine {
class World;
}

namespace demo {

struct DemoOptions {
    int boxes = 0;       // extra boxes in a grid (the benchmark's load)
    int materials = 20;  // materials those boxes share
    int uiElements = 0;  // extra labelled panels
    bool extraCameras = true;  // the mini and mirror cameras besides the main one
};

void buildDemoScene(engine::World& world, const DemoOptions& options = {});

}  // namespace demo
