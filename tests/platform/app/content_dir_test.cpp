// Where the game looks for its content: beside the binary, in the installed tree, in the XDG data
// folders, or only where LINERUNNER_DATA points.
#include "platform/app/content_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/prefs/temp_folder.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

// Points each searched location into a temporary folder, so a copy of the game installed on the
// machine cannot change a result, and puts the environment back afterwards.
class ContentDir : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"LINERUNNER_DATA", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            const char* v = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty string, so that
            // TearDown can unset it again.
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
            unsetenv(name);
        }
        setenv("XDG_DATA_HOME", (tmp_.path / "home-data").c_str(), 1);
        // A colon-separated list, searched from left to right: local-share comes before share.
        setenv("XDG_DATA_DIRS",
               ((tmp_.path / "local-share").string() + ":" + (tmp_.path / "share").string()).c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }
    // Makes the least that counts as a game folder: a project.yaml, here with no scenes.
    fs::path game(const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / "project.yaml") << "scenes: []\n";
        return folder;
    }

    TempFolder tmp_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ContentDir, TheFirstPlaceHoldingAProjectWins) {
    const fs::path bin = tmp_.path / "prefix" / "bin";
    // Beside bin, under the same prefix. Paths compare by their text, so the candidate has to come
    // out as prefix/share and not prefix/bin/../share.
    const fs::path installed = tmp_.path / "prefix" / "share" / "linerunner";
    const fs::path system = tmp_.path / "share" / "linerunner";
    // Looked at in order: beside the binary, the installed tree, the data home, the data dirs.
    EXPECT_EQ(contentCandidates(bin),
              (std::vector<fs::path>{bin / "content", installed, tmp_.path / "home-data" / "linerunner",
                                     tmp_.path / "local-share" / "linerunner", system}));
    // The places are filled from the last to the first, so each new one has to win over those
    // already holding a project.
    game(system);
    EXPECT_EQ(findContent(bin), system);
    game(installed);
    EXPECT_EQ(findContent(bin), installed);
    game(bin / "content");
    EXPECT_EQ(findContent(bin), bin / "content");
}

TEST_F(ContentDir, AFolderWithoutAProjectFileDoesNotCount) {
    const fs::path bin = tmp_.path / "bin";
    // The first candidate exists but is empty; the search has to pass over it and go on to the
    // last one.
    fs::create_directories(bin / "content");
    game(tmp_.path / "share" / "linerunner");
    EXPECT_EQ(findContent(bin), tmp_.path / "share" / "linerunner");
}

TEST_F(ContentDir, LinerunnerDataIsTheOnlyPlaceLookedAtWhenSet) {
    const fs::path bin = tmp_.path / "bin";
    // A project the normal search would find, so falling back to it would return a folder and
    // reach the FAIL below.
    game(bin / "content");
    const fs::path elsewhere = tmp_.path / "mine";
    setenv("LINERUNNER_DATA", elsewhere.c_str(), 1);
    try {
        findContent(bin);
        FAIL() << "a LINERUNNER_DATA without a project must not fall back to the others";
    } catch (const ContentNotFound& e) {
        EXPECT_NE(std::string(e.what()).find("LINERUNNER_DATA names no folder holding project.yaml: " +
                                             elsewhere.string()),
                  std::string::npos)
            << e.what();
    }
    // The variable is unchanged and only the file is new, so the folder must be checked again on
    // this call, not remembered from the failed one.
    game(elsewhere);
    EXPECT_EQ(findContent(bin), elsewhere);
}

TEST_F(ContentDir, NothingFoundNamesEveryPlaceTried) {
    try {
        // This bin folder was never created; the search still has to end in ContentNotFound, not
        // in a filesystem error.
        findContent(tmp_.path / "bin");
        FAIL() << "no content anywhere";
    } catch (const ContentNotFound& e) {
        const std::string what = e.what();
        // The expected places come from contentCandidates itself, so a location added there must
        // also appear in the message.
        for (const fs::path& place : contentCandidates(tmp_.path / "bin"))
            EXPECT_NE(what.find(place.string()), std::string::npos) << what;
        EXPECT_NE(what.find("--project DIR"), std::string::npos) << what;
    }
}

} // namespace
} // namespace lr
