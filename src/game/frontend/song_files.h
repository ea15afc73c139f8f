#pragma once
// The game's own list of the player's songs, for when the desktop has no file chooser to offer:
// a folder's song files (OGG, FLAC, WAV, MP3) and the folders under it, never above the music folder.
#include <filesystem>
#include <string>
#include <vector>

namespace lr::game {

struct SongFileEntry {
    std::string name; // as listed: a folder's ends in '/', the one above is ".."
    std::filesystem::path path;
    bool folder = false;
};

bool isSongFile(const std::filesystem::path& file);

// The one above (unless `folder` is `root`), then the folders, then the song files, each by name;
// hidden ones left out.
std::vector<SongFileEntry> songFilesIn(const std::filesystem::path& folder,
                                       const std::filesystem::path& root);

} // namespace lr::game
