/*
 * Starts a program with posix_spawn and collects its output through two pipes. nextLine() polls
 * both pipes together, readInto() cuts what arrives into lines on one shared queue, and wait()
 * collects the exit status once. Read nextLine() to its end before calling wait(): a child that
 * fills an unread pipe blocks in its write, and wait() would then not return.
 */
#include "platform/os/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace lr {

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args) {
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot start " + program.string() + ": no pipe");
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]), ::close(out[1]);
        throw std::runtime_error("cannot start " + program.string() + ": no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The pipe ends are close-on-exec, but the copies made on 1 and 2 are not, so the copies stay
    // open in the started program.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // argv is complete by now; growing it after this would move the strings that these pointers
    // refer to.
    for (std::string& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, raw.data(), environ);
    // The child has its own write ends by now. The parent's are closed next, since a read sees the
    // end of a stream only when no write end is left open.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]), ::close(err[1]);
    fds_[0] = out[0], fds_[1] = err[0];
    if (failed != 0) {
        ::close(fds_[0]), ::close(fds_[1]);
        pid_ = -1;
        throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(failed));
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !exit_) {
        terminate();
        wait();
    }
    for (int& fd : fds_)
        if (fd >= 0) ::close(fd), fd = -1;
}

bool ChildProcess::readInto(int stream) {
    char buffer[4096];
    const ssize_t got = ::read(fds_[stream], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) {
        // A last line without '\n' is still delivered when its stream ends.
        if (!pending_[stream].empty()) ready_.push_back({stream == 1, std::move(pending_[stream])});
        pending_[stream].clear();
        ::close(fds_[stream]);
        fds_[stream] = -1;
        return false;
    }
    std::string& p = pending_[stream];
    p.append(buffer, static_cast<std::size_t>(got));
    // Text after the last '\n' waits for the next read: "ab" followed by "c\nd" queues "abc" and
    // keeps "d".
    for (std::size_t nl; (nl = p.find('\n')) != std::string::npos; p.erase(0, nl + 1))
        ready_.push_back({stream == 1, p.substr(0, nl)});
    return true;
}

std::optional<ChildProcess::Line> ChildProcess::nextLine() {
    while (ready_.empty() && (fds_[0] >= 0 || fds_[1] >= 0)) {
        pollfd polls[2];
        nfds_t n = 0;
        int streams[2];
        for (int s = 0; s < 2; ++s)
            if (fds_[s] >= 0) polls[n] = {fds_[s], POLLIN, 0}, streams[n++] = s;
        if (::poll(polls, n, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (nfds_t i = 0; i < n; ++i)
            if (polls[i].revents) readInto(streams[i]);
    }
    if (ready_.empty()) return std::nullopt;
    Line line = std::move(ready_.front());
    ready_.erase(ready_.begin());
    return line;
}

int ChildProcess::wait() {
    if (exit_) return *exit_;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit code of 3 gives 3; a child ended by SIGKILL (9) gives 137.
    exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return *exit_;
}

void ChildProcess::terminate() {
    // Once the child has been waited for, its pid may belong to another process, so it is not
    // signalled again.
    if (pid_ > 0 && !exit_) ::kill(pid_, SIGKILL);
}

std::filesystem::path ChildProcess::self() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : p;
}

} // namespace lr
