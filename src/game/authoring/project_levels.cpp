/*
 * Adds a level to a project file by inserting lines into its text. addLevel refuses a name already
 * in use, reads all lines into memory, places one entry in the scene list and one in the list of
 * cards, and writes the whole file back. The insertion works on line prefixes alone: it expects
 * list keys at column 0 and entries indented by two spaces.
 */
#include "game/authoring/project_levels.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/scene/project.h"

namespace lr::authoring {
namespace {

// Two decimals a channel and a fixed alpha of 1, so {0.5, 0.25, 1} becomes "[0.50, 0.25, 1.00,
// 1]".
std::string colour(const float c[3]) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.2f, %.2f, %.2f, 1]", c[0], c[1], c[2]);
    return buf;
}

bool isEntry(const std::string& line) { return line.rfind("  - ", 0) == 0; }
// Marks where a list ends. Comments at column 0 are excluded, so one standing between entries does
// not cut the list short.
bool isTopKey(const std::string& line) {
    return !line.empty() && line[0] != ' ' && line[0] != '#' && line.find(':') != std::string::npos;
}

} // namespace

void addLevel(const std::filesystem::path& projectFile, const LevelEntry& level) {
    // Tested before anything is changed, so a refused name leaves the file as it was.
    if (Project::load(projectFile)->indexOf(level.name) >= 0)
        throw std::runtime_error(projectFile.string() + " has a scene named " + level.name + " already");
    std::ifstream in(projectFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);

    // After the last entry of a top-level list, or at the end when there is none.
    auto appendTo = [&](const std::string& key, const std::string& entry, const std::string& header) {
        std::size_t at = lines.size();
        bool found = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The colon is part of the prefix, so a longer key that merely begins with the same
            // word does not match.
            if (lines[i].rfind(key + ":", 0) == 0) {
                found = true;
                at = i + 1;
                // `at` moves only past entries, so blank lines and comments after the last one
                // stay below the new entry. With "scenes:" on index 0, entries on 1 and 2 and a
                // blank on 3, the entry goes in at 3. An empty list takes it right under its key.
                for (std::size_t j = i + 1; j < lines.size() && !isTopKey(lines[j]); ++j)
                    if (isEntry(lines[j])) at = j + 1;
                break;
            }
        }
        if (!found) {
            // A new list is set off from the text above by a blank line, unless the file is empty
            // or already ends in one.
            if (!lines.empty() && !lines.back().empty()) lines.push_back("");
            lines.push_back(header);
            lines.push_back(key + ":");
            at = lines.size();
        }
        lines.insert(lines.begin() + static_cast<long>(at), entry);
    };
    // The scene is registered under level.name and the card below refers to it by that same name,
    // so the two entries must agree.
    appendTo("scenes", "  - {name: " + level.name + ", file: " + level.scene + "}", "");
    appendTo("levels",
             "  - {name: " + level.name + ", scene: " + level.name + ", preview: " + level.preview +
                 ", color: " + colour(level.color) + "}",
             "# The level select's cards, in order: the scene each plays, its preview song and background\n"
             "# colour (docs/authoring.md).");
    std::ostringstream text;
    for (const std::string& line : lines)
        text << line << "\n";
    // Binary mode keeps the line ends as "\n" on platforms that would otherwise translate them.
    // Opening truncates the file, which is why the full text is assembled first.
    std::ofstream out(projectFile, std::ios::binary);
    out << text.str();
    // Flushing here brings a write error to light while it can still be thrown; the stream's
    // destructor would swallow it.
    if (!out.flush()) throw std::runtime_error("cannot write " + projectFile.string());
}

} // namespace lr::authoring
