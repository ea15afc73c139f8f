/*
 * Reads one folder into a list ready to show: the way up, then the folders, then the song files.
 * What counts as a song is judged by the extension alone, not by the file's contents.
 */
#include "game/frontend/song_files.h"

#include <algorithm>
#include <cctype>

namespace lr::game {

namespace fs = std::filesystem;

namespace {

// "/a/b/" and "/a/./b" as "/a/b", so a folder compares equal to itself.
fs::path plain(const fs::path& p) {
    // Normalising "/a/b/" leaves a trailing slash and so no filename; the parent is then "/a/b".
    // The root path itself is left as it is.
    fs::path n = p.lexically_normal();
    return !n.has_filename() && n.has_parent_path() && n != n.root_path() ? n.parent_path() : n;
}

} // namespace

bool isSongFile(const fs::path& file) {
    std::string ext = file.extension().string();
    // Taking each character as unsigned char matters because tolower is undefined for negative
    // values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ogg" || ext == ".flac" || ext == ".wav" || ext == ".mp3";
}

std::vector<SongFileEntry> songFilesIn(const fs::path& folder, const fs::path& root) {
    std::vector<SongFileEntry> folders, songs;
    std::error_code ec;
    // With the error code, a folder that can't be opened gives no entries instead of throwing.
    for (const auto& e : fs::directory_iterator(folder, fs::directory_options::skip_permission_denied, ec)) {
        const std::string name = e.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code kind;
        if (e.is_directory(kind))
            folders.push_back({name + "/", e.path(), true});
        else if (e.is_regular_file(kind) && isSongFile(e.path()))
            songs.push_back({name, e.path(), false});
    }
    // Compares bytes, so "Zoo" comes before "abc".
    auto byName = [](const SongFileEntry& a, const SongFileEntry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(songs.begin(), songs.end(), byName);
    std::vector<SongFileEntry> list;
    if (plain(folder) != plain(root) && plain(folder).has_parent_path())
        list.push_back({"..", plain(folder).parent_path(), true});
    list.insert(list.end(), folders.begin(), folders.end());
    list.insert(list.end(), songs.begin(), songs.end());
    return list;
}

} // namespace lr::game
