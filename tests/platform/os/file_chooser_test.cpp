// The desktop's file chooser through the XDG desktop portal, against a portal of the test's own on
// a private session bus: the file the player chose comes back as a path, a cancel as a cancel, and
// a desktop with no bus or no portal says so, for the game to list the music folder itself. A
// chooser let go while its dialog is up closes the dialog. The file:// URIs the portal answers
// with are read back into paths.
#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/os/child_process.h"
#include "platform/os/file_chooser.h"
#include "platform/prefs/temp_folder.h"

namespace lr::test {
namespace {

using namespace std::chrono_literals;

// A session bus of the test's own, from the system's dbus-daemon, that starts no services: a
// desktop portal installed on the machine is never asked.
class PrivateBus {
  public:
    // Leaves the address empty when there is no daemon to run or it prints none; the fixture then
    // skips its tests.
    PrivateBus() {
        if (!std::filesystem::exists("/usr/bin/dbus-daemon")) return;
        const std::filesystem::path config = folder_.path / "bus.conf";
        // The stream is a temporary, closed at the end of this statement, so the configuration is
        // fully on disk before the daemon reads it.
        std::ofstream(config)
            << "<busconfig><type>session</type><listen>unix:tmpdir=" << folder_.path.string()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>\n";
        // With --nofork the daemon stays the child held here instead of detaching, and
        // --print-address=1 makes it write its address to standard output, where the next line is
        // read from.
        daemon_ = std::make_unique<ChildProcess>(
            "/usr/bin/dbus-daemon",
            std::vector<std::string>{"--config-file=" + config.string(), "--nofork", "--print-address=1"});
        if (auto line = daemon_->nextLine(); line && !line->error) address = line->text;
    }
    std::string address;

  private:
    // Declared before the daemon so that it is destroyed after it: the folder holds the daemon's
    // socket and configuration.
    TempFolder folder_;
    std::unique_ptr<ChildProcess> daemon_;
};

// What the portal answers OpenFile with.
enum class Answer { chooses, cancels, never };

// org.freedesktop.portal.FileChooser on its own connection and thread: OpenFile is answered with
// its request's handle, then (unless `never`) with the Response signal on it.
class FakePortal {
  public:
    // The connection is private because libdbus otherwise shares one per address within the
    // process, and this thread would then take messages meant for the chooser. The name is
    // requested before the constructor returns, so a chooser made afterwards finds the portal's
    // owner already there.
    FakePortal(const std::string& address, Answer answer) : answer_(answer) {
        DBusError error;
        dbus_error_init(&error);
        bus_ = dbus_connection_open_private(address.c_str(), &error);
        // A connection opened by address has to register with the bus before it can own a name or
        // exchange messages.
        if (bus_ && dbus_bus_register(bus_, &error))
            dbus_bus_request_name(bus_, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                  &error);
        dbus_error_free(&error);
        thread_ = std::thread([this] { serve(); });
    }
    // The thread must have ended before the connection goes, since it uses it until then. libdbus
    // also requires a private connection to be closed before its last reference is dropped.
    ~FakePortal() {
        stop_ = true;
        thread_.join();
        dbus_connection_close(bus_);
        dbus_connection_unref(bus_);
    }
    // Set on the serving thread while the test polls it.
    std::atomic<bool> closed{false};
    // Filled in before the Response signal is sent; the test reads them after the chooser has
    // reported the choice.
    std::string title, filters, folder;

  private:
    // Waits at most 20 ms for traffic, so a stop is noticed soon, then empties the queue, as one
    // read can bring in several messages. A lost connection ends the loop as well.
    void serve() {
        while (!stop_ && dbus_connection_read_write(bus_, 20))
            while (DBusMessage* m = dbus_connection_pop_message(bus_)) {
                if (dbus_message_is_method_call(m, "org.freedesktop.portal.FileChooser", "OpenFile"))
                    openFile(m);
                if (dbus_message_is_method_call(m, "org.freedesktop.portal.Request", "Close")) closed = true;
                // A popped message belongs to the caller, so each one is released here, after the
                // handlers have copied what they keep.
                dbus_message_unref(m);
            }
    }

