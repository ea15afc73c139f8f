#include "platform/os/file_chooser.h"

#include <chrono>

namespace lr {
namespace {

namespace fs = std::filesystem;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

fs::path FileChooser::chosen() const {
    std::lock_guard lock(mutex_);
    return chosen_;
}

std::string FileChooser::why() const {
    std::lock_guard lock(mutex_);
    return why_;
}

void FileChooser::waitForAnswer() const {
    while (state_ == State::asking)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void FileChooser::finish(State state, fs::path file, std::string why) {
    {
        std::lock_guard lock(mutex_);
        chosen_ = std::move(file);
        why_ = std::move(why);
    }
    // Set last, so whoever sees the final state already finds the path and reason in place.
    state_ = state;
}

fs::path pathOfFileUri(const std::string& uri) {
    const std::string scheme = "file://";
    if (uri.rfind(scheme, 0) != 0) return {};
    std::string rest = uri.substr(scheme.size());
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') return {}; // a file on another host
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // "%20" gives 2 * 16 + 0 = 32, a space; a '%' without two hex digits after it is kept as
        // it stands.
        if (rest[i] == '%' && i + 2 < rest.size() && hexValue(rest[i + 1]) >= 0 &&
            hexValue(rest[i + 2]) >= 0) {
            path += static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    if (path.find('\0') != std::string::npos) return {};
    return path;
}

} // namespace lr
