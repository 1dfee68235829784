#pragma once
// A library the game opens only when it first needs it (sound, pictures,
// text, HTTP), so a run that never plays a sound or draws a text never loads
// it, nor the codecs and TLS stacks behind it. The browser build links them
// all in and has no opening to do.
//
// A library's calls are listed once, as X(name) in a macro, and looked up
// together; see `LibraryCalls`.
#include <mutex>
#include <string>

namespace engine {

class SharedLibrary {
public:
    /// `soname`: the library's file name as the dynamic linker finds it.
    explicit SharedLibrary(const char* soname) : soname_(soname) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    const char* soname() const { return soname_; }
    /// Opens it on the first call (from any thread); false when it cannot
    /// be opened, with the reason in error().
    bool open();
    /// A symbol of the opened library, or nullptr (the reason in error()).
    void* find(const char* symbol);
    /// What went wrong, naming the library: "libX.so.1 could not be opened: ...".
    const std::string& error() const { return error_; }

private:
    const char* soname_;
    std::once_flag once_;
    [[maybe_unused]] void* handle_ = nullptr;  // the browser build opens nothing
    std::string error_;
};

/// Starts opening SDL2 (engine/core/sdl_library.h) on a thread of its own,
/// so its first use finds it open; nothing in the browser build.
void openSdlAhead();

}  // namespace engine

// The table of a library's calls, each a pointer of its declared type:
//   #define MIXER_CALLS(X) X(Mix_Init) X(Mix_Quit)
//   TERMINUS_LIBRARY_CALLS(MixerCalls, MIXER_CALLS)
// declares `struct MixerCalls` and `const MixerCalls* MixerCalls::get(SharedLibrary&)`:
// the table once every call is found (nullptr otherwise, the library's
// error() saying why). In the browser build the calls are the linked ones.
#define TERMINUS_LIBRARY_CALL_FIELD(f) decltype(&::f) f = nullptr;
#ifdef __EMSCRIPTEN__
#define TERMINUS_LIBRARY_CALL_FIND(f) calls.f = &::f;
#else
#define TERMINUS_LIBRARY_CALL_FIND(f) \
    found = found && (calls.f = reinterpret_cast<decltype(&::f)>(library.find(#f))) != nullptr;
#endif
#define TERMINUS_LIBRARY_CALLS(Name, LIST)                                          \
    struct Name {                                                                   \
        LIST(TERMINUS_LIBRARY_CALL_FIELD)                                           \
        static const Name* get(::engine::SharedLibrary& library) {                  \
            static const Name* table = [&]() -> const Name* {                       \
                static Name calls;                                                  \
                bool found = library.open();                                        \
                LIST(TERMINUS_LIBRARY_CALL_FIND)                                    \
                return found ? &calls : nullptr;                                    \
            }();                                                                    \
            return table;                                                           \
        }                                                                           \
    };