    // OpenFile carries the parent window, the title and a dictionary of options, in that order.
    // The answer is built from the caller's bus name and the handle_token option.
    void openFile(DBusMessage* call) {
        DBusMessageIter args, options, entry, value;
        dbus_message_iter_init(call, &args);
        // Steps over the parent window, which the test does not look at.
        dbus_message_iter_next(&args);
        const char* text = nullptr;
        dbus_message_iter_get_basic(&args, &text);
        title = text;
        dbus_message_iter_next(&args);
        std::string token;
        // Each option is a pair of a name and a variant, so it takes one step into the pair and
        // another into the variant to reach the value.
        for (dbus_message_iter_recurse(&args, &options);
             dbus_message_iter_get_arg_type(&options) == DBUS_TYPE_DICT_ENTRY;
             dbus_message_iter_next(&options)) {
            dbus_message_iter_recurse(&options, &entry);
            const char* key = nullptr;
            dbus_message_iter_get_basic(&entry, &key);
            dbus_message_iter_next(&entry);
            dbus_message_iter_recurse(&entry, &value);
            const std::string k = key;
            if (k == "handle_token") dbus_message_iter_get_basic(&value, &text), token = text;
            if (k == "filters") {
                // Only the type is kept, not the patterns: a(sa(us)) is a list of filters, each a
                // name with a list of number and pattern pairs. The signature is allocated for the
                // caller, hence dbus_free.
                char* signature = dbus_message_iter_get_signature(&value);
                filters = signature;
                dbus_free(signature);
            }
            if (k == "current_folder") {
                DBusMessageIter bytes;
                const char* data = nullptr;
                int n = 0;
                dbus_message_iter_recurse(&value, &bytes);
                dbus_message_iter_get_fixed_array(&bytes, &data, &n);
                // The folder travels as bytes with a closing NUL, which is dropped: the 16 bytes
                // for "/home/you/Music" become 15 characters. An empty array gives an empty
                // string.
                folder.assign(data, static_cast<std::size_t>(n > 0 ? n - 1 : 0));
            }
        }
        // The handle follows the portal's rule: the sender's unique name without its colon and
        // with dots as underscores, then the token, so ":1.42" becomes "1_42". A client can work
        // out this path beforehand and listen on it before it calls.
        std::string sender = dbus_message_get_sender(call) + 1;
        for (char& c : sender)
            if (c == '.') c = '_';
        const std::string handle = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
        DBusMessage* reply = dbus_message_new_method_return(call);
        const char* path = handle.c_str();
        dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID);
        dbus_connection_send(bus_, reply, nullptr);
        dbus_message_unref(reply);
        // The reply is queued before the signal, so the chooser gets its handle first. With
        // `never` no signal follows and the dialog counts as still up.
        if (answer_ != Answer::never) respond(handle);
        // Sending only queues a message; this pushes out the reply and any signal now.
        dbus_connection_flush(bus_);
    }

    void respond(const std::string& handle) {
        DBusMessage* signal =
            dbus_message_new_signal(handle.c_str(), "org.freedesktop.portal.Request", "Response");
        DBusMessageIter args, results, entry, variant, uris;
        dbus_message_iter_init_append(signal, &args);
        // In the portal's Response, 0 means the player went through with it and 1 that they
        // cancelled.
        dbus_uint32_t code = answer_ == Answer::chooses ? 0 : 1;
        dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &code);
        // Opened on a cancel as well: the signal's signature calls for the dictionary even when it
        // is empty.
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &results);
        if (answer_ == Answer::chooses) {
            const char* key = "uris";
            // The %20 must come back as a space, which shows that the chooser decodes the address.
            const char* uri = "file:///home/you/Music/Night%20Drive.ogg";
            dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
            dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
            dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &variant);
            dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &uris);
            dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &uri);
            // Containers are closed innermost first, each with the iterator it was opened from.
            dbus_message_iter_close_container(&variant, &uris);
            dbus_message_iter_close_container(&entry, &variant);
            dbus_message_iter_close_container(&results, &entry);
        }
        dbus_message_iter_close_container(&args, &results);
        dbus_connection_send(bus_, signal, nullptr);
        dbus_message_unref(signal);
    }

    Answer answer_;
    DBusConnection* bus_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

FileChoice songs() { return {"Add a song", "Songs", {"*.ogg", "*.mp3"}, "/home/you/Music"}; }

