#pragma once
// The checker's run: a level played with the scripts beside it (NAME-finish.txt, NAME-crown*.txt,
// beside the scene or in ../scripts/), to prove it can be finished and that its crowns are reached
// and continue with the right heading.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/yaml_document.h"

namespace lr::check {

struct ProofCrown {
    std::string path;
    int targetTurn = 0;
    YamlNode at; // the Checkpoint's place in the file
};

struct ProofFinding {
    YamlNode at; // may be absent
    std::string object;
    std::string problem;
    std::string fix;
};

// The scripts found for a scene file: the finish script first (empty when there is none).
std::vector<std::filesystem::path> levelScripts(const std::filesystem::path& scene);

std::vector<ProofFinding> proveScene(const std::filesystem::path& scene, const std::string& linePath,
                                     const std::vector<ProofCrown>& crowns);

} // namespace lr::check
