/*
 * Keeps a tree of objects whose local transforms are the truth and whose world poses are caches
 * filled on demand. Setters write the local value, then markMoved flags the subtree, and the next
 * read through cachedWorld recomputes what is stale, parents first. World-space setters convert
 * into the parent's space before storing. Activity and destruction walk the same tree, and the
 * World is told of new components, changed tags and destroyed objects.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// Defaulted here because the header only forward-declares Component, and destroying components_
// needs the complete type.
Object::~Object() = default;

void Object::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->retagged(*this, old);
}

void Object::markMoved() {
    // A dirty object's descendants are dirty already: nothing below can be
    // clean while its parent is not.
    if (poseDirty_) return;
    poseDirty_ = true;
    for (Object* child : children_) child->markMoved();
}

void Object::refreshWorld() const {
    // Translation * rotation * scale, written out: the rotation's columns
    // scaled, the position as the last column.
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.f);
    // Compared exactly: a leftover from rounding only costs the multiplication, while a loose test
    // would drop small real movements from everything below.
    const bool still = localPosition_ == Vec3(0.f) && localRotation_ == Quat(1.f, 0.f, 0.f, 0.f) && localScale_ == Vec3(1.f);
    if (parent_) {
        const WorldPose& up = parent_->cachedWorld();
        if (up.identity) {
            pose_.matrix = local;
            pose_.rotation = localRotation_;
        } else {
            pose_.matrix = up.matrix * local;
            pose_.rotation = up.rotation * localRotation_;
        }
        pose_.identity = still && up.identity;
    } else {
        pose_.matrix = local;
        pose_.rotation = localRotation_;
        pose_.identity = still;
    }
    // Cleared after the parent has been refreshed, so a clean object has clean ancestors, which
    // markMoved's early return relies on.
    poseDirty_ = false;
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->active_ || o->destroyed_) return false;
    }
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active || destroyed_) return;
    active_ = active;
    // An active object under an inactive ancestor still counts as inactive, so the resolved state
    // is passed down, not the flag.
    applyActivity(activeInHierarchy());
}

void Object::applyActivity(bool activeNow) {
    // Components see their object's new state; children follow unless they
    // are inactive themselves.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Refers to the component, not its slot in the vector, so it stays valid if waking adds
        // components and the vector reallocates; indexing with a fresh size() covers the loop
        // itself.
        Component& c = *components_[i];
        if (c.destroyed()) continue;
        if (activeNow && !c.awakened_ && !world_->building()) world_->wake(c);
        c.refreshLive();
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        Object* child = children_[i];
        child->applyActivity(activeNow && child->active_);
    }
}

void Object::setParent(Object* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || destroyed_) return;
    // Pose and activity are read while the old parent is still linked; afterwards they would be
    // worked out through the new one.
    const Vec3 p = position();
    const Quat q = rotation();
    const bool wasActive = activeInHierarchy();
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    parent_ = parent;
    auto& to = parent_ ? parent_->children_ : world_->roots_;
    to.push_back(this);
    // Needed even without keepWorld: the same local pose means another world pose under the new
    // parent, and below a dirty parent this subtree must be dirty too.
    markMoved();
    if (keepWorld) {
        // Restores position and rotation without teleport callbacks; localScale_ stays as it was.
        setPoseFromPhysics(p, q);
    }
    const bool nowActive = activeInHierarchy();
    if (nowActive != wasActive) applyActivity(nowActive);
}

// An empty path answers this object itself. Among siblings of the same name the first one not
// destroyed wins, active or not: "a/b" takes the first child a and looks for b only under it.
Object* Object::findChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : at->children_) {
            if (c->name_ == part && !c->destroyed_) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

size_t Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<size_t>(it - list.begin());
}

Object& Object::createChild(std::string name) { return world_->create(std::move(name), this); }

void Object::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markMoved();
    notifyTeleport();
}

void Object::setLocalRotation(const Quat& q) {
    localRotation_ = q;
    markMoved();
    notifyTeleport();
}

void Object::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markMoved();
}

Vec3 Object::position() const {
    if (!parent_) return localPosition_;
    const WorldPose& up = parent_->cachedWorld();
    if (up.identity) return localPosition_;
    return Vec3(up.matrix * Vec4(localPosition_, 1.f));
}

Quat Object::rotation() const { return parent_ ? cachedWorld().rotation : localRotation_; }

// Multiplied axis by axis, ignoring rotations between levels: (2, 1, 1) over a local (3, 1, 1)
// gives (6, 1, 1) whichever way the child is turned.
Vec3 Object::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Object::setPoseFromPhysics(const Vec3& p, const Quat& q) {
    if (parent_ && !parent_->cachedWorld().identity) {
        const WorldPose& up = parent_->cachedWorld();
        // World is parent matrix times local, so the inverse takes it back: under an unrotated
        // parent at x 10 with scale 2, world x 14 becomes local x 2.
        localPosition_ = Vec3(glm::inverse(up.matrix) * Vec4(p, 1.f));
        localRotation_ = glm::inverse(up.rotation) * q;
    } else {
        localPosition_ = p;
        localRotation_ = q;
    }
    markMoved();
}

void Object::setPosition(const Vec3& p) {
    localPosition_ = parent_ && !parent_->cachedWorld().identity
                         ? Vec3(glm::inverse(parent_->cachedWorld().matrix) * Vec4(p, 1.f))
                         : p;
    markMoved();
    notifyTeleport();
}

void Object::setRotation(const Quat& q) {
    localRotation_ = parent_ && !parent_->cachedWorld().identity ? glm::inverse(parent_->cachedWorld().rotation) * q : q;
    markMoved();
    notifyTeleport();
}

void Object::rotateYaw(float degrees) {
    const Quat turn = glm::angleAxis(glm::radians(degrees), kUp);
    // The world rotation turned and taken back under the parent's, as
    // setRotation(turn * rotation()) does, without working out this object's
    // whole pose on the way (under nothing that moves, local is world).
    if (!parent_ || parent_->cachedWorld().identity) {
        localRotation_ = turn * localRotation_;
    } else {
        const Quat up = parent_->cachedWorld().rotation;
        localRotation_ = glm::inverse(up) * (turn * (up * localRotation_));
    }
    markMoved();
    notifyTeleport();
}

void Object::notifyTeleport() {
    for (auto& c : components_) {
        if (!c->destroyed()) c->onTeleport();
    }
    for (Object* child : children_) child->notifyTeleport();
}

void Object::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    // A remembered null would otherwise hide the new component from get.
    found_.clear();
    components_.push_back(std::move(c));
    world_->componentAdded(ref);
}

bool Object::isDead(const Component& c) { return c.destroyed(); }

void Object::keepAcrossScenes() {
    Object* root = this;
    while (root->parent_) root = root->parent_;
    root->keep_ = true;
}

bool Object::keptAcrossScenes() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->keep_;
}

// Children go before their parent. destroyed_ is set before the components are killed, so code run
// by kill already sees it, while Refs to the object still resolve until life_ is reset at the end.
void Object::markDestroyed() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->markDestroyed();
    destroyed_ = true;
    // A component's onDestroy may still ask for the others: forget the
    // answers after each one goes.
    for (auto& c : components_) {
        c->kill();
        found_.clear();
    }
    life_.reset();
}

void Object::destroy() {
    if (destroyed_) return;
    markDestroyed();
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    // Only the top object is unlinked; descendants keep their links inside the destroyed tree.
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    world_->objectDestroyed(*this);
}

}  // namespace engine
