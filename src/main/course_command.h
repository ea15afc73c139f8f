#pragma once
// `linerunner course FILE [--out DIR] [--dry-run]`: lays a level from its course description,
// proves it with the runner and writes it (docs/authoring.md).
#include <iosfwd>
#include <string>

namespace lr {

struct CourseCommand {
    std::string file;
    std::string out; // default: the description's folder
    bool dryRun = false;
};

// 0 when written (or proved, with dryRun); 1 when the proof fails; 2 on a bad description.
int runCourseCommand(const CourseCommand& c, std::ostream& out, std::ostream& err);

} // namespace lr
