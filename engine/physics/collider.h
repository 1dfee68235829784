#pragma once
// A box or circle collider in the ground plane, solid or a trigger volume.
// It belongs to the physics layer of its object (Object::layer()) and carries
// its object's tag. It joins the body on its object or nearest ancestor; with
// none it is static.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Body;

enum class ColliderShape { Box, Circle };

/// Settings of a collider; state only what differs from these.
struct ColliderDef {
    ColliderShape shape = ColliderShape::Box;
    /// Box extent along local x (width) and local z (length), metres.
    Vec2 size{1.f, 1.f};
    float radius = 0.5f;
    /// Centre offset in the object's local x and z.
    Vec2 center{0.f, 0.f};
    /// A trigger volume: reports enter/stay/exit and never pushes.
    bool isTrigger = false;
    float density = 1.f;
    float friction = 0.4f;
    float restitution = 0.1f;
};

class Collider : public Component {
public:
    explicit Collider(ColliderDef def = {}) : def_(def) {}
    static ColliderDef box(Vec2 size, bool trigger = false, Vec2 center = {0.f, 0.f});
    static ColliderDef circle(float radius, bool trigger = false, Vec2 center = {0.f, 0.f});

    const ColliderDef& def() const { return def_; }
    /// Changes the shape; a live collider is rebuilt at the next step.
    void setDef(const ColliderDef& def);
    bool isTrigger() const { return def_.isTrigger; }
    const std::string& layer() const { return object().layer(); }
    const std::string& tag() const { return object().tag(); }
    /// The body this collider is part of (nullptr when static without a body).
    Body* attachedBody() const;
    /// The object whose body holds this collider (itself when static).
    Object& bodyObject() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onTeleport() override;

private:
    friend class PhysicsWorld;
    ColliderDef def_;
    struct ColliderSlot* slot_ = nullptr;
};

}  // namespace engine
