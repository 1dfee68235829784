/*
 * Fills a World with a fixed scene: two small helpers create an object and give it a mesh or a
 * rectangle, one function places the models and cameras, and another lays out the canvas.
 * Positions and colours come from constants and loop counters, with no randomness, so the same
 * options ask for the same scene each time. The options only add boxes, materials, labels and the
 * two extra cameras; the rest is built regardless.
 */
#include "render_demo.h"

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

using namespace engine;

namespace demo {
namespace {

// The size goes to the renderer and the object's own scale is left alone. pos is local, so it is
// an offset from the parent, or a place in the world when there is none.
Object& model(World& w, Primitive p, Vec3 pos, Vec3 size, const MaterialRef& m, Object* parent = nullptr) {
    Object& o = w.create("model", parent);
    o.setLocalPosition(pos);
    auto& r = o.add<MeshRenderer>();
    r.mesh = p;
    r.size = size;
    r.material = m;
    return o;
}

Object& element(World& w, Object& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object& o = w.create(name, &parent);
    o.setLocalPosition({pos, 0.f});
    o.add<Rect>().size = size;
    return o;
}

}  // namespace

// Declared ahead because buildDemoScene calls it on both of its ways out.
void buildCanvas(World& w, const DemoOptions& opt);

void buildDemoScene(World& w, const DemoOptions& opt) {
    auto grass = makeMaterial("grass", Color::rgb(92, 150, 70));
    auto road = makeMaterial("road", Color::rgb(70, 70, 75));
    auto paint = makeMaterial("paint", Color::rgb(230, 180, 30));
    auto glass = makeMaterial("glass", Color::rgb(120, 170, 220));
    auto red = makeMaterial("red", Color::rgb(200, 60, 50));
    auto ball = makeMaterial("ball", Color::rgb(240, 240, 240));
    ball->smooth = true;

    w.system<Lighting>().skyZenith = Color::rgb(64, 120, 200);
    model(w, Primitive::Plane, {0, 0, 0}, {400, 1, 400}, grass);
    model(w, Primitive::Box, {0, 0.05f, 40}, {8, 0.1f, 200}, road);
    // A bus: body, windows, wheels.
    Object& bus = w.create("bus");
    // The bus object has no mesh itself; moving or turning it carries the parts, whose positions
    // are in its own space.
    bus.setPosition({0, 0, 12});
    bus.setEulerAngles({0, 30, 0});
    model(w, Primitive::Box, {0, 1.8f, 0}, {2.5f, 2.6f, 10}, paint, &bus);
    // 2.55 wide against the body's 2.5, so the glass stands 0.025 proud on each side and the faces
    // don't coincide and flicker.
    model(w, Primitive::Box, {0, 2.3f, 0}, {2.55f, 0.9f, 8.5f}, glass, &bus);
    for (float z : {-3.5f, 3.5f})
        for (float x : {-1.25f, 1.25f}) {
            Object& wheel = model(w, Primitive::Cylinder, {x, 0.5f, z}, {1, 0.4f, 1}, road, &bus);
            // Turned about z so that the cylinder's 0.4 height becomes the wheel's width across
            // the bus.
            wheel.setLocalEulerAngles({0, 0, 90});
        }
    model(w, Primitive::Wedge, {-7, 1, 18}, {3, 2, 4}, red);
    model(w, Primitive::Sphere, {7, 1.5f, 18}, {3, 3, 3}, ball);
    model(w, Primitive::Cylinder, {10, 3, 30}, {1, 6, 1}, red);

    std::vector<MaterialRef> mats;
    for (int i = 0; i < opt.materials; ++i)
        mats.push_back(makeMaterial(std::to_string(i), Color::rgb(40 + (i * 53) % 200, 60 + (i * 97) % 180, 80 + (i * 31) % 170)));
    // Rows of 40, 4 apart, starting at z 40. Box 41 lands at x -76, z 44; its i % 3 is 2, so it is
    // 6 high with its centre at 3 and stands on the ground. Boxes take the materials in turn,
    // which needs at least one material.
    for (int i = 0; i < opt.boxes; ++i) {
        const float x = static_cast<float>(i % 40) * 4.f - 80.f, z = 40.f + static_cast<float>(i / 40) * 4.f;
        model(w, Primitive::Box, {x, 1.f + static_cast<float>(i % 3), z}, {2, 2 + static_cast<float>(i % 3) * 2, 2},
              mats[static_cast<size_t>(i) % mats.size()]);
    }

    Object& camObj = w.create("Main Camera");
    camObj.setPosition({-8, 7, -6});
    camObj.setEulerAngles({18, 25, 0});
    auto& main = camObj.add<Camera>();
    main.isMain = true;

    // The canvas is built on this path too, so leaving out the cameras doesn't lose the UI.
    if (!opt.extraCameras) return buildCanvas(w, opt);
    Object& miniObj = w.create("Mini Camera");
    miniObj.setPosition({0, 60, 15});
    miniObj.setEulerAngles({90, 0, 0});
    auto& mini = miniObj.add<Camera>();
    mini.viewport = {0.76f, 0.03f, 0.22f, 0.26f};
    mini.depth = 2;
    mini.clearColor = Color::rgb(30, 30, 40);

    Object& mirrorObj = w.create("Mirror Camera");
    mirrorObj.setPosition({0, 3, 2});
    mirrorObj.setEulerAngles({5, 0, 0});
    auto& mirror = mirrorObj.add<Camera>();
    // Centred across the picture: 0.38 plus half of 0.24 is 0.5.
    mirror.viewport = {0.38f, 0.82f, 0.24f, 0.15f};
    mirror.depth = 1;
    mirror.mirrored = true;
    buildCanvas(w, opt);
}

void buildCanvas(World& w, const DemoOptions& opt) {
    Object& canvasObj = w.create("Canvas");
    canvasObj.add<Canvas>();
    Object& panel = element(w, canvasObj, "Panel", {200, 560}, {360, 260});
    panel.add<Image>().color = Color::rgb(20, 30, 60, 200);
    auto& title = element(w, panel, "Title", {0, 95}, {340, 50}).add<Text>();
    title.text = "Terminus";
    title.fontSize = 40;
    title.bold = true;
    auto& left = element(w, panel, "Left", {0, 45}, {340, 30}).add<Text>();
    left.text = "Cash: $1250";
    left.align = TextAlign::Left;
    left.fontSize = 24;
    left.color = Color::rgb(255, 230, 120);
    Object& play = element(w, panel, "Play", {-80, -30}, {150, 60});
    play.add<Image>().color = Color::rgb(60, 170, 80);
    play.add<Button>();
    auto& playText = element(w, play, "Text", {0, 0}, {150, 60}).add<Text>();
    playText.text = "Play";
    Object& locked = element(w, panel, "Locked", {80, -30}, {150, 60});
    locked.add<Image>().color = Color::rgb(60, 170, 80);
    // Same image colour as Play, so a difference in the look of the two buttons comes from this
    // flag.
    locked.add<Button>().interactable = false;
    auto& lockText = element(w, locked, "Text", {0, 0}, {150, 60}).add<Text>();
    lockText.text = "Shop";
    Object& gauge = element(w, panel, "Fuel", {0, -100}, {320, 24});
    auto& slider = gauge.add<Slider>();
    // The maximum is set before the value, so 6500 already lies within it and the gauge stands at
    // 65 percent.
    slider.maxValue = 10000;
    slider.setValue(6500);

    // One of each icon along the bottom.
    float x = 40;
    for (auto name : kIconNames) {
        auto& img = element(w, canvasObj, std::string(name), {x, 40}, {36, 36}).add<Image>();
        img.sprite = icon(name);
        x += 40;
    }
    // Five to a row, later rows lower down: label 7 sits at x 920, y 652. Each one is an image
    // with a text child, so it adds two objects.
    for (int i = 0; i < opt.uiElements; ++i) {
        Object& e = element(w, canvasObj, "Label" + std::to_string(i), {700 + static_cast<float>(i % 5) * 110, 680 - static_cast<float>(i / 5) * 28},
                            {104, 24});
        e.add<Image>().color = Color::rgb(0, 0, 0, 120);
        auto& t = element(w, e, "Text", {0, 0}, {104, 24}).add<Text>();
        t.text = "Item " + std::to_string(i);
        t.fontSize = 16;
    }
}

}  // namespace demo
