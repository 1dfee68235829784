#pragma once
// Liveness-checked references. Every object and component owns a life token;
// a Ref keeps a weak view of it, so a destroyed target reads as absent and a
// Ref never dangles.
#include <memory>

namespace engine {

/// The token a live object or component holds. Reset when it is destroyed.
using LifeToken = std::shared_ptr<const bool>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : ptr_(&target), life_(target.lifeToken()) {}
    Ref(T* target) {
        if (target) *this = Ref(*target);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->lifeToken() : LifeToken{}) {}

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return life_.expired() || !ptr_ ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace engine
