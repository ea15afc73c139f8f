// libcurl is opened when the first request is sent; a machine without it, or with one that lacks
// a call the client makes, gets the reason instead of a library.
#include <gtest/gtest.h>

#include "platform/net/curl_library.h"

namespace lr::test {
namespace {

TEST(CurlLibrary, OpensTheSystemsLibraryWithEveryCall) {
    std::string why;
    const std::optional<CurlLibrary> curl = CurlLibrary::open(CurlLibrary::kFile, why);
    ASSERT_TRUE(curl) << why;
    CURL* easy = curl->easyInit();
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(curl->easySetopt(easy, CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
    curl->easyCleanup(easy);
}

TEST(CurlLibrary, AMissingOrIncompleteLibraryGivesTheReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case c : {Case{"libcurl-not-here.so.4", "cannot load libcurl-not-here.so.4: "},
                         Case{"libz.so.1", "libz.so.1 lacks a call the game makes (too old?): "}}) {
        SCOPED_TRACE(c.file);
        std::string why;
        EXPECT_FALSE(CurlLibrary::open(c.file, why));
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
    }
}

} // namespace
} // namespace lr::test
