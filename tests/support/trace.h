#pragma once
// A run's JSON Lines trace as tests read it, and a way to get one: a scene played by the built
// linerunner with an input script, watches and a sampling step.
#include <map>
#include <string>
#include <vector>

namespace lr::test {

// The printed lines of a run, and the watched values of its sampled frames.
class Trace {
  public:
    explicit Trace(const std::string& out);

    // Every line printed, in order, without its newline.
    const std::vector<std::string>& lines() const { return lines_; }
    // The last sampled frame, or 0.
    long last() const { return byFrame_.empty() ? 0 : byFrame_.rbegin()->first; }
    std::vector<long> frames() const;

    // The JSON text of a watch's value at a sampled frame, as printed; a missing frame or watch
    // fails the test and gives "".
    std::string raw(long frame, const std::string& spec) const;
    // The numbers of a vector, number or bool value (bools as 1 or 0); none for null or a text.
    // A missing value gives four NaNs, so that a test reading a component fails on it rather
    // than reading past the end.
    std::vector<float> vec(long frame, const std::string& spec) const;
    // A number or bool value (bools as 1 or 0); NaN for anything else.
    float num(long frame, const std::string& spec) const;
    bool flag(long frame, const std::string& spec) const { return raw(frame, spec) == "true"; }
    // The first sampled frame from `from` on at which a bool watch reads true, or 0.
    long firstTrue(const std::string& spec, long from = 0) const;

  private:
    std::vector<std::string> lines_;
    std::map<long, std::size_t> byFrame_; // sampled frame -> its line
};

// A scene to run: a name or build index in a project, or a scene file on its own.
// (Every field has an initializer, so that a designated initializer may leave any out.)
struct SceneRun {
    std::string project = LR_CONTENT_DIR;
    std::string scene{};
    std::string file{};  // when set, run this scene file instead
    std::string input{}; // an input script; none when empty
    std::string prefs{}; // a preference store; none when empty
    long frames = 1;
    long every = 1;
    std::vector<std::string> watches{};
    std::vector<std::string> extra{}; // further arguments (--display-fps 30, ...)
};

struct TracedRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    Trace trace;
};

// Runs `linerunner run` for the scene and reads what it printed.
TracedRun runScene(const SceneRun& run);

} // namespace lr::test
