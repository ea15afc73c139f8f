// The game's own list of the music folder: the folder above (never above the music folder), the
// folders, then the song files of the four kinds in any case, hidden ones and other files left
// out; and where the music folder is, from the variable, xdg-user-dirs' file or ~/Music.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

#include "game/frontend/song_files.h"
#include "platform/core/xdg.h"
#include "platform/prefs/temp_folder.h"

namespace lr::test {
namespace {

namespace fs = std::filesystem;

// Keeps the order of the entries, so the comparisons below check the sorting as well as the
// contents.
std::vector<std::string> names(const std::vector<game::SongFileEntry>& entries) {
    std::vector<std::string> out;
    for (const game::SongFileEntry& e : entries)
        out.push_back(e.name);
    return out;
}

TEST(SongFiles, FoldersThenSongsAndNothingAboveTheMusicFolder) {
    TempFolder dir;
    const fs::path music = dir.path / "Music";
    fs::create_directories(music / "Albums" / "First");
    fs::create_directories(music / ".cache");
    // The last name contains .ogg but ends in .part, so only the final extension may decide.
    for (const char* f :
         {"b.ogg", "A.FLAC", "c.Wav", "d.mp3", "notes.txt", ".hidden.ogg", "cover.jpg", "e.ogg.part"})
        std::ofstream(music / f) << "x";
    std::ofstream(music / "Albums" / "First" / "one.ogg") << "x";

    // Folder and top are the same here, so the list has no ".." entry; folders carry a trailing
    // slash.
    EXPECT_EQ(names(game::songFilesIn(music, music)),
              (std::vector<std::string>{"Albums/", "A.FLAC", "b.ogg", "c.Wav", "d.mp3"}));
    const auto albums = game::songFilesIn(music / "Albums", music);
    EXPECT_EQ(names(albums), (std::vector<std::string>{"..", "First/"}));
    EXPECT_EQ(albums[0].path, music) << "the folder above is the music folder";
    // The top is given with a trailing separator here, which must not keep ".." from being offered
    // below it.
    EXPECT_EQ(names(game::songFilesIn(music / "Albums" / "First", music / "")),
              (std::vector<std::string>{"..", "one.ogg"}));
    // A folder that does not exist gives an empty list instead of an exception.
    EXPECT_TRUE(game::songFilesIn(dir.path / "gone", dir.path / "gone").empty());
}

TEST(SongFiles, TheMusicFolderFromTheVariableTheUserDirsFileOrHome) {
    // An empty dir means that the line gives no folder: another key, a comment, a relative path or
    // a missing closing quote.
    struct Case {
        const char* line;
        const char* dir;
    } lines[] = {
        {"XDG_MUSIC_DIR=\"$HOME/Tunes\"", "/home/you/Tunes"},
        {"XDG_MUSIC_DIR=\"/srv/music/\"", "/srv/music/"},
        {"XDG_MUSIC_DIR=\"Music\"", ""}, // not absolute
        {"XDG_VIDEOS_DIR=\"$HOME/Videos\"", ""},
        {"# XDG_MUSIC_DIR=\"$HOME/Old\"", ""},
        {"XDG_MUSIC_DIR=\"$HOME/unclosed", ""},
    };
    // Paths compare element by element, so "/srv/music/" with its trailing slash differs from
    // "/srv/music"; the slash has to be kept.
    for (const Case& c : lines)
        EXPECT_EQ(xdg::userDirLine(c.line, "XDG_MUSIC_DIR", "/home/you"), fs::path(c.dir)) << c.line;

    TempFolder dir;
    // Copied into a string because setenv may invalidate the pointer getenv returned; the value is
    // put back at the end, since the environment is shared by the whole process.
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", dir.path.c_str(), 1);
    // Points the lookup into the temporary folder, so the user-dirs.dirs of the machine running
    // the test cannot change the result.
    setenv("XDG_CONFIG_HOME", (dir.path / "config").c_str(), 1);
    unsetenv("XDG_MUSIC_DIR");
    EXPECT_EQ(xdg::musicDir(), dir.path / "Music") << "no file: ~/Music";
    fs::create_directories(dir.path / "config");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // musicDir() reads it. The call above needed it to be absent, and the one below shows that the
    // first answer is not kept.
    std::ofstream(dir.path / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                             "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                             "XDG_MUSIC_DIR=\"$HOME/Musik\"\n";
    EXPECT_EQ(xdg::musicDir(), dir.path / "Musik");
    setenv("XDG_MUSIC_DIR", "/srv/songs", 1);
    EXPECT_EQ(xdg::musicDir(), fs::path("/srv/songs")) << "the variable first";
    unsetenv("XDG_MUSIC_DIR");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", home.c_str(), 1);
}

} // namespace
} // namespace lr::test
