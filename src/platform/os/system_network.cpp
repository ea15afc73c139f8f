#include "platform/os/system_network.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace lr {
namespace {

// /proc/net/route: "Iface Destination Gateway Flags ..." in hex; the default route has
// destination 0 and is up (flag 0x1).
bool ipv4DefaultRoute() {
    std::ifstream in("/proc/net/route");
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway;
        unsigned flags = 0;
        if (fields >> iface >> destination >> gateway >> std::hex >> flags && destination == "00000000" &&
            (flags & 1u))
            return true;
    }
    return false;
}

// /proc/net/ipv6_route: destination, its prefix length, ..., flags, interface; the default route
// is ::/0 on an interface other than the loopback.
bool ipv6DefaultRoute() {
    std::ifstream in("/proc/net/ipv6_route");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >>
              flags >> iface))
            continue;
        if (destination == std::string(32, '0') && prefix == "00" && iface != "lo") return true;
    }
    return false;
}

} // namespace

bool systemHasDefaultRoute() { return ipv4DefaultRoute() || ipv6DefaultRoute(); }

bool openInSystemBrowser(const std::string& url, std::string* why) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        if (why) *why = "cannot start xdg-open: " + std::string(std::strerror(error));
        return false;
    }
    // xdg-open hands over to the browser and ends; collect it so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace lr
