#pragma once
// What the system itself knows of the network and the browser.
#include <string>

namespace lr {

// True when the system has a default route (IPv4 or IPv6), the sign that addresses beyond this
// machine can be reached. Read from /proc/net; false when that cannot be read.
bool systemHasDefaultRoute();

// Hands a web address to xdg-open, started directly (no shell reads the address) with the
// address as its one argument. False, with the reason in `why`, when it cannot be started.
bool openInSystemBrowser(const std::string& url, std::string* why);

} // namespace lr
