// linerunner: the game's command line. `play` (or no subcommand at all) starts the game in a
// window (or plays headless where there is no display), `run` is the headless runner for level
// authors and tests, `prefs` reads and writes the preference store, `types` lists what scene
// files can set. The commands that load scenes keep the files they parse in the cache folder
// (platform/scene/parsed_cache.h) unless told not to.
#include <CLI/CLI.hpp>

#include <iostream>

#include "main/check_command.h"
#include "main/course_command.h"
#include "main/from_song_command.h"
#include "main/new_level_command.h"
#include "main/number_options.h"
#include "main/play.h"
#include "main/prefs_command.h"
#include "main/types_command.h"
#include "platform/core/build_version.h"
#include "platform/core/xdg.h"
#include "platform/runner/runner.h"
#include "platform/scene/parsed_cache.h"

namespace {

// Points the parsed-file cache at a folder under the user's cache home. With --no-cache, or when
// no cache home is known, no folder is set. Call it before the command that loads scenes, since it
// affects only what is parsed afterwards.
void keepParsedFiles(bool noCache) {
    if (noCache) return;
    if (const std::filesystem::path home = lr::xdg::cacheHome(); !home.empty())
        lr::parsed_cache::setFolder(home / "linerunner" / "parsed");
}

// --version on the command and on each of its subcommands, at every depth.
void addVersionFlags(CLI::App& command, const std::string& line) {
    // CLI11 sets a version flag on one command at a time, so the tree is walked recursively. The
    // filter that accepts everything matters: with a filter get_subcommands gives the subcommands
    // that were defined, without one it gives those that were parsed, and nothing has been parsed
    // yet.
    command.set_version_flag("--version", line, "Print the version and exit");
    for (CLI::App* sub : command.get_subcommands([](CLI::App*) { return true; }))
        addVersionFlags(*sub, line);
}

} // namespace

