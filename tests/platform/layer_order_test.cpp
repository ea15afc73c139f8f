// The platform's folders sit in layers (docs/engine.md lists them, lowest first): a file may
// include its own folder and the layers below, never a layer above or a folder beside its own.
// The game sits over the platform and the command line over both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
// Both docs and src are looked up from here, and reported paths are relative to it.
const fs::path kRoot = fs::path(LR_TEST_DIR).parent_path();

// Folder name -> layer, from the numbered list under "## Layers" in docs/engine.md.
std::map<std::string, int> layersFromDocs() {
    std::ifstream in(kRoot / "docs" / "engine.md");
    std::map<std::string, int> layers;
    bool inSection = false;
    // The first pattern takes the number and all before the first colon, the second each name in
    // backticks: "2. `a`, `b`: text" puts both a and b on layer 2.
    const std::regex item(R"(^(\d+)\. ([^:]*):)"), name("`([a-z_]+)`");
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading switches the section on or off, so numbered lists elsewhere in
        // the document don't count. A "### " line doesn't start with "## " and leaves the state
        // alone.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Layers";
        std::smatch m;
        if (!inSection || !std::regex_search(line, m, item)) continue;
        const int layer = std::stoi(m[1]);
        const std::string names = m[2];
        for (auto it = std::sregex_iterator(names.begin(), names.end(), name); it != std::sregex_iterator();
             ++it)
            layers[(*it)[1]] = layer;
    }
    return layers;
}

struct Include {
    fs::path file;
    int line;
    std::string target; // the path in quotes
};

std::vector<Include> includesUnder(const fs::path& dir) {
    std::vector<Include> out;
    // Only quoted includes match; angle brackets are left out. The raw string needs its own
    // delimiter because the pattern itself contains a bracket followed by a quote.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            // Counted before the match, so line numbers start at 1 as in an editor.
            ++n;
            std::smatch m;
            if (std::regex_search(line, m, include))
                out.push_back({fs::relative(entry.path(), kRoot), n, m[1]});
        }
    }
    return out;
}

// "platform/render/camera.h" -> "render"; empty for anything else.
std::string platformFolder(const std::string& path) {
    // 9 is the length of "platform/". In "platform/render/camera.h" the next slash is at 15, so
    // the six characters from 9 are "render"; a file right under platform/ has no second slash and
    // gives empty.
    if (path.rfind("platform/", 0) != 0) return {};
    const auto slash = path.find('/', 9);
    return slash == std::string::npos ? std::string{} : path.substr(9, slash - 9);
}

TEST(LayerOrder, EveryPlatformFolderHasALayer) {
    const auto layers = layersFromDocs();
    ASSERT_FALSE(layers.empty()) << "docs/engine.md has no numbered list under \"## Layers\"";
    for (const auto& entry : fs::directory_iterator(kRoot / "src" / "platform")) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_TRUE(layers.count(folder))
            << "src/platform/" << folder << " is missing from the layers in docs/engine.md";
    }
}

TEST(LayerOrder, NoIncludeClimbs) {
    const auto layers = layersFromDocs();
    for (const Include& inc : includesUnder(kRoot / "src" / "platform")) {
        // The path reads src/platform/<folder>/..., so its third part is the folder. A file lying
        // directly in src/platform gives its own name there, which has no layer and is passed over
        // below.
        const std::string from =
            inc.file.begin()->string() == "src" ? std::next(inc.file.begin(), 2)->string() : "";
        const std::string to = platformFolder(inc.target);
        const std::string where =
            inc.file.string() + ":" + std::to_string(inc.line) + " includes " + inc.target;
        EXPECT_TRUE(inc.target.rfind("game/", 0) != 0 && inc.target.rfind("main/", 0) != 0)
            << where << ": the platform never includes the game or the command line";
        // A folder without a layer can't be compared; the test above is what reports it.
        if (to.empty() || to == from || !layers.count(from) || !layers.count(to)) continue;
        // Strictly lower: an include between two folders on the same layer fails too, while one
        // within the same folder was let through above.
        EXPECT_LT(layers.at(to), layers.at(from)) << where << ": " << to << " is on layer " << layers.at(to)
                                                  << ", " << from << " on layer " << layers.at(from);
    }
    for (const Include& inc : includesUnder(kRoot / "src" / "game"))
        EXPECT_NE(inc.target.rfind("main/", 0), 0u)
            << inc.file.string() << ":" << inc.line << " includes " << inc.target
            << ": the game never includes the command line";
}

} // namespace
