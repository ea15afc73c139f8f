// libsndfile is opened when the first clip that is not OGG loads; a machine without it, or with
// one that lacks a call the reader makes, gets the reason instead of a library.
#include <gtest/gtest.h>

#include "platform/audio/sndfile_library.h"

namespace lr::test {
namespace {

TEST(SndfileLibrary, OpensTheSystemsLibraryWithEveryCall) {
    std::string why;
    const std::optional<SndfileLibrary> sndfile = SndfileLibrary::open(SndfileLibrary::kFile, why);
    ASSERT_TRUE(sndfile) << why;
    SF_INFO info{};
    EXPECT_EQ(sndfile->openFile("/nonexistent/clip.wav", SFM_READ, &info), nullptr);
    EXPECT_NE(std::string(sndfile->strError(nullptr)).find("No such file"), std::string::npos);
}

TEST(SndfileLibrary, AMissingOrIncompleteLibraryGivesTheReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case c : {Case{"libsndfile-not-here.so.1", "cannot load libsndfile-not-here.so.1: "},
                         Case{"libz.so.1", "libz.so.1 lacks a call the game makes (too old?): "}}) {
        SCOPED_TRACE(c.file);
        std::string why;
        EXPECT_FALSE(SndfileLibrary::open(c.file, why));
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
    }
}

} // namespace
} // namespace lr::test