// Binds every option to a field of a plain struct, parses once, then hands the filled struct to
// the command that was named. The options write into these locals by reference, so the structs
// have to stay alive until app.parse returns. The exit code is the command's own, or 2 when the
// arguments do not parse.
int main(int argc, char** argv) {
    namespace cli = lr::cli;
    CLI::App app{"linerunner: a rhythm line-runner game"};
    // None or one: with no subcommand each parsed() test below fails and control falls through to
    // play.
    app.require_subcommand(0, 1);

    lr::RunOptions run;
    // The positional argument lands here and is copied to run.sceneFile after parsing only if it
    // is not empty, so that field stays untouched otherwise.
    std::string runScene;
    CLI::App* runCmd =
        app.add_subcommand("run", "Play a scene headless and print watched values as JSON Lines");
    runCmd->add_option("scene", runScene, "A scene file (or use --project with --scene)");
    runCmd->add_option("--project", run.projectDir, "A project folder holding project.yaml");
    runCmd->add_option("--scene", run.scene, "Build index or name of the scene in the project");
    // A check runs while the arguments are parsed, so a value out of range ends in the ParseError
    // handler below, before any scene is loaded.
    runCmd->add_option("--frames", run.frames, "Frames to run (default 600)")
        ->check(cli::wholeNumber(1, cli::kMaxFrames));
    runCmd->add_option("--dt", run.dt, "Unscaled frame time in seconds (default 1/60)")
        ->check(cli::numberIn(cli::kMinFrameTime, cli::kMaxFrameTime));
    runCmd
        ->add_option("--display-fps", run.displayFps,
                     "Stand in for a display drawing this many frames a second (default: one a tick)")
        ->check(cli::positiveNumber(cli::kMaxDisplayFps));
    runCmd
        ->add_option("--display-jitter", run.displayJitterMs,
                     "Vary each display frame's length at random by up to this many milliseconds")
        ->check(cli::positiveNumber(cli::kMaxDisplayJitterMs));
    runCmd->add_option("--input", run.inputFile, "Input script");
    // A CLI11 option that collects a list would swallow the arguments after it. With extra
    // arguments off, each --watch takes one value, so in `--watch a level.yaml` the file is still
    // read as the scene.
    runCmd->add_option("--watch", run.watches, "A value to print (repeatable)")->allow_extra_args(false);
    runCmd->add_option("--every", run.every, "Print every K frames (and always the last)")
        ->check(cli::wholeNumber(1, cli::kMaxFrames));
    runCmd->add_option("--prefs", run.prefsFile, "Preference store file to use");
    runCmd->add_option("--seed", run.seed, "Random seed (default 1)")->check(cli::unsignedNumber());
    runCmd->add_option("--log", run.logFile, "Write the log as JSON Lines to this file");
    runCmd->add_option("--online-base", run.onlineBase,
                       "Address the scenes' web paths are under (\"\" for none)");
    // One variable for the --no-cache flags of both run and play. The check command has no such
    // flag, so it finds this false.
    bool noCache = false;
    runCmd->add_flag("--no-cache", noCache, "Parse every scene file, keeping none in the cache folder");

    lr::PrefsCommand prefs;
    CLI::App* prefsCmd = app.add_subcommand("prefs", "Read and write the preference store");
    // Exactly one action has to be named, which is what allows front() to be read after parsing.
    prefsCmd->require_subcommand(1);
    prefsCmd->add_option("--prefs", prefs.file, "Preference store file (default: the game's own)");
    // --prefs may come before the action or after its arguments.
    prefsCmd->add_subcommand("list", "Every key with its kind and value")->fallthrough();
    // The actions that take a key all store it in the same field, which works because only one
    // action is parsed in a call.
    prefsCmd->add_subcommand("get", "One key's value")
        ->fallthrough()
        ->add_option("key", prefs.key)
        ->required();
    CLI::App* set = prefsCmd->add_subcommand("set", "Store an int or a float")->fallthrough();
    set->add_option("key", prefs.key)->required();
    // The match is exact, with case: `Int` is refused.
    set->add_option("kind", prefs.kind)->required()->check(CLI::IsMember({"int", "float"}));
    set->add_option("value", prefs.value)->required();
    prefsCmd->add_subcommand("remove", "Remove a key")
        ->fallthrough()
        ->add_option("key", prefs.key)
        ->required();

    bool jsonSchema = false;
    app.add_subcommand("types", "List the component types, fields and operations scene files can use")
        ->add_flag("--json-schema", jsonSchema,
                   "Write a JSON Schema of scene files instead, for YAML editors");

    lr::CheckCommand check;
    CLI::App* checkCmd = app.add_subcommand(
        "check", "Find the mistakes in a level that load without a word, and prove it finishes");
    // Both sources are optional to the parser; runCheckCommand is what refuses both or neither.
    checkCmd->add_option("file", check.file, "A scene file (or use --project)");
    checkCmd->add_option("--project", check.project, "Check every scene of this project folder");
    checkCmd->add_flag("--json", check.json, "Print the findings as a JSON list, for editors");

    lr::CourseCommand course;
    CLI::App* courseCmd = app.add_subcommand(
        "course", "Lay a level from its course description, prove it with the runner and write it");
    courseCmd->add_option("file", course.file, "The course description (NAME.course.yaml)")->required();
    courseCmd->add_option("--out", course.out, "Folder to write the level into (default: the description's)");
    courseCmd->add_flag("--dry-run", course.dryRun, "Lay and prove the level, writing nothing");

    lr::NewLevelCommand newLevel;
    CLI::App* newLevelCmd = app.add_subcommand(
        "new-level", "Write a minimal level for a song, proved to finish, into the project");
    newLevelCmd->add_option("name", newLevel.name, "The level's name (letters, digits, - and _)")->required();
    newLevelCmd->add_option("--song", newLevel.song, "The song (OGG, FLAC or WAV)")->required();
    newLevelCmd->add_option("--bpm", newLevel.bpm, "The song's tempo in beats a minute (default 120)");
    newLevelCmd->add_option("--offset", newLevel.offsetMs,
                            "Milliseconds from the start of the song to its first beat (default 0)");
    newLevelCmd->add_option("--project", newLevel.project, "The project folder (default: ./content)");

    lr::FromSongOptions fromSong;
    CLI::App* fromSongCmd =
        app.add_subcommand("from-song", "Lay a level on the beats of a song file and prove it finishes");
    fromSongCmd->add_option("file", fromSong.song, "The song: OGG, FLAC, WAV or MP3")->required();
    // The default quoted in the help is the initial value in FromSongOptions. The text does not
    // follow that value, so change the two together. The word itself is checked in runFromSong,
    // not here.
    fromSongCmd->add_option("--difficulty", fromSong.difficulty, "easy, normal or hard (default normal)");
    fromSongCmd->add_option(
        "--out", fromSong.out,
        "Folder to keep the level's folder in (default $XDG_DATA_HOME/linerunner/levels)");
    fromSongCmd->add_flag("--reference", fromSong.reference,
                          "Refer to the song where it is instead of copying it");
    // The range starts at 0, so the -1 that means "not given" cannot be typed in.
    fromSongCmd
        ->add_option("--level-select", fromSong.levelSelect,
                     "Build index the level's Levels buttons go to (default: the game's My music page)")
        ->check(CLI::Range(0, 9999));
    fromSongCmd->add_flag("--progress", fromSong.progress,
                          "Report each step and how far it has got on standard error, one JSON line each");

    PlayOptions play;
    CLI::App* playCmd = app.add_subcommand("play", "Play the game in a window");
    playCmd->add_option("file", play.file,
                        "A scene file to play on its own (instead of --project and --scene)");
    playCmd->add_option("--project", play.project,
                        "A project folder holding project.yaml (default: the bundled game)");
    playCmd->add_option("--scene", play.scene, "Build index or name of the first scene");
    playCmd->add_option("--input", play.input, "Input script to feed");
    // Zero is allowed here, unlike for run, because it stands for playing without an end.
    playCmd->add_option("--frames", play.frames, "End after N frames (0: no end)")
        ->check(cli::wholeNumber(0, cli::kMaxFrames));
    playCmd->add_option("--screenshot", play.screenshot, "Write the last frame as a PNG");
    playCmd->add_option("--stats", play.stats,
                        "Draw unpaced and write each frame's costs, then a summary, as JSON lines");
    playCmd->add_option("--quality", play.quality, "Quality level to start at, 0 (Very Low) to 5 (Ultra)")
        ->check(cli::wholeNumber(0, 5));
    playCmd->add_option("--prefs", play.prefs, "Preference store file to use");
    playCmd->add_option("--online-base", play.onlineBase,
                        "Address the scenes' web paths are under (\"\" for none)");
    playCmd->add_option("--log", play.log, "Also write the log as JSON Lines to this file");
    playCmd->add_option("--record", play.record,
                        "Write the presses of the last scene played as an input script of times");
    playCmd->add_flag("--watch-files", play.watchFiles,
                      "Reload the scene when it or a file it uses changes, keeping the camera");
    // Beat 0 is a real starting point: fastForwardHook treats only a negative beat as none.
    playCmd
        ->add_option("--from-beat", play.fromBeat,
                     "Start the level at this beat of its song, the line where the course runs then")
        ->check(CLI::Range(0.0, 100000.0));
    // Crowns count from 1, as 0 is how FastForward says that no crown is wanted.
    playCmd->add_option("--from-crown", play.fromCrown, "Start the level just past this crown (1 to 3)")
        ->check(CLI::Range(1, 3));
    playCmd->add_flag("--verbose,-v", play.verbose,
                      "Information lines and the libraries' messages on the terminal too");
    playCmd->add_flag("--no-cache", noCache, "Parse every scene file, keeping none in the cache folder");

    // Must come after the last add_subcommand: the walk reaches only what has been added, so a
    // subcommand defined below this line would lack --version.
    addVersionFlags(app, lr::versionLine("linerunner"));
    try {
        // Version and help requests leave parse as exceptions derived from ParseError, so their
        // handlers stand ahead of it. There app.exit prints what was asked for and gives 0; the
        // general handler would report the request as an error and return 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // One line, as every other error of the command.
        std::cerr << "linerunner: " << e.what() << "\n";
        return 2;
    }

    // At most one of the parsed() tests holds, so their order carries no meaning.
    if (runCmd->parsed()) {
        keepParsedFiles(noCache);
        if (!runScene.empty()) run.sceneFile = runScene;
        return lr::runHeadless(run, std::cout, std::cerr);
    }
    if (prefsCmd->parsed()) {
        // Without a filter get_subcommands lists what was parsed, here the single required action,
        // and its name is passed on as text, such as "get".
        prefs.action = prefsCmd->get_subcommands().front()->get_name();
        return lr::runPrefsCommand(prefs, std::cout, std::cerr);
    }
    if (checkCmd->parsed()) {
        keepParsedFiles(noCache);
        return lr::runCheckCommand(check, std::cout, std::cerr);
    }
    // No cache folder is set here for these three commands.
    if (newLevelCmd->parsed()) return lr::runNewLevelCommand(newLevel, std::cout, std::cerr);
    if (courseCmd->parsed()) return lr::runCourseCommand(course, std::cout, std::cerr);
    if (fromSongCmd->parsed()) return lr::runFromSong(fromSong, std::cout, std::cerr);
    // Looked up by name, and CLI11 throws for a name that was never added, so this has to match
    // the one given to add_subcommand above.
    CLI::App* typesCmd = app.get_subcommand("types");
    if (typesCmd->parsed()) return jsonSchema ? lr::printSceneSchema(std::cout) : lr::printTypes(std::cout);
    // `linerunner` alone plays the game from its first scene, as `play` does and as the desktop
    // menu entry starts it.
    keepParsedFiles(noCache);
    // Without the `play` word the struct holds its initial values, as these options belong to that
    // subcommand and cannot be given without it.
    return runPlay(play, std::cout, std::cerr);
}
