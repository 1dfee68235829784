/*
 * Opens a shared library once, on demand, and looks up its symbols, keeping the failure text in
 * one error string; open() must come before find().
 */
#include "engine/core/shared_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace engine {

bool SharedLibrary::open() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    // The result stands for good: a failed open is not tried again.
    std::call_once(once_, [this] {
        handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = ::dlerror();
            error_ = std::string(soname_) + " could not be opened: " + (why ? why : "not found");
        }
    });
    return handle_ != nullptr;
#endif
}

void* SharedLibrary::find(const char* symbol) {
#ifdef __EMSCRIPTEN__
    (void)symbol;
    return nullptr;
#else
    if (!handle_) return nullptr;
    void* found = ::dlsym(handle_, symbol);
    if (!found && error_.empty()) error_ = std::string(soname_) + " has no " + symbol + " (too old a version?)";
    return found;
#endif
}

}  // namespace engine
