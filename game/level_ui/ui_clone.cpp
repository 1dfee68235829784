/*
 * Copies a UI object tree by recursion. cloneUi creates the new root under the given parent, and
 * copyTree fills it in and then descends child by child. Name, tag, layer, local transform and the
 * Rect, Image and Text components are carried over.
 */
#include "game/level_ui/ui_clone.h"

#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace game {

namespace {
template <class T>
void copyComponent(const engine::Object& from, engine::Object& to, void (*copy)(const T&, T&)) {
    if (const T* c = from.get<T>()) copy(*c, to.add<T>());
}

// Other component types, buttons for example, are not carried over, so a template that needs them
// must get them added after cloning.
void copyTree(const engine::Object& from, engine::Object& to) {
    to.setTag(from.tag());
    to.setLayer(from.layer());
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    copyComponent<engine::Rect>(from, to, [](const engine::Rect& a, engine::Rect& b) {
        b.size = a.size;
        b.pivot = a.pivot;
    });
    copyComponent<engine::Image>(from, to, [](const engine::Image& a, engine::Image& b) {
        b.sprite = a.sprite;
        b.overrideSprite = a.overrideSprite;
        b.color = a.color;
        b.fillAmount = a.fillAmount;
        b.raycastTarget = a.raycastTarget;
    });
    copyComponent<engine::Text>(from, to, [](const engine::Text& a, engine::Text& b) {
        b.text = a.text;
        b.color = a.color;
        b.fontSize = a.fontSize;
        b.align = a.align;
        b.bold = a.bold;
        b.outline = a.outline;
    });
    for (const engine::Object* c : from.children()) {
        if (c->destroyed()) continue;
        engine::Object& copy = to.createChild(c->name());
        copyTree(*c, copy);
        // Set for children only, after their subtree is built. The root's state is left alone, so
        // a hidden template still gives a visible copy.
        copy.setActive(c->activeSelf());
    }
}
}  // namespace

engine::Object& cloneUi(const engine::Object& source, engine::Object& parent) {
    engine::Object& copy = parent.createChild(source.name());
    copyTree(source, copy);
    return copy;
}

}  // namespace game
