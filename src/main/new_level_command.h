#pragma once
// `linerunner new-level NAME --song FILE [--bpm N --offset MS] [--project DIR]`: a minimal level
// to grow, laid and proved by the course tool, with its entry in the project (docs/authoring.md).
#include <iosfwd>
#include <string>

namespace lr {

struct NewLevelCommand {
    std::string name;
    std::string song;
    double bpm = 120;
    double offsetMs = 0;
    std::string project; // default: ./content when it holds a project.yaml
};

int runNewLevelCommand(const NewLevelCommand& c, std::ostream& out, std::ostream& err);

} // namespace lr
