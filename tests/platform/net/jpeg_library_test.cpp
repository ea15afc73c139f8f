// libjpeg is opened when the first JPEG picture arrives; a machine without it, or with one that
// lacks a call the decoder makes, gets the reason instead of a library. The decoding itself is
// checked through the fan-art pictures (tests/game/online/web_content_test.cpp).
#include <gtest/gtest.h>

#include "platform/net/jpeg_library.h"

namespace lr::test {
namespace {

TEST(JpegLibrary, OpensTheSystemsLibraryWithEveryCall) {
    std::string why;
    const std::optional<JpegLibrary> jpeg = JpegLibrary::open(JpegLibrary::kFile, why);
    ASSERT_TRUE(jpeg) << why;
    jpeg_error_mgr errors{};
    EXPECT_EQ(jpeg->stdError(&errors), &errors);
    EXPECT_NE(errors.error_exit, nullptr);
}

TEST(JpegLibrary, AMissingOrIncompleteLibraryGivesTheReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case c : {Case{"libjpeg-not-here.so.62", "cannot load libjpeg-not-here.so.62: "},
                         Case{"libz.so.1", "libz.so.1 lacks a call the game makes (too old?): "}}) {
        SCOPED_TRACE(c.file);
        std::string why;
        EXPECT_FALSE(JpegLibrary::open(c.file, why));
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
    }
}

} // namespace
} // namespace lr::test
