// The test file round trip under a data folder of the test's own.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "game/online/test_file.h"
#include "platform/core/log.h"
#include "platform/core/service_error.h"
#include "platform/os/text_file.h"
#include "platform/prefs/temp_folder.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_element.h"
#include "support/engine_fixture.h"

namespace lr::test {
namespace {

using game::save;

// Exercises a routine that writes three lines to a file when it is absent and then prints whatever
// the file holds. Set-up points XDG_DATA_HOME at a temporary folder and collects the printed lines
// through an output sink; both are process-wide, so teardown puts them back. The folder for the
// file is not made in set-up, and tests that need it call makeFolder() first. Failures surface as
// a ServiceError from a direct call, but as a logged warning when the call comes through the
// engine. Template cloning and the mapping of Windows paths are checked at the end.
class TestFile : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Log::clearHistory();
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied before setenv, which may invalidate the pointer from getenv. A null result
        // becomes an empty string, since std::string cannot be built from null.
        savedDataHome = old ? old : "";
        setenv("XDG_DATA_HOME", data.path.c_str(), 1);
        StandardOutput::setSink([this](const std::string& line) { printed.push_back(line); });
        file = data.path / "linerunner" / "drive_c" / "temp" / "test.kq5level";
    }
    void TearDown() override {
        // The sink captured this fixture, so it has to go before the fixture is destroyed.
        StandardOutput::reset();
        setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
        EngineFixture::TearDown();
    }
    void makeFolder() { std::filesystem::create_directories(file.parent_path()); }
    std::string contents() {
        // Binary mode keeps "\r\n" as stored; a missing file reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder data;
    std::string savedDataHome;
    std::filesystem::path file;
    std::vector<std::string> printed;
};

TEST_F(TestFile, TheFirstCallWritesTheFileAndLaterCallsReadItBack) {
    makeFolder();
    save::Main();
    EXPECT_EQ("Bramlow\nis\nHandsome!\n", contents());
    EXPECT_EQ((std::vector<std::string>{"Bramlow", "is", "Handsome!"}), printed);
    // The temporary stream closes at the end of the statement, so the line is on disk before the
    // next call. Had that call written the file afresh, the line would be lost.
    std::ofstream(file, std::ios::app) << "and kind\n";
    save::Main();
    // Three lines from the first call and four from the second, as printed gathers both.
    EXPECT_EQ(
        (std::vector<std::string>{"Bramlow", "is", "Handsome!", "Bramlow", "is", "Handsome!", "and kind"}),
        printed);
}

TEST_F(TestFile, AnExistingFileIsPrintedAsItIs) {
    makeFolder();
    // The first text has a Windows line end and no final newline; the second is an empty file,
    // which still counts as existing and must not be filled.
    for (const std::string& held : {std::string("Grüße, 世界\r\nsecond"), std::string()}) {
        std::ofstream(file, std::ios::binary) << held;
        printed.clear();
        save::Main();
        EXPECT_EQ(held, contents());
        // The carriage return is dropped, the unfinished last line is still printed, and an empty
        // file prints no line at all.
        const std::vector<std::string> lines =
            held.empty() ? std::vector<std::string>{} : std::vector<std::string>{"Grüße, 世界", "second"};
        EXPECT_EQ(lines, printed);
    }
}

// The folder is the player's to make; without it the button logs why and the game goes on.
TEST_F(TestFile, AMissingFolderIsLoggedAndTheGameGoesOn) {
    load(R"(
name: files
objects:
  - name: Saver
    components:
      - {type: save}
      - {type: Button, onClick: ["/Saver:save.Save"]}
)");
    step();
    scene().find("/Saver")->getComponent<Button>()->Press();
    InputFrame call;
    // The same method is reached a second way, by a scripted call in the input frame, which must
    // survive the failure just as the button press does.
    call.calls.push_back({"/Saver", "save.Save", {}, "script:1"});
    engine->frame(1.0f / 60, call);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(printed.empty());
    int warnings = 0;
    for (const LogEntry& e : Log::history())
        if (e.level == LogLevel::Warning) {
            ++warnings;
            EXPECT_NE(std::string::npos, e.text.find("cannot create " + file.string())) << e.text;
        }
    // One warning from the press and one from the scripted call.
    EXPECT_EQ(2, warnings);
}

// A link or a pipe planted where the file goes is neither written through nor waited on: the
// call fails saying what stands there, and the link's target is never made.
TEST_F(TestFile, APlantedLinkOrPipeIsRefused) {
    makeFolder();
    const std::filesystem::path target = data.path / "elsewhere.txt";
    struct Planted {
        const char* what;
        std::function<void()> plant;
        const char* says;
    };
    const Planted planted[] = {
        {"a dangling link", [&] { std::filesystem::create_symlink(target, file); }, "is a symbolic link"},
        {"a link to a file",
         [&] {
             std::ofstream(target) << "secret\n";
             std::filesystem::create_symlink(target, file);
         },
         "is a symbolic link"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is not a plain file"},
    };
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.what);
        // Clears what the previous round left. remove() deletes a link itself and not its target,
        // so both paths are removed, and a path that does not exist is no error.
        std::filesystem::remove(target);
        std::filesystem::remove(file);
        p.plant();
        // True only for the link to a file. Comparing it afterwards shows that a dangling link did
        // not get its target created.
        const bool hadTarget = std::filesystem::exists(target);
        try {
            save::Main();
            ADD_FAILURE() << "wrote or read through it";
        } catch (const ServiceError& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(p.says)) << e.what();
        }
        EXPECT_EQ(hadTarget, std::filesystem::exists(target));
        // For the link to a file this also shows that the target's text was not printed.
        EXPECT_TRUE(printed.empty());
    }
}

TEST_F(TestFile, CreatecubeClonesTheTemplateInPlace) {
    load(R"(
name: files
objects:
  - {name: Template, position: [1, 2, 3], rotation: [0, 90, 0]}
  - name: Saver
    components: [{type: save, Cube: /Template}]
)");
    step();
    scene().find("/Saver")->getComponent<save>()->createcube();
    step();
    int copies = 0;
    for (GameObject* go : scene().roots())
        if (go->name.str().rfind("Template", 0) == 0) {
            ++copies;
            EXPECT_NEAR(2, go->transform().position().y, 1e-5);
            EXPECT_NEAR(90, go->transform().eulerAngles().y, 1e-3);
        }
    // The template and one clone; both passed the position and rotation checks above, so the clone
    // stands where the template does.
    EXPECT_EQ(2, copies);
}

TEST(WindowsPath, MapsOntoTheDataFolder) {
    const auto home = dataFolder();
    EXPECT_EQ(home / "drive_c" / "temp" / "test.kq5level",
              windowsPathOnThisSystem("c:\\temp\\test.kq5level"));
    EXPECT_EQ(home / "drive_d" / "a" / "b.txt", windowsPathOnThisSystem("D:\\a\\\\b.txt"));
    // Refused are a path with no drive, a drive with no root, climbing with "..", also when
    // written with forward slashes, and an empty path.
    for (const char* bad : {"temp\\test.txt", "c:temp", "c:\\..\\..\\etc\\passwd", "c:\\a/../../x", ""})
        EXPECT_THROW(windowsPathOnThisSystem(bad), ServiceError) << bad;
}

} // namespace
} // namespace lr::test
