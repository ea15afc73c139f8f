#pragma once
// A planned course handed to the course tool: its description (docs/authoring.md: the beat times,
// the speed, the legs in beats with their crowns and the zones that change the colours at each
// section), built in memory for the tool to lay, prove and write, and written beside the level in
// the tool's format so an author can open and change it; and level.yaml, what the level list reads.
#include <filesystem>
#include <optional>
#include <string>

#include "game/authoring/course.h"
#include "game/music/course_plan.h"

namespace lr::game::music {

struct LevelNames {
    std::string name;  // the scene's name and file stem
    std::string title; // the start prompt's and the card's (no quotes or backslashes)
    std::string song;  // the song as level.yaml names it: a file beside the scene, or a full path
    int levelId = 0;
    std::optional<int> levelSelect; // the build index the panels' Levels buttons go to
};

// The plan as a course description, the song at `songFile`.
course::Description describeCourse(const CoursePlan& plan, const LevelNames& names,
                                   const std::filesystem::path& songFile);

std::string courseDescriptionText(const course::Description& course, const LevelNames& names);
std::string levelFile(const CoursePlan& plan, const LevelNames& names);

} // namespace lr::game::music
