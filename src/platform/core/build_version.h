#pragma once
// The version of this build, set once in the top CMakeLists.txt (project VERSION), which every
// command and tool prints for --version and the about panel shows.
#include <string>

namespace lr {

const char* buildVersion();
// "<program> <version>", the line --version prints.
std::string versionLine(const std::string& program);

} // namespace lr
