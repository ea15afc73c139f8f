#pragma once
// Where a desktop program keeps its files, after the XDG base directory rules: data (settings,
// progress) under the data home, logs under the state home, files that can be made again (parsed
// scene files) under the cache home, shared read-only data in the data directories. A relative
// value in any of the variables is ignored, as the rules ask.
#include <filesystem>
#include <string>
#include <vector>

namespace lr::xdg {

// $XDG_DATA_HOME, else ~/.local/share; empty when neither it nor HOME is set.
std::filesystem::path dataHome();
// $XDG_STATE_HOME, else ~/.local/state; empty when neither it nor HOME is set.
std::filesystem::path stateHome();
// $XDG_CACHE_HOME, else ~/.cache; empty when neither it nor HOME is set.
std::filesystem::path cacheHome();
// $XDG_DATA_DIRS in order, else /usr/local/share and /usr/share.
std::vector<std::filesystem::path> dataDirs();
// The player's music folder: $XDG_MUSIC_DIR, else the XDG_MUSIC_DIR line of xdg-user-dirs'
// $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs), else ~/Music; empty when
// none of them can be told.
std::filesystem::path musicDir();
// One line of user-dirs.dirs (`XDG_MUSIC_DIR="$HOME/Music"`) read for `name`; empty when the line
// is another's or names no absolute folder.
std::filesystem::path userDirLine(const std::string& line, const std::string& name,
                                  const std::filesystem::path& home);

} // namespace lr::xdg