// Polls until the state is no longer `from`, for at most 500 waits of 10 ms, about 5 seconds. On
// running out it returns the unchanged state, so the caller's check fails instead of hanging.
FileChooser::State settled(const FileChooser& c, FileChooser::State from) {
    for (int i = 0; i < 500 && c.state() == from; ++i)
        std::this_thread::sleep_for(10ms);
    return c.state();
}

class FileChooserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown still runs.
        if (bus.address.empty()) GTEST_SKIP() << "no dbus-daemon to run a private session bus";
        setenv("DBUS_SESSION_BUS_ADDRESS", bus.address.c_str(), 1);
    }
    void TearDown() override { unsetenv("DBUS_SESSION_BUS_ADDRESS"); }
    PrivateBus bus;
};

TEST_F(FileChooserTest, ThePortalsAnswerComesBackAsAPathOrACancel) {
    {
        // The block ends the first portal, and with it its hold on the name, before the second
        // asks for it; that request does not queue, so it would not be granted later.
        FakePortal portal(bus.address, Answer::chooses);
        FileChooser chooser(songs());
        chooser.waitForAnswer();
        // After waitForAnswer the dialog can still be open, as the `never` case below shows, so
        // the choice itself is waited for separately.
        ASSERT_EQ(settled(chooser, FileChooser::State::open), FileChooser::State::chosen) << chooser.why();
        EXPECT_EQ(chooser.chosen(), "/home/you/Music/Night Drive.ogg");
        EXPECT_EQ(portal.title, "Add a song");
        EXPECT_EQ(portal.filters, "a(sa(us))");
        EXPECT_EQ(portal.folder, "/home/you/Music");
    }
    FakePortal portal(bus.address, Answer::cancels);
    FileChooser chooser(songs());
    chooser.waitForAnswer();
    EXPECT_EQ(settled(chooser, FileChooser::State::open), FileChooser::State::cancelled);
}

TEST_F(FileChooserTest, NoBusOrNoPortalIsUnavailableAndADialogLetGoIsClosed) {
    {
        FileChooser chooser(songs()); // the bus, but nobody owns the portal's name
        chooser.waitForAnswer();
        EXPECT_EQ(chooser.state(), FileChooser::State::unavailable);
        EXPECT_NE(chooser.why().find("no file chooser portal"), std::string::npos) << chooser.why();
    }
    {
        FakePortal portal(bus.address, Answer::never);
        {
            // The inner block destroys the chooser while the portal is still serving, so the Close
            // call has someone to receive it.
            FileChooser chooser(songs());
            chooser.waitForAnswer();
            EXPECT_EQ(chooser.state(), FileChooser::State::open);
        }
        for (int i = 0; i < 200 && !portal.closed; ++i)
            std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(portal.closed) << "the dialog is closed when the chooser is let go";
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Cleared too because libdbus can find the user's bus through this folder when no address is
    // set.
    unsetenv("XDG_RUNTIME_DIR");
    FileChooser chooser(songs());
    chooser.waitForAnswer();
    EXPECT_EQ(chooser.state(), FileChooser::State::unavailable);
    EXPECT_NE(chooser.why().find("no session bus"), std::string::npos) << chooser.why();
}

// An empty expected path means the address is refused. Escapes are decoded byte by byte, so %C3%A9
// becomes the two UTF-8 bytes of one letter.
TEST(FileUri, ALocalFileIsReadBackAndAnythingElseIsNot) {
    struct Case {
        const char* uri;
        const char* path;
    } cases[] = {
        {"file:///home/you/Music/a.ogg", "/home/you/Music/a.ogg"},
        {"file:///home/you/My%20Music/%C3%A9t%C3%A9.flac", "/home/you/My Music/\xC3\xA9t\xC3\xA9.flac"},
        {"file://localhost/tmp/a.wav", "/tmp/a.wav"},
        {"file:///tmp/100%.mp3", "/tmp/100%.mp3"}, // a lone % stays
        {"file:///tmp/a%00b.ogg", ""},             // no NUL in a path
        {"file://otherhost/tmp/a.ogg", ""},
        {"https://example.org/a.ogg", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathOfFileUri(c.uri), std::filesystem::path(c.path)) << c.uri;
}

} // namespace
} // namespace lr::test
