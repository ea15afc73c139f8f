// The game's log file: the game's lines as written, a fresh file each session with the last few
// kept, and a rotation when one session writes past the size limit.
#include "platform/core/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/prefs/temp_folder.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// search for its text, not as an exception.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogFile, WritesEachLineWithItsFrameAndLevelAndTheTextUnchanged) {
    TempFolder tmp;
    // Neither folder exists yet, so the log has to make both.
    LogFile log(tmp.path / "state" / "linerunner");
    log.write({12, LogLevel::Info, "MOVED!"});
    log.write({40, LogLevel::Warning, "Found Google Chrome!"});
    log.note("ALSA: cannot find card '0'");
    // Read while the log is still open, so each line must have reached the file by the time its
    // call returns.
    const std::string text = read(tmp.path / "state" / "linerunner" / "linerunner.log");
    // "2026-12-24T14:10:03 frame 12 info: MOVED!"
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> tails;
    while (std::getline(lines, line)) {
        // The stamp is ten characters of date, a T, eight of time and a space, 20 in all. The
        // check also keeps the index and the substr below within the line.
        ASSERT_GT(line.size(), 20u) << line;
        EXPECT_EQ(line[10], 'T') << line;
        tails.push_back(line.substr(20));
    }
    EXPECT_EQ(tails,
              (std::vector<std::string>{"frame 12 info: MOVED!", "frame 40 warning: Found Google Chrome!",
                                        "ALSA: cannot find card '0'"}));
}

TEST(LogFile, EachSessionStartsAFreshFileAndKeepsTheLastFew) {
    TempFolder tmp;
    for (int session = 1; session <= 4; ++session) {
        // Each pass closes its log before the next one opens. When session 4 opens, 3 moves to .1,
        // 2 moves to .2 and session 1 drops off the end.
        LogFile log(tmp.path, {.keep = 2});
        log.write({0, LogLevel::Info, "session " + std::to_string(session)});
    }
    EXPECT_NE(read(tmp.path / "linerunner.log").find("session 4"), std::string::npos);
    EXPECT_NE(read(tmp.path / "linerunner.log.1").find("session 3"), std::string::npos);
    EXPECT_NE(read(tmp.path / "linerunner.log.2").find("session 2"), std::string::npos);
    EXPECT_FALSE(fs::exists(tmp.path / "linerunner.log.3"));
}

TEST(LogFile, ASessionPastTheSizeLimitRotatesAndTheFolderStaysBounded) {
    TempFolder tmp;
    // A line here is about 44 bytes, so 100 of them pass the 200-byte limit many times over. The
    // 260 checked below leaves room for one line that crosses the limit.
    LogFile log(tmp.path, {.keep = 1, .bytes = 200});
    for (int i = 0; i < 100; ++i)
        log.write({i, LogLevel::Info, "playsong"});
    EXPECT_LT(fs::file_size(tmp.path / "linerunner.log"), 260u);
    EXPECT_LT(fs::file_size(tmp.path / "linerunner.log.1"), 260u);
    EXPECT_FALSE(fs::exists(tmp.path / "linerunner.log.2"));
    // The newest line must be in the current file, not in the one rotated away.
    EXPECT_NE(read(tmp.path / "linerunner.log").find("frame 99 info: playsong"), std::string::npos);
}

// A link planted as the log file is never written through: with older files kept it is moved
// along like one, and without, the log is refused saying why. A pipe there is refused at once.
TEST(LogFile, APlantedLinkOrPipeIsNotWrittenThrough) {
    struct Planted {
        const char* what;
        int keep;
        bool link;           // else a pipe
        const char* refusal; // null: the log opens afresh
    };
    const Planted planted[] = {
        {"a dangling link, files kept", 2, true, nullptr},
        {"a dangling link, none kept", 0, true, "is a symbolic link"},
        {"a pipe, none kept", 0, false, "is not a plain file"},
    };
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.what);
        TempFolder tmp;
        // The target is never created, so if it exists at the end, something was written through
        // the link.
        const fs::path file = tmp.path / LogFile::kName, target = tmp.path / "elsewhere";
        // A plain open for writing on a pipe with no reader blocks, so a log that did not refuse
        // it could hang this test.
        if (p.link)
            fs::create_symlink(target, file);
        else
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        try {
            LogFile log(tmp.path, {.keep = p.keep});
            log.write({1, LogLevel::Info, "hello"});
            // Reached only when the constructor did not throw, so a case that expects a refusal
            // fails here.
            EXPECT_EQ(p.refusal, nullptr) << "opened";
            // symlink_status looks at the entry itself; following links would let a link to a
            // regular file pass as the log.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(tmp.path / (std::string(LogFile::kName) + ".1"))));
        } catch (const std::runtime_error& e) {
            ASSERT_NE(p.refusal, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(p.refusal), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "written through the link";
    }
}

TEST(LogFile, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
    TempFolder tmp;
    std::ofstream(tmp.path / "file") << "x";
    // A folder cannot be made beneath a regular file. The inner catch checks that the message
    // names that file, then rethrows so that EXPECT_THROW still sees the exception.
    EXPECT_THROW(
        {
            try {
                LogFile log(tmp.path / "file" / "linerunner");
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find((tmp.path / "file").string()), std::string::npos)
                    << e.what();
                throw;
            }
        },
        std::runtime_error);
}

} // namespace
} // namespace lr
