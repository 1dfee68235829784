#pragma once
// A small reflection registry: classes register their fields and operations
// by name so the script console (and tools) can read, write and call them on
// the live object without knowing the class.
//
//   engine::reflect::registerClass<UIManager>("UIManager")
//       .field("CityLevels", &UIManager::CityLevels)   // int, float, bool, std::string,
//       .field("Help", &UIManager::Help)               // Text/Object/Button/Slider handles,
//       .field("Mirror", &UIManager::Mirror)           // std::vector / std::array of those
//       .op("Win", &UIManager::Win);                   // int/float/bool/std::string arguments
//
// The live object is the class's static `instance` when it has one, else the
// first live component of the class in the current world (active objects
// first); `.live(fn)` replaces that search.
//
// Values travel as text: numbers in their shortest form, bools as
// true/false, texts by their content, objects by whether they are active in
// the hierarchy, buttons by whether they are interactable, sliders, scroll
// bars and images by their value (fill amount for images), other components
// by whether they are enabled and active, enumerations by their number.
// Each kind of component says how it travels with registerHandle (engine/ui
// registers its widgets in engine/ui/console_handles.cpp); a kind with no
// registration travels as "any other component".
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine::reflect {

/// A write or call that did not happen: why, for the console's message.
/// Empty means it happened.
using Error = std::string;
/// The error of a write through a handle whose target is gone.
inline constexpr std::string_view kAbsentTarget = "the reference is not set (or its object was destroyed)";

struct Field {
    /// The value as text.
    std::function<std::string(void* self)> get;
    /// Writes the value; null when the field cannot be written.
    std::function<Error(void* self, std::string_view value)> set;
    // Arrays only (size is null otherwise).
    std::function<size_t(void* self)> size;
    std::function<std::string(void* self, size_t index)> getAt;
    std::function<Error(void* self, size_t index, std::string_view value)> setAt;
};

struct Operation {
    size_t arity = 0;
    /// Converts the arguments and calls; a conversion failure is returned.
    std::function<Error(void* self, const std::vector<std::string>& args)> call;
};

struct ClassInfo {
    std::string name;
    /// The live object, or nullptr when there is none.
    std::function<void*()> live;
    std::map<std::string, Field, std::less<>> fields;
    std::map<std::string, Operation, std::less<>> operations;
};

/// The registered class, or nullptr.
const ClassInfo* findClass(std::string_view name);
/// Registered class names, sorted.
std::vector<std::string> classNames();
/// The entry for a name, created on first use (a second registration extends it).
ClassInfo& classEntry(std::string_view name);
/// Forgets every class (tests).
void clearRegistry();

// --- Value codecs --------------------------------------------------------

/// Shortest text that reads back as the same number.
std::string formatNumber(double v);
std::string formatNumber(float v);
bool parseInt(std::string_view text, int64_t& out);
bool parseFloat(std::string_view text, double& out);
/// true/false, or 1/0.
bool parseBool(std::string_view text, bool& out);
/// "\"TEXT\" WHAT", the message of a value that does not read as WHAT says.
Error notA(std::string_view text, std::string_view what);

/// The error of a write through a handle whose target is gone.
Error absentTarget();

// Handles of scene objects and components.
std::string readHandle(const Object* o);
Error writeHandle(Object* o, std::string_view v);
/// Any component of a kind with no registration (a camera, an audio source):
/// enabled and on an active object; writing enables or disables it.
std::string readHandle(const Component* c);
Error writeHandle(Component* c, std::string_view v);

/// How handles of one kind of component read and write as text. Both get
/// nullptr for a handle whose target is absent.
struct HandleCodec {
    std::function<std::string(const Component*)> read;
    std::function<Error(Component*, std::string_view)> write;
};
/// Says how handles of `type` travel (a second registration replaces the first).
void registerHandle(std::type_index type, HandleCodec codec);
/// The registered codec of a kind, or nullptr.
const HandleCodec* findHandle(std::type_index type);

/// Typed form: `read` and `write` get the component as H.
template <class H>
void registerHandle(std::function<std::string(const H*)> read, std::function<Error(H*, std::string_view)> write) {
    registerHandle(typeid(H), HandleCodec{
                                  [read](const Component* c) { return read(static_cast<const H*>(c)); },
                                  [write](Component* c, std::string_view v) { return write(static_cast<H*>(c), v); },
                              });
}

/// A handle by its declared kind: the kind's registration, else as a component.
template <class H>
std::string readHandleAs(const H* h) {
    if constexpr (std::is_base_of_v<Component, H> && !std::is_same_v<Component, H>) {
        if (const HandleCodec* codec = findHandle(typeid(H))) return codec->read(h);
    }
    return readHandle(h);
}
template <class H>
Error writeHandleAs(H* h, std::string_view v) {
    if constexpr (std::is_base_of_v<Component, H> && !std::is_same_v<Component, H>) {
        if (const HandleCodec* codec = findHandle(typeid(H))) return codec->write(h, v);
    }
    return writeHandle(h, v);
}

template <class V>
struct Codec;  // no codec: the member's type is not one the console reads

template <class V>
concept Integer = std::is_integral_v<V> && !std::is_same_v<V, bool>;

template <Integer V>
struct Codec<V> {
    static std::string get(const V& v) { return std::to_string(v); }
    static Error set(V& v, std::string_view t) {
        int64_t n = 0;
        if (!parseInt(t, n)) return notA(t, "is not a whole number");
        v = static_cast<V>(n);
        return {};
    }
};
template <std::floating_point V>
struct Codec<V> {
    static std::string get(const V& v) { return formatNumber(v); }
    static Error set(V& v, std::string_view t) {
        double d = 0;
        if (!parseFloat(t, d)) return notA(t, "is not a number");
        v = static_cast<V>(d);
        return {};
    }
};
/// Enumerations by their number.
template <class V>
    requires std::is_enum_v<V>
struct Codec<V> {
    static std::string get(const V& v) { return std::to_string(static_cast<int64_t>(v)); }
    static Error set(V& v, std::string_view t) {
        int64_t n = 0;
        if (!parseInt(t, n)) return notA(t, "is not a whole number");
        v = static_cast<V>(n);
        return {};
    }
};
template <>
struct Codec<bool> {
    static std::string get(const bool& v) { return v ? "true" : "false"; }
    static Error set(bool& v, std::string_view t) {
        return parseBool(t, v) ? Error{} : notA(t, "is not true/false");
    }
};
template <>
struct Codec<std::string> {
    static std::string get(const std::string& v) { return v; }
    static Error set(std::string& v, std::string_view t) {
        v = std::string(t);
        return {};
    }
};
/// An absent text reads as empty.
template <>
struct Codec<std::optional<std::string>> {
    static std::string get(const std::optional<std::string>& v) { return v.value_or(""); }
    static Error set(std::optional<std::string>& v, std::string_view t) {
        v = std::string(t);
        return {};
    }
};
template <>
struct Codec<Vec3> {
    static std::string get(const Vec3& v) {
        return formatNumber(v.x) + " " + formatNumber(v.y) + " " + formatNumber(v.z);
    }
    static Error set(Vec3& v, std::string_view t);
};
template <class H>
concept Handle = requires(H* h) { readHandle(static_cast<const H*>(h)); };

template <Handle H>
struct Codec<H*> {
    static std::string get(H* const& h) { return readHandleAs<H>(h); }
    static Error set(H*& h, std::string_view t) { return writeHandleAs<H>(h, t); }
};
template <Handle H>
struct Codec<Ref<H>> {
    static std::string get(const Ref<H>& h) { return readHandleAs<H>(h.get()); }
    static Error set(Ref<H>& h, std::string_view t) { return writeHandleAs<H>(h.get(), t); }
};

template <class V>
concept Readable = requires(V& v, std::string_view t) {
    { Codec<V>::get(v) } -> std::same_as<std::string>;
    { Codec<V>::set(v, t) } -> std::same_as<Error>;
};

template <class V>
struct ArrayTraits : std::false_type {};
template <class E, class A>
struct ArrayTraits<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class E, size_t N>
struct ArrayTraits<std::array<E, N>> : std::true_type {
    using Element = E;
};
template <class E, size_t N>
struct ArrayTraits<E[N]> : std::true_type {
    using Element = E;
};

/// An argument of an operation, converted from its text.
template <class A>
struct Argument {
    using Stored = std::remove_cvref_t<A>;
    static_assert(Readable<Stored>, "operation arguments are int, float, bool or std::string");
    static Error read(const std::string& text, Stored& out) { return Codec<Stored>::set(out, text); }
};

// --- Registration ----------------------------------------------------------

template <class T>
void* findLive() {
    if constexpr (requires { T::instance.get(); }) {
        return static_cast<void*>(static_cast<T*>(T::instance.get()));
    } else {
        World* w = World::currentOrNull();
        if (!w) return nullptr;
        if (T* t = w->findComponent<T>()) return t;
        return w->findComponent<T>(true);
    }
}

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {
        if (!info_.live) info_.live = &findLive<T>;
    }

    /// A data member: a value, a handle, or an array of those.
    template <class V>
    ClassBuilder& field(std::string name, V T::*member) {
        Field f;
        if constexpr (ArrayTraits<V>::value) {
            using E = typename ArrayTraits<V>::Element;
            static_assert(Readable<E>, "no console codec for this array's elements");
            f.size = [member](void* self) { return std::size(static_cast<T*>(self)->*member); };
            f.getAt = [member](void* self, size_t i) { return Codec<E>::get((static_cast<T*>(self)->*member)[i]); };
            f.setAt = [member](void* self, size_t i, std::string_view v) {
                return Codec<E>::set((static_cast<T*>(self)->*member)[i], v);
            };
            f.get = [member](void* self) {
                std::string out = "[";
                const auto& a = static_cast<T*>(self)->*member;
                for (size_t i = 0; i < std::size(a); ++i) out += (i ? ", " : "") + Codec<E>::get(a[i]);
                return out + "]";
            };
        } else {
            static_assert(Readable<V>, "no console codec for this member's type");
            f.get = [member](void* self) { return Codec<V>::get(static_cast<T*>(self)->*member); };
            if constexpr (!std::is_const_v<V>) {
                f.set = [member](void* self, std::string_view v) {
                    return Codec<V>::set(static_cast<T*>(self)->*member, v);
                };
            }
        }
        info_.fields[std::move(name)] = std::move(f);
        return *this;
    }

    /// A computed value; read-only without a setter.
    template <class V>
    ClassBuilder& property(std::string name, std::function<V(T&)> get, std::function<void(T&, V)> set = {}) {
        static_assert(Readable<V>, "no console codec for this property's type");
        Field f;
        f.get = [get](void* self) { return Codec<V>::get(get(*static_cast<T*>(self))); };
        if (set) {
            f.set = [set](void* self, std::string_view text) {
                V v{};
                if (Error e = Codec<V>::set(v, text); !e.empty()) return e;
                set(*static_cast<T*>(self), std::move(v));
                return Error{};
            };
        }
        info_.fields[std::move(name)] = std::move(f);
        return *this;
    }

    /// A member function whose arguments are int, float, bool or text.
    template <class R, class C, class... A>
        requires std::is_base_of_v<C, T>
    ClassBuilder& op(std::string name, R (C::*fn)(A...)) {
        return addOp<A...>(std::move(name), [fn](T& self, A... a) { (self.*fn)(std::forward<A>(a)...); });
    }
    template <class R, class C, class... A>
        requires std::is_base_of_v<C, T>
    ClassBuilder& op(std::string name, R (C::*fn)(A...) const) {
        return addOp<A...>(std::move(name), [fn](T& self, A... a) { (self.*fn)(std::forward<A>(a)...); });
    }
    /// Any callable taking (T&, arguments...).
    template <class... A, class F>
    ClassBuilder& op(std::string name, F fn) {
        return addOp<A...>(std::move(name), [fn](T& self, A... a) { fn(self, std::forward<A>(a)...); });
    }

    /// Replaces the search for the live object.
    ClassBuilder& live(std::function<T*()> find) {
        info_.live = [find] { return static_cast<void*>(find()); };
        return *this;
    }

private:
    template <class... A, class Call>
    ClassBuilder& addOp(std::string name, Call call) {
        Operation op;
        op.arity = sizeof...(A);
        op.call = [call](void* self, const std::vector<std::string>& args) -> Error {
            std::tuple<typename Argument<A>::Stored...> values;
            Error error;
            size_t i = 0;
            std::apply(
                [&](auto&... v) {
                    ((error.empty() ? (error = Argument<A>::read(args[i], v), ++i) : ++i), ...);
                },
                values);
            if (!error.empty()) return error;
            std::apply([&](auto&... v) { call(*static_cast<T*>(self), v...); }, values);
            return {};
        };
        info_.operations[std::move(name)] = std::move(op);
        return *this;
    }

    ClassInfo& info_;
};

/// Starts or extends the registration of a class under a name.
template <class T>
ClassBuilder<T> registerClass(std::string_view name) {
    return ClassBuilder<T>(classEntry(name));
}

}  // namespace engine::reflect
