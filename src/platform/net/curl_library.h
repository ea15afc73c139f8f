#pragma once
// libcurl, opened with dlopen when the first request is sent: a run that fetches nothing never
// maps curl and the libraries it pulls in (TLS, Kerberos, LDAP, SSH, ...), which would take most of
// a short run's start. The table holds the calls the HTTP client makes, typed from curl's header.
#include <curl/curl.h>

#include <optional>
#include <string>

namespace lr {

struct CurlLibrary {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_global_cleanup) globalCleanup;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;

    static constexpr const char* kFile = "libcurl.so.4";

    // The library in `file`, which stays loaded until the process ends; nothing when it cannot be
    // opened or lacks one of the calls, with the reason (naming the file) in `why`.
    static std::optional<CurlLibrary> open(const char* file, std::string& why);
};

} // namespace lr
