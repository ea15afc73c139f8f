/*
 * Fills the table of libcurl calls by looking up each one by name in the opened library, and gives
 * no table when a lookup fails.
 */
#include "platform/net/curl_library.h"

#include "platform/core/shared_library.h"

namespace lr {

std::optional<CurlLibrary> CurlLibrary::open(const char* file, std::string& why) {
    return openLibrary<CurlLibrary>(file, why, [](const LibraryCalls& bind, CurlLibrary& c) {
        // The chain stops at the first call that cannot be bound. A call added to CurlLibrary
        // needs its line here too, or its pointer would be used without having been bound.
        return bind("curl_global_init", c.globalInit) && bind("curl_global_cleanup", c.globalCleanup) &&
               bind("curl_easy_init", c.easyInit) && bind("curl_easy_setopt", c.easySetopt) &&
               bind("curl_easy_getinfo", c.easyGetinfo) && bind("curl_easy_strerror", c.easyStrerror) &&
               bind("curl_easy_cleanup", c.easyCleanup) && bind("curl_multi_init", c.multiInit) &&
               bind("curl_multi_cleanup", c.multiCleanup) &&
               bind("curl_multi_add_handle", c.multiAddHandle) &&
               bind("curl_multi_remove_handle", c.multiRemoveHandle) &&
               bind("curl_multi_perform", c.multiPerform) && bind("curl_multi_info_read", c.multiInfoRead) &&
               bind("curl_multi_poll", c.multiPoll) && bind("curl_multi_wakeup", c.multiWakeup);
    });
}

} // namespace lr
