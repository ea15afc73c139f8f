#pragma once
// A program started with its own arguments, no shell between (so nothing in an argument is ever
// read as a command), its standard input empty and its standard output and error read line by line.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lr {

class ChildProcess {
  public:
    // Throws std::runtime_error, naming the program, when it cannot be started.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args);
    // Ends a child still running and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    struct Line {
        bool error = false; // from standard error
        std::string text;   // without its '\n'
    };
    // The next whole line of either stream, waiting for it; nothing once both have ended.
    std::optional<Line> nextLine();
    // Waits for the child to end: its exit code, or 128 + the signal that ended it.
    int wait();
    // Ends the child at once (it is waited for by wait() or the destructor).
    void terminate();

    // The running program's own file (/proc/self/exe), to start another of itself.
    static std::filesystem::path self();

  private:
    bool readInto(int stream);

    pid_t pid_ = -1;
    int fds_[2] = {-1, -1}; // standard output, standard error
    std::string pending_[2];
    std::vector<Line> ready_;
    std::optional<int> exit_;
};

} // namespace lr
