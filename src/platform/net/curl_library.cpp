#include "platform/net/curl_library.h"

#include <dlfcn.h>

namespace lr {
namespace {

template <typename Function> bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

std::optional<CurlLibrary> CurlLibrary::open(const char* file, std::string& why) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        why = std::string("cannot load ") + file + ": " + (error ? error : "no reason given");
        return std::nullopt;
    }
    CurlLibrary c{};
    const bool complete =
        bind(library, "curl_global_init", c.globalInit) &&
        bind(library, "curl_global_cleanup", c.globalCleanup) &&
        bind(library, "curl_easy_init", c.easyInit) && bind(library, "curl_easy_setopt", c.easySetopt) &&
        bind(library, "curl_easy_getinfo", c.easyGetinfo) &&
        bind(library, "curl_easy_strerror", c.easyStrerror) &&
        bind(library, "curl_easy_cleanup", c.easyCleanup) && bind(library, "curl_multi_init", c.multiInit) &&
        bind(library, "curl_multi_cleanup", c.multiCleanup) &&
        bind(library, "curl_multi_add_handle", c.multiAddHandle) &&
        bind(library, "curl_multi_remove_handle", c.multiRemoveHandle) &&
        bind(library, "curl_multi_perform", c.multiPerform) &&
        bind(library, "curl_multi_info_read", c.multiInfoRead) &&
        bind(library, "curl_multi_poll", c.multiPoll) && bind(library, "curl_multi_wakeup", c.multiWakeup);
    if (!complete) {
        const char* error = dlerror();
        why = std::string(file) +
              " lacks a call the game makes (too old?): " + (error ? error : "no reason given");
        dlclose(library);
        return std::nullopt;
    }
    return c;
}

} // namespace lr
