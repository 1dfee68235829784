#pragma once
// The registered instance of a controller class. A destroyed instance reads
// as absent, so the controller of the next scene registers in its place.
//
//   static inline engine::Instance<UIManager> instance;
//   void awake() override { instance.claim(*this); }            // scene controller
//   void awake() override { instance.claimRunWide(*this); }     // run-wide object
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

template <class T>
class Instance {
public:
    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    T& operator*() const { return *ref_.get(); }
    explicit operator bool() const { return static_cast<bool>(ref_); }
    bool operator==(const T* other) const { return ref_.get() == other; }

    /// Scene controller: registers unless a live one is registered.
    bool claim(T& self) {
        if (ref_ && ref_.get() != &self) return false;
        ref_ = Ref<T>(self);
        return true;
    }

    /// Run-wide object: a second one destroys its own object at once;
    /// otherwise it registers and survives scene changes.
    bool claimRunWide(T& self) {
        if (ref_ && ref_.get() != &self) {
            self.object().destroy();
            return false;
        }
        ref_ = Ref<T>(self);
        self.object().keepAcrossScenes();
        return true;
    }

    void reset() { ref_.reset(); }

private:
    Ref<T> ref_;
};

}  // namespace engine
