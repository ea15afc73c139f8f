#pragma once
// `linerunner prefs`: the preference store from the command line, read and written as the
// game does, to reset progress or set up a test.
#include <iosfwd>
#include <string>

namespace lr {

struct PrefsCommand {
    std::string action; // list, get, set or remove
    std::string file;   // empty: the game's own store
    std::string key;
    std::string kind; // int or float
    std::string value;
};

int runPrefsCommand(const PrefsCommand& command, std::ostream& out, std::ostream& err);

} // namespace lr
