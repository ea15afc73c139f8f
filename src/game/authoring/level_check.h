#pragma once
// The level checker: the mistakes that load without a word (a tag in the wrong case, no finish, a
// button bound to nothing, a crown with no spawn point, floors that overlap, ...), each with its
// place in the file and what to do; and, where a level has a finish script beside it, a run that
// proves it can be finished. `linerunner check` prints them (docs/authoring.md).
#include <filesystem>
#include <string>
#include <vector>

namespace lr::check {

struct Finding {
    std::string file;
    int line = 0; // from 1; 0 when the finding has no place in the file
    int column = 0;
    std::string object; // the object's path, when there is one
    std::string problem;
    std::string fix;
};

// One scene file (in the project above it, when there is one). With `play` false the scripts
// beside it are not played: the checks need no run, so the game itself may check a file.
std::vector<Finding> checkFile(const std::filesystem::path& scene, bool play = true);
// Every scene of a project folder.
std::vector<Finding> checkProject(const std::filesystem::path& dir);

// FILE:LINE:COL: object PATH: problem: fix
std::string text(const Finding& f);
// A JSON list of objects with file, line, column, object, problem and fix.
std::string json(const std::vector<Finding>& findings);

} // namespace lr::check
