/*
 * Loads libraries through dlopen and turns the loader's last error into a reason the caller can
 * show.
 */
#include "platform/core/shared_library.h"

namespace lr {
namespace {

std::string lastError() {
    const char* error = dlerror();
    return error ? error : "no reason given";
}

} // namespace

void* loadLibrary(const char* file, std::string& why) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) why = std::string("cannot load ") + file + ": " + lastError();
    return library;
}

void dropIncompleteLibrary(void* library, const char* file, std::string& why) {
    // The error text is read before dlclose, which could replace it.
    why = std::string(file) + " lacks a call the game makes (too old?): " + lastError();
    dlclose(library);
}

} // namespace lr
