// Addresses reach the browser as one argument of xdg-open, with no shell between: a stand-in
// xdg-open on PATH records exactly what it was given.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/os/system_network.h"
#include "platform/prefs/temp_folder.h"

namespace lr {
namespace {

TEST(SystemBrowser, GetsTheAddressAsItsOneArgument) {
    TempFolder bin;
    const auto record = bin.path / "args";
    {
        // The block closes the script before it is started; Linux refuses to run a file that is
        // still open for writing.
        std::ofstream script(bin.path / "xdg-open");
        // Writes the argument count, then each argument, each followed by a bar. The move at the
        // end makes the record appear complete, so finding the file is enough to read it.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".tmp'\nmv '"
               << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(bin.path / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // First on PATH, so it is found before an installed xdg-open; the old entries stay so that the
    // script can find mv.
    setenv("PATH", (bin.path.string() + ":" + oldPath).c_str(), 1);
    // A shell would split, expand or run parts of this, and touch would leave a file named pwned.
    const std::string url = "https://example.org/a;touch${IFS}pwned&b=$(id)'\"";
    std::string why;
    const bool started = openInSystemBrowser(url, &why);
    // Put back before the assertion, which leaves the test at once when it fails.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started) << why;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(record);
    const std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ("1|" + url + "|", got);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

} // namespace
} // namespace lr
