#include "platform/os/processes.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/service_error.h"

namespace lr {
namespace {

// The whole of a small /proc file, or nothing when it cannot be read (the process has gone).
bool readSmallFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // A process that ends between the open and the read fails the read with ESRCH, which
    // libstdc++'s file buffer throws whatever the stream's exception mask says.
    try {
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    return !in.bad();
}

bool processId(const std::string& folder, int& id) {
    auto [end, ec] = std::from_chars(folder.data(), folder.data() + folder.size(), id);
    return ec == std::errc() && end == folder.data() + folder.size() && id > 0;
}

} // namespace

std::vector<ProcessInfo> Processes::GetProcesses() {
    std::error_code ec;
    std::filesystem::directory_iterator it(root_, ec);
    if (ec) throw ServiceError("cannot read the process list at " + root_.string() + ": " + ec.message());
    std::vector<ProcessInfo> list;
    for (const auto& entry : it) {
        int id = 0;
        if (!processId(entry.path().filename().string(), id)) continue;
        std::string name;
        if (!readSmallFile(entry.path() / "comm", name)) continue; // ended while we looked
        if (!name.empty() && name.back() == '\n') name.pop_back();
        list.emplace_back(id, std::move(name), entry.path());
    }
    std::sort(list.begin(), list.end(),
              [](const ProcessInfo& a, const ProcessInfo& b) { return a.Id() < b.Id(); });
    return list;
}

std::string ProcessInfo::describe() const {
    std::string cmdline;
    if (!readSmallFile(folder_ / "cmdline", cmdline))
        throw ServiceError("process " + std::to_string(id_) + " (" + name_ +
                           ") has ended: " + std::strerror(errno));
    std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
    while (!cmdline.empty() && cmdline.back() == ' ')
        cmdline.pop_back();
    std::string line = "Process " + std::to_string(id_) + " (" + name_ + ")";
    if (!cmdline.empty()) line += ": " + cmdline;
    return line;
}

} // namespace lr
