#pragma once
// `linerunner check FILE|--project DIR [--json]`: the level checker (docs/authoring.md).
#include <iosfwd>
#include <string>

namespace lr {

struct CheckCommand {
    std::string file;
    std::string project;
    bool json = false;
};

// 0 when nothing is found, 1 with findings, 2 when the file cannot be read.
int runCheckCommand(const CheckCommand& c, std::ostream& out, std::ostream& err);

} // namespace lr
