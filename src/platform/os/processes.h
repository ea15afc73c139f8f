#pragma once
// The running processes, as the system lists them (on Linux, the numbered folders of /proc).
#include <filesystem>
#include <string>
#include <vector>

namespace lr {

class ProcessInfo {
  public:
    ProcessInfo(int id, std::string name, std::filesystem::path folder)
        : id_(id), name_(std::move(name)), folder_(std::move(folder)) {}
    int Id() const { return id_; }
    // The name the system gives the process (its executable's name, without a folder).
    const std::string& ProcessName() const { return name_; }
    // A line about the process: id, name and command line. Throws ServiceError when the process
    // can no longer be described (it has ended since the list was taken).
    std::string describe() const;

  private:
    int id_;
    std::string name_;
    std::filesystem::path folder_;
};

class Processes {
  public:
    // Every running process, by id. Throws ServiceError when the list cannot be read.
    static std::vector<ProcessInfo> GetProcesses();
    // Where the list is read from: /proc, or a stand-in folder for tests.
    static void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    static void reset() { root_ = "/proc"; }

  private:
    static inline std::filesystem::path root_ = "/proc";
};

} // namespace lr
