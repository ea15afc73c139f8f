// linerunner: the game's command line. `play` (or no subcommand at all) starts the game in a
// window (or plays headless where there is no display), `run` is the headless runner for level
// authors and tests, `prefs` reads and writes the preference store, `types` lists what scene
// files can set. The commands that load scenes keep the files they parse in the cache folder
// (platform/scene/parsed_cache.h) unless told not to.
#include <CLI/CLI.hpp>

#include <iostream>

#include "main/number_options.h"
#include "main/play.h"
#include "main/prefs_command.h"
#include "main/types_command.h"
#include "platform/core/xdg.h"
#include "platform/runner/runner.h"
#include "platform/scene/parsed_cache.h"

namespace {

void keepParsedFiles(bool noCache) {
    if (noCache) return;
    if (const std::filesystem::path home = lr::xdg::cacheHome(); !home.empty())
        lr::parsed_cache::setFolder(home / "linerunner" / "parsed");
}

} // namespace

int main(int argc, char** argv) {
    namespace cli = lr::cli;
    CLI::App app{"linerunner: a rhythm line-runner game"};
    app.require_subcommand(0, 1);

    lr::RunOptions run;
    std::string runScene;
    CLI::App* runCmd =
        app.add_subcommand("run", "Play a scene headless and print watched values as JSON Lines");
    runCmd->add_option("scene", runScene, "A scene file (or use --project with --scene)");
    runCmd->add_option("--project", run.projectDir, "A project folder holding project.yaml");
    runCmd->add_option("--scene", run.scene, "Build index or name of the scene in the project");
    runCmd->add_option("--frames", run.frames, "Frames to run (default 600)")
        ->check(cli::wholeNumber(1, cli::kMaxFrames));
    runCmd->add_option("--dt", run.dt, "Unscaled frame time in seconds (default 1/60)")
        ->check(cli::positiveNumber(cli::kMaxFrameTime));
    runCmd->add_option("--input", run.inputFile, "Input script");
    runCmd->add_option("--watch", run.watches, "A value to print (repeatable)");
    runCmd->add_option("--every", run.every, "Print every K frames (and always the last)")
        ->check(cli::wholeNumber(1, cli::kMaxFrames));
    runCmd->add_option("--prefs", run.prefsFile, "Preference store file to use");
    runCmd->add_option("--seed", run.seed, "Random seed (default 1)")->check(cli::unsignedNumber());
    runCmd->add_option("--log", run.logFile, "Write the log as JSON Lines to this file");
    runCmd->add_option("--online-base", run.onlineBase,
                       "Address the scenes' web paths are under (\"\" for none)");
    bool noCache = false;
    runCmd->add_flag("--no-cache", noCache, "Parse every scene file, keeping none in the cache folder");

    lr::PrefsCommand prefs;
    CLI::App* prefsCmd = app.add_subcommand("prefs", "Read and write the preference store");
    prefsCmd->require_subcommand(1);
    prefsCmd->add_option("--prefs", prefs.file, "Preference store file (default: the game's own)");
    // --prefs may come before the action or after its arguments.
    prefsCmd->add_subcommand("list", "Every key with its kind and value")->fallthrough();
    prefsCmd->add_subcommand("get", "One key's value")
        ->fallthrough()
        ->add_option("key", prefs.key)
        ->required();
    CLI::App* set = prefsCmd->add_subcommand("set", "Store an int or a float")->fallthrough();
    set->add_option("key", prefs.key)->required();
    set->add_option("kind", prefs.kind)->required()->check(CLI::IsMember({"int", "float"}));
    set->add_option("value", prefs.value)->required();
    prefsCmd->add_subcommand("remove", "Remove a key")
        ->fallthrough()
        ->add_option("key", prefs.key)
        ->required();

    app.add_subcommand("types", "List the component types, fields and operations scene files can use");

    PlayOptions play;
    CLI::App* playCmd = app.add_subcommand("play", "Play the game in a window");
    playCmd->add_option("file", play.file,
                        "A scene file to play on its own (instead of --project and --scene)");
    playCmd->add_option("--project", play.project,
                        "A project folder holding project.yaml (default: the bundled game)");
    playCmd->add_option("--scene", play.scene, "Build index or name of the first scene");
    playCmd->add_option("--input", play.input, "Input script to feed");
    playCmd->add_option("--frames", play.frames, "End after N frames (0: no end)")
        ->check(cli::wholeNumber(0, cli::kMaxFrames));
    playCmd->add_option("--screenshot", play.screenshot, "Write the last frame as a PNG");
    playCmd->add_option("--prefs", play.prefs, "Preference store file to use");
    playCmd->add_option("--online-base", play.onlineBase,
                        "Address the scenes' web paths are under (\"\" for none)");
    playCmd->add_option("--log", play.log, "Also write the log as JSON Lines to this file");
    playCmd->add_flag("--verbose,-v", play.verbose,
                      "Information lines and the libraries' messages on the terminal too");
    playCmd->add_flag("--no-cache", noCache, "Parse every scene file, keeping none in the cache folder");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // One line, as every other error of the command.
        std::cerr << "linerunner: " << e.what() << "\n";
        return 2;
    }

    if (runCmd->parsed()) {
        keepParsedFiles(noCache);
        if (!runScene.empty()) run.sceneFile = runScene;
        return lr::runHeadless(run, std::cout, std::cerr);
    }
    if (prefsCmd->parsed()) {
        prefs.action = prefsCmd->get_subcommands().front()->get_name();
        return lr::runPrefsCommand(prefs, std::cout, std::cerr);
    }
    CLI::App* typesCmd = app.get_subcommand("types");
    if (typesCmd->parsed()) return lr::printTypes(std::cout);
    // `linerunner` alone plays the game from its first scene, as `play` does and as the desktop
    // menu entry starts it.
    keepParsedFiles(noCache);
    return runPlay(play, std::cout, std::cerr);
}
