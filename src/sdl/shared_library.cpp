/*
 * Opens a library with dlopen, resolves its functions by name and closes it when the object dies.
 */
#include "sdl/shared_library.h"

#include <dlfcn.h>

namespace sip {

SharedLibrary::SharedLibrary(const char* file) : file_(file) {
    handle_ = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        error_ = why ? why : file_ + ": cannot open it";
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_) ::dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    void* found = ::dlsym(handle_, name);
    // Keeps the first missing name only; later misses leave the message as it is.
    if (!found && error_.empty()) error_ = file_ + ": no function " + name;
    return found;
}

}  // namespace sip
