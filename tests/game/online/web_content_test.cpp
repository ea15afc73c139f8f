// The menu's online content: the fetched text, the fan-art picture with its credit, the
// connectivity notice and the web page button.
#include <gtest/gtest.h>

#include "game/online/web_content.h"
#include "online_fixture.h"
#include "platform/core/random.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_element.h"

namespace lr::test {
namespace {

using game::getimageformgd;
using game::gettxtformweb;

// Loads a small menu scene whose components fetch a text and one of two pictures, show a
// connectivity notice and open a web page, all against a local server. The scene names its labels
// and image by path, and its relative addresses are resolved against the online base. Most of the
// work begins in the first step, so served answers, random seed and reachability must be set
// before it. Later frames run until the answers arrive, and the tests then compare labels,
// textures, request counts and warnings.
constexpr const char* kMenu = R"(
name: menu
objects:
  - name: Canvas
    components: [{type: Canvas}]
    children:
      - {name: News, components: [{type: Text, text: "old news"}]}
      - {name: Credit, components: [{type: Text}]}
      - {name: Fanart, components: [{type: RawImage}]}
      - {name: Notice, components: [{type: Text, text: "?"}]}
  - name: Online
    components:
      - {type: gettxtformweb, url: menu.txt, text: /Canvas/News}
      - {type: getimageformgd, url: fanart1.png, url1: fanart2.jpg, name: /Canvas/Credit, image: /Canvas/Fanart}
      - {type: internet, error: /Canvas/Notice}
      - {type: webopener, uRL: community.html}
)";

// The accessors look objects up in the current scene on each call, so they remain right after a
// test loads the scene again.
class MenuContent : public OnlineFixture {
  protected:
    std::string label(const char* path) { return scene().find(path)->getComponent<Text>()->text; }
    getimageformgd& picture() { return *scene().find("/Online")->getComponent<getimageformgd>(); }
    std::shared_ptr<Texture> shown() {
        return scene().find("/Canvas/Fanart")->getComponent<RawImage>()->texture;
    }
    // Seeds the random numbers so that the picture rolls come out as `rolls`.
    static void seedForRolls(const std::vector<int>& rolls) {
        // Tries seeds 1, 2, 3 and so on with no upper limit, so each wanted roll must be a value
        // that range(1, 3) can return, or the loop never ends.
        for (std::uint64_t seed = 1;; ++seed) {
            Random::seed(seed);
            bool fits = true;
            for (int roll : rolls)
                fits = fits && Random::range(1, 3) == roll;
            // The trial has used up the rolls, so the same seed is set again to rewind the
            // sequence for the game.
            if (fits) return Random::seed(seed);
        }
    }
};

TEST_F(MenuContent, ShowsTheFetchedTextAndAPictureWithItsCredit) {
    load(kMenu);
    step();
    // The roll is not seeded here, so the expected credit follows whichever picture was picked.
    const std::string credit = picture().random == 1 ? "By : Bramlow" : "By : Quillard";
    EXPECT_EQ(credit, label("/Canvas/Credit")); // at once, before the picture arrives
    EXPECT_EQ(nullptr, shown());
    // The text and the picture are separate requests that may finish in either order, so both are
    // waited for.
    ASSERT_TRUE(stepUntil([&] { return shown() && label("/Canvas/News") != "old news"; }));
    EXPECT_EQ(publishedFile("menu.txt"), label("/Canvas/News"));
    EXPECT_EQ(480, shown()->width);
    EXPECT_EQ(270, shown()->height);
    // The screen and the component share one Texture object; the pointers are compared, not the
    // pixels.
    EXPECT_EQ(shown(), picture().fanart);
    // The scene starts this label as "?", so an empty text shows that the check ran and found a
    // network.
    EXPECT_EQ("", label("/Canvas/Notice"));
    EXPECT_TRUE(warnings().empty());
}

// Both formats decode: PNG for the first picture and JPEG for the second.
TEST_F(MenuContent, EachPictureComesWithItsOwnCredit) {
    for (int pick : {1, 2}) {
        SCOPED_TRACE(pick);
        // Must come before the first step, which makes the roll.
        seedForRolls({pick});
        load(kMenu);
        step();
        ASSERT_EQ(pick, picture().random);
        ASSERT_TRUE(stepUntil([&] { return picture().fanart != nullptr; }));
        EXPECT_EQ(pick == 1 ? "By : Bramlow" : "By : Quillard", label("/Canvas/Credit"));
        EXPECT_EQ(pick == 1 ? "fanart1.png" : "fanart2.jpg", shown()->name);
        // Four bytes per pixel for both formats: 480 * 270 * 4 = 518,400.
        EXPECT_EQ(480 * 270 * 4u, shown()->rgba.size());
    }
}

// A second press while the first picture is still on its way: the last request to finish wins
// the picture, the credit follows the last press, and the first routine, finding the roll at 2
// when its picture arrives, goes on to fetch picture 2 as well.
TEST_F(MenuContent, ASecondPressWhileTheFirstWaits) {
    HttpAnswer slow = HttpAnswer::file(publishedFile("fanart1.png"), "image/png");
    // Holds picture 1 back long enough for picture 2, asked for later, to arrive first.
    slow.delayMs = 300;
    server.serve("/fanart1.png", slow);
    // The first roll is used by the start step and the second by button().
    seedForRolls({1, 2});
    load(kMenu);
    step();
    ASSERT_EQ(1, picture().random);
    EXPECT_EQ("By : Bramlow", label("/Canvas/Credit"));
    picture().button();
    ASSERT_EQ(2, picture().random);
    EXPECT_EQ("By : Quillard", label("/Canvas/Credit"));
    ASSERT_TRUE(stepUntil([&] { return shown() && shown()->name == "fanart2.jpg"; }));
    ASSERT_TRUE(stepUntil([&] { return shown()->name == "fanart1.png"; }));
    EXPECT_EQ("By : Quillard", label("/Canvas/Credit")); // beside the first pick's picture
    // Picture 2 shows a second time, now fetched by the first routine after its own picture
    // arrived.
    ASSERT_TRUE(stepUntil([&] { return shown()->name == "fanart2.jpg"; }));
    EXPECT_EQ(1, server.requests("/fanart1.png"));
    // One request from the press and one from the first routine going on to picture 2.
    EXPECT_EQ(2, server.requests("/fanart2.jpg"));
}

TEST_F(MenuContent, APictureThatDoesNotComeLeavesTheScreenAsItWas) {
    std::string png = publishedFile("fanart1.png");
    std::string corrupt = png;
    // Flips bits in 300 bytes, each of which changes because the mask is not zero. The first 100
    // bytes stay intact, so the file still begins as a PNG and fails only in its later data.
    for (std::size_t i = 100; i < 400; ++i)
        corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
    // A PNG header that claims 100000 x 100000 pixels (with the chunk's CRC right).
    auto crc = [](const std::string& bytes) {
        // The CRC-32 that PNG chunks carry, worked out bit by bit: start from all ones, process
        // the low bit first, invert at the end.
        unsigned c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in only for a set bit.
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // PNG stores numbers with the high byte first: 100000 is 0x000186A0 and becomes the bytes 00
    // 01 86 A0.
    auto be32 = [](unsigned v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    auto chunk = [&](const std::string& type, const std::string& data) {
        // The length counts the data alone, while the CRC covers the type and the data.
        return be32(static_cast<unsigned>(data.size())) + type + data + be32(crc(type + data));
    };
    // The whole file is 64 bytes, yet at four bytes per pixel its picture would need 40 GB, so the
    // size has to be refused from the header. The explicit length of 7 keeps the zero bytes in the
    // IDAT data, where a plain literal would end at the first one.
    const std::string huge = std::string("\x89PNG\r\n\x1a\n", 8) +
                             chunk("IHDR", be32(100000) + be32(100000) + std::string{8, 6, 0, 0, 0}) +
                             chunk("IDAT", std::string("\x78\x9c\x01\x00\x00\xff\xff", 7)) +
                             chunk("IEND", "");
    struct Case {
        const char* what;
        HttpAnswer answer;
        const char* reason;
    };
    // The first two cases send the same half of the file. The first announces the full size, so
    // the transfer itself fails; the second arrives as a complete answer, and the decoder finds
    // the damage.
    const Case cases[] = {
        {"cut short in transfer",
         HttpAnswer::truncated(png.substr(0, png.size() / 2), png.size(), "image/png"), "remaining"},
        {"a file that ends early", HttpAnswer::file(png.substr(0, png.size() / 2), "image/png"),
         "damaged PNG"},
        {"damaged data", HttpAnswer::file(corrupt, "image/png"), "damaged PNG"},
        {"a JPEG that ends early",
         HttpAnswer::file(publishedFile("fanart2.jpg").substr(0, 3000), "image/jpeg"), "damaged JPEG"},
        {"not a picture at all", HttpAnswer::text("<html>sorry</html>"), "not a PNG or JPEG"},
        {"100000 x 100000 pixels", HttpAnswer::file(huge, "image/png"), "100000 x 100000"},
        {"a 50 MB body", HttpAnswer::endless(50u << 20, false), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // The roll is not seeded, so both pictures get the bad answer and either pick meets it.
        server.serve("/fanart1.png", c.answer);
        server.serve("/fanart2.jpg", c.answer);
        load(kMenu);
        step();
        // Waiting for the text as well shows that a failed picture does not hold up the other
        // request.
        ASSERT_TRUE(stepUntil([&] { return !warnings().empty() && label("/Canvas/News") != "old news"; }));
        EXPECT_EQ(nullptr, shown());
        EXPECT_EQ(nullptr, picture().fanart);
        EXPECT_FALSE(label("/Canvas/Credit").empty()); // the credit shows all the same
        // One failure gives one warning, without a retry; the assert also guards the index below.
        ASSERT_EQ(1u, warnings().size());
        EXPECT_NE(std::string::npos, warnings()[0].find(c.reason)) << warnings()[0];
        EXPECT_EQ(publishedFile("menu.txt"), label("/Canvas/News"));
    }
}

TEST_F(MenuContent, AFailedTextFetchEmptiesTheLabel) {
    server.serve("/menu.txt", HttpAnswer::text("gone", 404));
    load(kMenu);
    step();
    ASSERT_TRUE(stepUntil([&] { return label("/Canvas/News") != "old news"; }));
    // Neither the old text nor the body of the 404 answer may remain in the label.
    EXPECT_EQ("", label("/Canvas/News"));
}

TEST_F(MenuContent, TheConnectivityNoticeFollowsReachabilityAtStart) {
    Application::setReachability(NetworkReachability::NotReachable);
    load(kMenu);
    step();
    EXPECT_EQ("Please check your internet connection", label("/Canvas/Notice"));
    // The network comes back after the start step, and the notice must stay as it was.
    Application::setReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    step(5);
    EXPECT_EQ("Please check your internet connection", label("/Canvas/Notice")); // not checked again
}

TEST_F(MenuContent, WithNoBaseTheGameIsOffline) {
    OnlineBase::set("");
    Application::useSystemReachability();
    load(kMenu);
    step(5);
    EXPECT_EQ("", label("/Canvas/Notice")); // nothing to say about a choice
    EXPECT_EQ(0, server.requests());
    // Offline by choice is no fault: the requests that go nowhere are information, not warnings.
    EXPECT_EQ(warnings(), std::vector<std::string>{});
    // With no base to resolve against, the message names the address as the scene wrote it.
    EXPECT_EQ(1, infoLines("web request to 'menu.txt' failed: no online base address is set"));
}

TEST_F(MenuContent, TheWebPageButtonOpensOnlyWebAddresses) {
    load(kMenu);
    step();
    auto& opener = *scene().find("/Online")->getComponent<game::webopener>();
    // The relative address from the scene is opened under the online base; the full https address
    // that follows is opened unchanged.
    opener.Webplayer();
    opener.uRL = "https://example.org/invite";
    opener.Webplayer();
    opener.uRL = "file:///etc/passwd";
    opener.Webplayer();
    // Three presses but two pages: the file address is not opened, and the last warning names it.
    EXPECT_EQ((std::vector<std::string>{server.url("/community.html"), "https://example.org/invite"}),
              Application::openedUrls());
    ASSERT_FALSE(warnings().empty());
    EXPECT_NE(std::string::npos, warnings().back().find("file:///etc/passwd"));
}

} // namespace
} // namespace lr::test
