#pragma once
// The course tool: lays an editor-built level on the beats of its song from a course description
// (docs/authoring.md), writes the scene and its playthroughs, and proves them with the runner
// first. `linerunner course` is its command; other tools call it as a library.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lr::course {

// A description that cannot be laid, or a proof that failed: one line, with FILE:LINE: when it
// comes from a place in the description.
struct CourseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The level was laid, but a run of it did not do what its scripts say.
struct ProofError : CourseError {
    using CourseError::CourseError;
};

struct Zone {
    // The Trig fields as YAML flow text, one "key: value" each ("TriggerTypes: Fog").
    std::vector<std::string> fields;
};

struct Leg {
    double beats = 0;
    std::optional<float> speed; // the speed from this leg on
    bool crown = false;
    std::vector<std::string> scenery; // grow, rise, deadly
    std::vector<Zone> zones;
    int line = -1; // where the description gives it, from 1, for messages
};

struct Description {
    std::string name;  // scene name and file stem
    std::string title; // start prompt; empty: the name in capitals
    int level = 100;   // LevelID
    std::filesystem::path song;
    double tempo = 0;              // beats a minute, when beatTimes is empty
    double offsetMs = 0;           // from the start of the song to beat 0
    std::vector<double> beatTimes; // seconds of each beat, instead of tempo and offset
    float speed = 12;
    std::optional<int> levelSelect; // build index of the level select, for the panels' Levels buttons
    std::vector<Leg> legs;
    std::filesystem::path file; // the description's file, when read from one
};

// Reads a description; relative paths in it are made relative to its folder.
Description read(const std::filesystem::path& file);

// Song time in seconds of beat `b` (fractional beats between two).
double beatTime(const Description& d, double beat);

struct LaidLeg {
    double startX = 0, startZ = 0; // the corner it starts at
    double endX = 0, endZ = 0;     // the corner it ends at (the finish for the last leg)
    bool alongZ = true;            // heading +z (yaw 0), else +x (yaw 90)
    float speed = 0;
    long startFrame = 0; // the frame at whose end the line stands at the start corner
    long turnFrame = 0;  // the press that ends it (0 for the last leg)
    double length() const { return (endX - startX) + (endZ - startZ); }
};

struct LaidCrown {
    int leg = 0;
    double along = 0;      // the crown's centre, units into its leg
    long triggerFrame = 0; // the frame whose physics step reaches it
    double spawnX = 0, spawnZ = 0;
    int targetTurn = 0;
};

struct Laid {
    std::vector<LaidLeg> legs;
    std::vector<LaidCrown> crowns;
    std::vector<std::vector<double>>
        alongs; // per leg: how far along it the line stands at the end of each frame from startFrame
    long finishFrame = 0;              // the frame whose physics step reaches the finish
    std::vector<std::string> warnings; // turns that fall between ticks, and the like
};

constexpr long kStartFrame = 60; // the first press: the start prompt is up for a second

// Walks the line frame by frame as the game moves it and fixes every corner, turn and crown.
Laid lay(const Description& d);

struct Rendered {
    std::string scene;
    std::string finishScript;
    std::vector<std::string> crownScripts; // one a crown
    long frames = 0;                       // how long a run of the finish script needs
};

// How many frames crown K's script runs behind the finish script once it has continued: its
// frame F + shift plays as frame F of the finish script.
long crownResumeShift(const Laid& laid, std::size_t crown);

// The scene and script texts, for a scene written into `folder`.
Rendered render(const Description& d, const Laid& laid, const std::filesystem::path& folder);

// Plays the rendered scene (written to `sceneFile`, the scripts beside it in a scratch folder)
// with the runner: the finish script must finish, every crown script must continue from its
// crown in step and finish. Throws CourseError saying what the run did instead.
void prove(const Description& d, const Laid& laid, const Rendered& r, const std::filesystem::path& sceneFile);

struct Result {
    Laid laid;
    std::filesystem::path scene;
    std::vector<std::filesystem::path> scripts;
};

// Lays, renders, proves and writes <folder>/<name>.yaml, <name>-finish.txt and <name>-crownK.txt.
// With `write` false it proves only. Nothing is written when anything fails.
Result make(const Description& d, const std::filesystem::path& folder, bool write = true);

} // namespace lr::course
