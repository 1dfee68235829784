#pragma once
// A scene object: name, tag, physics layer, active flag, parent and ordered
// children, a transform and components. Objects are created by the World and
// freed by it; hold them through Ref<Object> when they may be destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class World;
class Component;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    // Identity
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    /// The world keeps an index of tags, so finding by tag costs no scan.
    void setTag(std::string tag);
    /// Physics layer by name ("Default" unless set).
    const std::string& layer() const { return layer_; }
    void setLayer(std::string layer) { layer_ = std::move(layer); }

    // Activity
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Hierarchy
    Object* parent() const { return parent_; }
    /// Re-parents; keepWorld keeps the world pose, otherwise the local pose stays.
    void setParent(Object* parent, bool keepWorld = false);
    size_t childCount() const { return children_.size(); }
    Object* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Object*>& children() const { return children_; }
    /// Direct child by name; "a/b" walks down the path.
    Object* findChild(std::string_view path) const;
    size_t siblingIndex() const;
    Object& createChild(std::string name);

    // Transform (local values are relative to the parent)
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalScale(float s) { setLocalScale(Vec3{s}); }
    Vec3 position() const;
    Quat rotation() const;
    /// World position and rotation; a teleport for physics bodies.
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(fromEuler(degrees)); }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(fromEuler(degrees)); }
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    /// Product of the scales down the tree.
    Vec3 lossyScale() const;
    /// Kept until this object or an ancestor moves, turns, scales or changes parent.
    Mat4 worldMatrix() const { return cachedWorld().matrix; }
    /// Rotates about the world's vertical axis by degrees.
    void rotateYaw(float degrees);
    /// Set by physics each step; does not count as a teleport.
    void setPoseFromPhysics(const Vec3& p, const Quat& q);

    // Components
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    /// The first live component that is a T. The answer is remembered per
    /// type until a component is added or destroyed here, so asking every
    /// frame costs a short scan instead of a cast per component.
    template <class T>
    T* get() const {
        const std::type_info* type = &typeid(T);
        for (const Found& f : found_)
            if (f.type == type) return static_cast<T*>(f.component);
        T* match = nullptr;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDead(*c)) {
                match = t;
                break;
            }
        }
        found_.push_back({type, match});
        return match;
    }
    /// This object or a descendant (depth first); inactive ones only when asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = get<T>()) return t;
        for (Object* c : children_) {
            if (T* t = c->getInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    /// This object or its nearest ancestor with a T.
    template <class T>
    T* getInParent() const {
        for (const Object* o = this; o; o = o->parent_) {
            if (T* t = o->get<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lifetime
    /// Destroys this object, its children and their components now; the memory
    /// is freed at the end of the frame.
    void destroy();
    bool destroyed() const { return destroyed_; }
    /// Survives scene changes (applies to the root of this object's tree).
    void keepAcrossScenes();
    bool keptAcrossScenes() const;
    World& world() const { return *world_; }
    LifeToken lifeToken() const { return life_; }

private:
    friend class World;
    friend class Component;
    Object(World& world, std::string name);

    void attach(std::unique_ptr<Component> c);
    static bool isDead(const Component& c);
    void applyActivity(bool activeNow);
    void notifyTeleport();
    void markDestroyed();
    struct WorldPose {
        Mat4 matrix{1.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        /// Nothing here or above is moved, turned or scaled: local is world.
        bool identity = true;
    };
    /// The world pose, computed again only after a change above or here.
    const WorldPose& cachedWorld() const {
        if (poseDirty_) refreshWorld();
        return pose_;
    }
    void refreshWorld() const;
    /// This object and everything below it must recompute their world pose.
    void markMoved();

    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        collectBelow<T>(out, includeInactive);
    }
    // This object is known to count (active in the hierarchy, or inactive
    // ones wanted): a child then needs only its own flags, not its ancestors'.
    template <class T>
    void collectBelow(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDead(*c)) out.push_back(t);
        }
        for (Object* c : children_) {
            if (includeInactive || (c->active_ && !c->destroyed_)) c->collectBelow<T>(out, includeInactive);
        }
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    uint64_t serial_ = 0;  // creation order, for the world's tag index
    std::string layer_ = "Default";
    bool active_ = true;
    bool destroyed_ = false;
    bool keep_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    mutable WorldPose pose_;
    mutable bool poseDirty_ = true;  // when set, set on every descendant too
    std::vector<std::unique_ptr<Component>> components_;
    // get<T>'s answers by type (a null one included); emptied whenever a
    // component is added or destroyed.
    struct Found {
        const std::type_info* type;
        void* component;
    };
    mutable std::vector<Found> found_;
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace engine
