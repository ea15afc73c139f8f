#pragma once
// The desktop's own file chooser, through the XDG desktop portal (org.freedesktop.portal.FileChooser
// on the session bus), asked on a thread of its own so the frame goes on while the player chooses.
// When there is no portal to ask (no session bus, no portal service, libdbus missing, an error)
// the chooser says so, and the caller offers its own way to pick a file.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lr {

struct FileChoice {
    std::string title;                 // the dialog's heading
    std::string filterName;            // the name the file-type filter shows ("Songs")
    std::vector<std::string> patterns; // its globs ("*.ogg"); none: every file
    std::filesystem::path folder;      // the folder it opens in; empty: the portal's choice
};

class FileChooser {
  public:
    // asking: finding out whether there is a portal; open: its dialog is up, for the player.
    enum class State { asking, open, chosen, cancelled, unavailable };

    explicit FileChooser(FileChoice choice);
    // Closes a dialog that is still open and waits for the thread.
    ~FileChooser();
    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;

    State state() const { return state_.load(); }
    // Waits until the portal has answered the request (with its dialog or with no), for runs
    // that must go the same way every time.
    void waitForAnswer() const;
    // The chosen file, once chosen.
    std::filesystem::path chosen() const;
    // Why there is no portal, once unavailable.
    std::string why() const;

  private:
    void ask(const FileChoice& choice);
    void finish(State state, std::filesystem::path file, std::string why);

    std::atomic<State> state_{State::asking};
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::filesystem::path chosen_;
    std::string why_;
    std::thread thread_;
};

// The local file a portal's file:// URI names (percent escapes decoded); empty for any other URI.
std::filesystem::path pathOfFileUri(const std::string& uri);

} // namespace lr
