#pragma once
// Text files and standard output as the game's own code uses them. Lines are written in UTF-8,
// each ended by the platform's line terminator ("\n" here).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lr {

class TextFile {
  public:
    static bool Exists(const std::filesystem::path& file);
    // Creates the file (its folder must exist) and writes the lines. Throws ServiceError.
    static void CreateWithLines(const std::filesystem::path& file, const std::vector<std::string>& lines);
    // The file's lines in order, without their terminators. Throws ServiceError.
    static std::vector<std::string> ReadLines(const std::filesystem::path& file);
};

// The folder the game keeps its files in: $XDG_DATA_HOME/linerunner, else
// ~/.local/share/linerunner. Throws ServiceError when neither variable is set.
std::filesystem::path dataFolder();

// Where a Windows path of the game's lies on this system: drive C: is the folder drive_c in the
// data folder, and backslashes separate folders ("c:\temp\a.txt" is <data>/drive_c/temp/a.txt).
// Throws ServiceError for a path that is not absolute on a drive or that climbs out of it.
std::filesystem::path windowsPathOnThisSystem(const std::string& windowsPath);

// The process's standard output, one line at a time. The runner sends it elsewhere so its own
// output stays JSON Lines.
class StandardOutput {
  public:
    using Sink = std::function<void(const std::string&)>;
    static void WriteLine(const std::string& line);
    static void setSink(Sink sink) { sink_ = std::move(sink); }
    static void reset() { sink_ = nullptr; }

  private:
    static inline Sink sink_;
};

} // namespace lr
