/*
 * Turns the addresses that scenes give into ones that can be fetched, using one base string shared
 * by the whole process. choose() picks a base without checking it, set() checks and stores it, and
 * resolve() joins relative paths to whatever is stored at that moment.
 */
#include "platform/net/online_base.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace lr {

bool isWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const bool printable =
        std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c != 0x7F; });
    return web && printable && url.size() > (lower[4] == 's' ? 8u : 7u);
}

void OnlineBase::set(const std::string& base) {
    // Throwing before the assignment keeps the previous base.
    if (!base.empty() && !isWebAddress(base))
        throw std::invalid_argument("the online base '" + base + "' is not an http or https address");
    base_ = base;
}

std::optional<std::string> OnlineBase::resolve(const std::string& address, std::string* why) {
    auto refuse = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (isWebAddress(address)) return address;
    if (address.find("://") != std::string::npos) return refuse("only http and https addresses are used");
    if (base_.empty()) return refuse("no online base address is set");
    if (address.empty()) return refuse("the address is empty");
    if (!std::all_of(address.begin(), address.end(), [](unsigned char c) { return c > 0x20 && c != 0x7F; }))
        return refuse("the address holds spaces or control characters");
    const bool slash = base_.back() == '/';
    const std::string path = address.front() == '/' ? address.substr(1) : address;
    return base_ + (slash ? "" : "/") + path;
}

std::string OnlineBase::choose(const std::optional<std::string>& option, const std::string& fromProject) {
    if (option) return *option;
    if (const char* env = std::getenv("LINERUNNER_ONLINE_BASE")) return env;
    return fromProject;
}

} // namespace lr
