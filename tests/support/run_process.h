#pragma once
// Runs the built linerunner (or any program) with arguments, no shell, and captures what it
// prints. Tests use it to drive the command line as a user or a CI script would.
#include <string>
#include <vector>

namespace lr::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args);
// The built linerunner.
ProcessResult runLinerunner(const std::vector<std::string>& args);

} // namespace lr::test
