/*
 * Runs a table of addresses through isWebAddress. Only http and https pass, in capitals too, and
 * only with something after the slashes; empty text, other schemes, a leading dash, spaces and
 * line breaks are all refused.
 */
#include <gtest/gtest.h>

#include "platform/net/online_base.h"

namespace lr {
namespace {

TEST(WebAddress, OnlyHttpAndHttpsAddressesGoToTheBrowser) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/invite", true},
        {"HTTP://example.com", true},
        {"http://", false},
        {"https://", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"-https://example.com", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isWebAddress(c.url), c.opens) << c.url;
}

} // namespace
} // namespace lr
