#include "game/music/course_description.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace lr::game::music {
namespace {

// Skies of the sections, in turn: day, dusk, night, dawn, mint, ember.
constexpr std::array<std::array<double, 3>, 6> kSkies{{
    {0.55, 0.7, 0.95},
    {0.45, 0.25, 0.45},
    {0.05, 0.05, 0.15},
    {0.95, 0.6, 0.35},
    {0.3, 0.6, 0.55},
    {0.25, 0.08, 0.05},
}};

// A leg holds a section's two zones from 2 units in, 1.2 apart, and 1.5 clear before its corner.
constexpr double kRoomForZones = 6.5;
constexpr double kRoomForScenery = 10; // legs this long get blocks beside them that grow

std::string num(double v, const char* format = "%.4f") {
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

std::string quoted(const std::string& text) {
    std::string q = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') q += '\\';
        q += ch;
    }
    return q + "\"";
}

// The sky and the fog turned to section `k`'s colour as the line passes.
std::vector<course::Zone> sectionZones(std::size_t k) {
    const std::array<double, 3>& c = kSkies[k % kSkies.size()];
    const std::string colour = "[" + num(c[0]) + ", " + num(c[1]) + ", " + num(c[2]) + ", 1]";
    return {{{"TriggerTypes: CameraBackground", "ColorTo: " + colour, "lerpSpeed: 2", "endLerp: 3"}},
            {{"TriggerTypes: Fog", "DensityTo: 0.012", "ColorTo: " + colour, "ColorSpeed: 2", "endLerp: 3"}}};
}

} // namespace

course::Description describeCourse(const CoursePlan& plan, const LevelNames& names,
                                   const std::filesystem::path& songFile) {
    course::Description d;
    d.name = names.name;
    d.title = names.title;
    d.level = names.levelId;
    d.levelSelect = names.levelSelect;
    d.song = songFile;
    d.file = names.name + ".course.yaml";
    // Rounded as the written description gives them, so that it lays this very level again.
    for (double t : plan.beatTimes)
        d.beatTimes.push_back(std::round(t * 1e4) / 1e4);
    d.speed = static_cast<float>(std::round(plan.speed * 1e3) / 1e3);

    std::vector<double> ends = plan.turns;
    ends.push_back(plan.finish);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        course::Leg leg;
        leg.beats = ends[i] - (i ? ends[i - 1] : 0);
        d.legs.push_back(leg);
    }
    auto lengthOf = [&](std::size_t i) {
        return plan.speed * (plan.timeOf(ends[i]) - (i ? plan.timeOf(ends[i - 1]) : 0.0));
    };
    for (std::size_t i = 0; i < d.legs.size(); ++i)
        if (lengthOf(i) >= kRoomForScenery) d.legs[i].scenery = {"grow"};
    auto legAt = [&](double beat) {
        std::size_t i = 0;
        while (i + 1 < ends.size() && ends[i] <= beat)
            ++i;
        return i;
    };
    // A crown on the leg its section starts in, or the next free one; never on the last.
    for (double beat : plan.crowns) {
        std::size_t i = legAt(beat);
        while (i + 1 < d.legs.size() && d.legs[i].crown)
            ++i;
        if (i + 1 < d.legs.size()) d.legs[i].crown = true;
    }
    // The colours change on the first leg from the section's start with room for its zones.
    for (std::size_t k = 0; k < plan.sections.size(); ++k) {
        std::size_t i = legAt(plan.sections[k]);
        while (i < d.legs.size() && (!d.legs[i].zones.empty() || lengthOf(i) < kRoomForZones))
            ++i;
        if (i < d.legs.size()) d.legs[i].zones = sectionZones(k + 1);
    }
    return d;
}

std::string courseDescriptionText(const course::Description& d, const LevelNames& n) {
    std::string s =
        "# The course of " + n.name + ", laid by linerunner from-song on the beats found in its song.\n";
    s += "name: " + d.name + "\ntitle: " + quoted(d.title) + "\nlevel: " + std::to_string(d.level) + "\n";
    if (d.levelSelect) s += "levelSelect: " + std::to_string(*d.levelSelect) + "\n";
    s += "song: " + quoted(n.song) + "\nspeed: " + num(d.speed) + "\nbeatTimes: [";
    for (std::size_t i = 0; i < d.beatTimes.size(); ++i)
        s += (i ? ", " : "") + num(d.beatTimes[i]);
    s += "]\nlegs:\n";
    for (const course::Leg& leg : d.legs) {
        s += "  - {beats: " + num(leg.beats);
        if (leg.crown) s += ", crown: true";
        for (const std::string& kind : leg.scenery)
            s += ", scenery: [" + kind + "]";
        if (!leg.zones.empty()) {
            s += ", zones: [";
            for (std::size_t z = 0; z < leg.zones.size(); ++z) {
                s += z ? ", {" : "{";
                for (std::size_t f = 0; f < leg.zones[z].fields.size(); ++f)
                    s += (f ? ", " : "") + leg.zones[z].fields[f];
                s += "}";
            }
            s += "]";
        }
        s += "}\n";
    }
    return s;
}

std::string levelFile(const CoursePlan& plan, const LevelNames& n) {
    std::string s = "# A level laid from a song by linerunner from-song.\n";
    // name and color: the level select's card; scene and song: its files, as the level list reads them.
    // The level select blends its sky to the colour: dark, so the menu's labels read on it, and
    // one a difficulty.
    const char* colour = plan.difficulty == Difficulty::easy   ? "[0.06, 0.16, 0.12, 1]"
                         : plan.difficulty == Difficulty::hard ? "[0.2, 0.06, 0.1, 1]"
                                                               : "[0.08, 0.1, 0.24, 1]";
    s += "name: " + quoted(n.title + " (" + nameOf(plan.difficulty) + ")") + "\ncolor: " + colour + "\n";
    s += "scene: " + n.name + ".yaml\nsong: " + quoted(n.song) + "\n";
    s += "difficulty: " + std::string(nameOf(plan.difficulty)) + "\ntempo: " + num(plan.tempo, "%.2f") + "\n";
    s += "beats: " + std::to_string(plan.beatTimes.size()) + "\nlevel: " + std::to_string(n.levelId) + "\n";
    return s;
}

} // namespace lr::game::music
