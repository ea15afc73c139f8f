// The chooser's request to the desktop portal, on its own thread, over a private connection to the
// session bus.
#include "platform/os/file_chooser.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/os/dbus_library.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr int kCallTimeoutMs = 20000; // a portal started on demand may take a while to answer
constexpr int kPollMs = 100;          // how soon a chooser that is let go notices

// The library is opened once for the process, by whichever thread comes first. A failure is kept
// too, so later calls give the same reason without another try. `opening` is declared before
// `library` because the initialiser of `library` writes into it.
const DbusLibrary* dbus(std::string& why) {
    static std::string opening;
    static const std::optional<DbusLibrary> library = DbusLibrary::open(DbusLibrary::kFile, opening);
    why = opening;
    return library ? &*library : nullptr;
}

// The session bus's address: the variable, else the socket the user's session manager keeps.
std::string sessionBusAddress() {
    // An empty variable counts as unset, here and below. With XDG_RUNTIME_DIR at /run/user/1000
    // and a "bus" entry in it, the result is "unix:path=/run/user/1000/bus"; an empty result means
    // there is no bus to try.
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return a;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        std::error_code ec;
        const fs::path socket = fs::path(run) / "bus";
        if (fs::exists(socket, ec)) return "unix:path=" + socket.string();
    }
    return {};
}

// The calls and the connection of one request, closed whatever way the request ends.
class Bus {
  public:
    explicit Bus(const DbusLibrary& d) : d_(d) { d_.errorInit(&error_); }
    ~Bus() {
        // libdbus wants a private connection closed before its last reference is dropped. The
        // pointer is null when opening failed.
        if (connection_) {
            d_.connectionClose(connection_);
            d_.connectionUnref(connection_);
        }
        d_.errorFree(&error_);
    }
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    // An empty text when connected, else what went wrong.
    std::string connect(const std::string& address) {
        connection_ = d_.connectionOpenPrivate(address.c_str(), &error_);
        if (!connection_) return failure("cannot reach the session bus");
        if (!d_.busRegister(connection_, &error_)) return failure("the session bus refused a name");
        return {};
    }
    // Copies the error's text before freeing it, then leaves error_ unset again, as libdbus
    // requires of an error passed to its next call.
    std::string failure(const std::string& what) {
        std::string text = what;
        if (d_.errorIsSet(&error_)) text += std::string(": ") + error_.message;
        d_.errorFree(&error_);
        d_.errorInit(&error_);
        return text;
    }

    const DbusLibrary& d_;
    DBusConnection* connection_ = nullptr;
    DBusError error_;
};

// Owns one reference to `m` and drops it at the end of the scope; a null `m` stands for a call
// that gave no message. `d` is only borrowed and must outlive this.
struct Message {
    const DbusLibrary& d;
    DBusMessage* m;
    ~Message() {
        if (m) d.messageUnref(m);
    }
};

// Appends `key` => variant of `signature`, the value written by `write` into the variant.
template <typename Write>
void addOption(const DbusLibrary& d, DBusMessageIter& dict, const char* key, const char* signature,
               Write write) {
    // Each inner container must be closed before the one around it, and the outer iterator left
    // alone meanwhile, so `write` may append only to `variant`. Basic values are passed by
    // address, hence &key, a pointer to the char pointer.
    DBusMessageIter entry, variant;
    d.iterOpenContainer(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    d.iterAppendBasic(&entry, DBUS_TYPE_STRING, &key);
    d.iterOpenContainer(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    write(variant);
    d.iterCloseContainer(&entry, &variant);
    d.iterCloseContainer(&dict, &entry);
}

// Builds the body in the order the portal's method takes it: two strings, then the a{sv} options.
// Patterns and folder are left out entirely when empty.
void appendOpenFileArguments(const DbusLibrary& d, DBusMessage* call, const FileChoice& choice,
                             const std::string& token) {
    DBusMessageIter args, dict;
    d.iterInitAppend(call, &args);
    const char* parent = "";
    const char* title = choice.title.c_str();
    d.iterAppendBasic(&args, DBUS_TYPE_STRING, &parent);
    d.iterAppendBasic(&args, DBUS_TYPE_STRING, &title);
    d.iterOpenContainer(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
    // Gives the portal the same token that requestPath() used, so the request's path is known
    // before the call is made.
    addOption(d, dict, "handle_token", "s", [&](DBusMessageIter& v) {
        const char* t = token.c_str();
        d.iterAppendBasic(&v, DBUS_TYPE_STRING, &t);
    });
    addOption(d, dict, "modal", "b", [&](DBusMessageIter& v) {
        dbus_bool_t yes = TRUE;
        d.iterAppendBasic(&v, DBUS_TYPE_BOOLEAN, &yes);
    });
    if (!choice.patterns.empty())
        addOption(d, dict, "filters", "a(sa(us))", [&](DBusMessageIter& v) {
            // All patterns go into one filter: "*.ogg" and "*.mp3" give a single struct, the name
            // with [(0, "*.ogg"), (0, "*.mp3")]. The signatures given to the containers must match
            // what is appended.
            DBusMessageIter filters, filter, globs, glob;
            d.iterOpenContainer(&v, DBUS_TYPE_ARRAY, "(sa(us))", &filters);
            d.iterOpenContainer(&filters, DBUS_TYPE_STRUCT, nullptr, &filter);
            const char* name = choice.filterName.c_str();
            d.iterAppendBasic(&filter, DBUS_TYPE_STRING, &name);
            d.iterOpenContainer(&filter, DBUS_TYPE_ARRAY, "(us)", &globs);
            for (const std::string& p : choice.patterns) {
                d.iterOpenContainer(&globs, DBUS_TYPE_STRUCT, nullptr, &glob);
                dbus_uint32_t kind = 0; // a glob, not a MIME type
                const char* text = p.c_str();
                d.iterAppendBasic(&glob, DBUS_TYPE_UINT32, &kind);
                d.iterAppendBasic(&glob, DBUS_TYPE_STRING, &text);
                d.iterCloseContainer(&globs, &glob);
            }
            d.iterCloseContainer(&filter, &globs);
            d.iterCloseContainer(&filters, &filter);
            d.iterCloseContainer(&v, &filters);
        });
    if (!choice.folder.empty())
        addOption(d, dict, "current_folder", "ay", [&](DBusMessageIter& v) {
            DBusMessageIter bytes;
            const std::string& path = choice.folder.native();
            const char* data = path.c_str();
            d.iterOpenContainer(&v, DBUS_TYPE_ARRAY, "y", &bytes);
            // Sent as bytes because a file name need not be UTF-8, which a D-Bus string must be.
            // The + 1 includes the closing NUL, so "/tmp" takes 5 bytes.
            d.iterAppendFixedArray(&bytes, DBUS_TYPE_BYTE, &data, static_cast<int>(path.size() + 1));
            d.iterCloseContainer(&v, &bytes);
        });
    d.iterCloseContainer(&args, &dict);
}

// The request object the portal answers on: .../request/SENDER/TOKEN, SENDER the bus name
// without its ':' and with '_' for '.'.
std::string requestPath(const std::string& uniqueName, const std::string& token) {
    // The unique name ":1.42" with token "linerunner77_1" ends in "/request/1_42/linerunner77_1".
    std::string sender = uniqueName.substr(uniqueName.rfind(':', 0) == 0 ? 1 : 0);
    for (char& c : sender)
        if (c == '.') c = '_';
    return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

std::string matchRule(const std::string& path) {
    return "type='signal',interface='org.freedesktop.portal.Request',member='Response',path='" + path + "'";
}

// The Response signal's (u response, a{sv} results): 0 with the first of `uris`, or cancelled.
struct Response {
    // Stays at 2 when the signal cannot be read, so ask() treats a malformed answer as cancelled,
    // not as a choice.
    dbus_uint32_t code = 2;
    std::string uri;
};

// Checks types before reading values, since iterGetBasic writes whatever is there through the
// pointer it gets. Code 0 with a missing or empty "uris" leaves r.uri empty, which ask() reports
// as no local file.
Response readResponse(const DbusLibrary& d, DBusMessage* signal) {
    Response r;
    DBusMessageIter args, results, entry, value, uris;
    if (!d.iterInit(signal, &args) || d.iterGetArgType(&args) != DBUS_TYPE_UINT32) return r;
    d.iterGetBasic(&args, &r.code);
    if (!d.iterNext(&args) || d.iterGetArgType(&args) != DBUS_TYPE_ARRAY) return r;
    for (d.iterRecurse(&args, &results); d.iterGetArgType(&results) == DBUS_TYPE_DICT_ENTRY;
         d.iterNext(&results)) {
        d.iterRecurse(&results, &entry);
        const char* key = nullptr;
        if (d.iterGetArgType(&entry) != DBUS_TYPE_STRING) continue;
        d.iterGetBasic(&entry, &key);
        if (std::string(key) != "uris" || !d.iterNext(&entry)) continue;
        // `entry` now stands on the value: the first recursion enters the variant, the second its
        // array, where only the first string is read.
        d.iterRecurse(&entry, &value);
        if (d.iterGetArgType(&value) != DBUS_TYPE_ARRAY) continue;
        d.iterRecurse(&value, &uris);
        if (d.iterGetArgType(&uris) != DBUS_TYPE_STRING) continue;
        const char* uri = nullptr;
        d.iterGetBasic(&uris, &uri);
        // Copied, because the text libdbus hands out belongs to the message and goes with it.
        r.uri = uri;
    }
    return r;
}

} // namespace

// The thread may run before this constructor returns. That works because thread_ is declared last,
// so the state, mutex and strings it uses already exist. The lambda owns the choice for as long as
// ask() needs it.
FileChooser::FileChooser(FileChoice choice) : thread_([this, c = std::move(choice)] { ask(c); }) {}

FileChooser::~FileChooser() {
    // Must come before the join, or the loop in ask() would go on until the player answered. The
    // flag is read only in that loop, so a portal call in progress is waited out first.
    stop_ = true;
    thread_.join();
}

// Runs on thread_. Every way out goes through finish(), so state_ ends as chosen, cancelled or
// unavailable and waitForAnswer() cannot be left waiting after the thread is done.
void FileChooser::ask(const FileChoice& choice) {
    std::string why;
    const DbusLibrary* d = dbus(why);
    if (!d) return finish(State::unavailable, {}, why);
    const std::string address = sessionBusAddress();
    if (address.empty())
        return finish(State::unavailable, {}, "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
    Bus bus(*d);
    if (std::string failed = bus.connect(address); !failed.empty())
        return finish(State::unavailable, {}, failed);

    // Shared by all choosers in the process: with the process id it keeps their tokens, and so
    // their request paths, apart.
    static std::atomic<int> requests{0};
    const std::string token = "linerunner" + std::to_string(::getpid()) + "_" + std::to_string(++requests);
    std::string handle = requestPath(d->busGetUniqueName(bus.connection_), token);
    // Listened for before the call, so an answer that comes at once is not missed.
    d->busAddMatch(bus.connection_, matchRule(handle).c_str(), &bus.error_);
    // Given an error to fill, busAddMatch waits for the bus to reply, so past this point the rule
    // is in force.
    if (d->errorIsSet(&bus.error_)) return finish(State::unavailable, {}, bus.failure("the session bus"));

    const Message call{
        *d, d->messageNewMethodCall(kPortal, kPortalPath, "org.freedesktop.portal.FileChooser", "OpenFile")};
    if (!call.m) return finish(State::unavailable, {}, "out of memory");
    appendOpenFileArguments(*d, call.m, choice, token);
    // Blocks until the portal replies or the timeout passes. Signals that arrive meanwhile stay
    // queued on the connection for the loop below.
    const Message reply{*d, d->sendWithReplyAndBlock(bus.connection_, call.m, kCallTimeoutMs, &bus.error_)};
    if (!reply.m) return finish(State::unavailable, {}, bus.failure("no file chooser portal"));
    DBusMessageIter out;
    // The reply only names the request; the player's answer comes later as a signal. Without an
    // object path in the reply, the path worked out above stays in use.
    if (d->iterInit(reply.m, &out) && d->iterGetArgType(&out) == DBUS_TYPE_OBJECT_PATH) {
        const char* given = nullptr;
        d->iterGetBasic(&out, &given);
        if (given != handle) { // an older portal names the request its own way
            handle = given;
            d->busAddMatch(bus.connection_, matchRule(handle).c_str(), &bus.error_);
            if (d->errorIsSet(&bus.error_))
                return finish(State::unavailable, {}, bus.failure("the session bus"));
        }
    }

    // Set directly instead of through finish(), as there is no path or reason to store yet. This
    // is what releases waitForAnswer() when the portal has accepted.
    state_ = State::open;
    while (!stop_) {
        // Waits at most kPollMs for traffic, so stop_ is looked at again even when the bus is
        // silent. A false result means the connection is gone.
        if (!d->connectionReadWrite(bus.connection_, kPollMs))
            return finish(State::unavailable, {},
                          "the session bus went away while the file chooser was open");
        // One read can bring in several messages, so the queue is emptied before waiting again.
        // Each popped message is ours to release, which `m` does on `continue` and on return
        // alike.
        while (DBusMessage* raw = d->connectionPopMessage(bus.connection_)) {
            const Message m{*d, raw};
            // The path is compared as well as the signal's name, so an answer to some other
            // request is passed over. It may be null, hence the test before the comparison.
            const char* path = d->messageGetPath(raw);
            if (!d->messageIsSignal(raw, "org.freedesktop.portal.Request", "Response") || !path ||
                handle != path)
                continue;
            const Response r = readResponse(*d, raw);
            if (r.code != 0) return finish(State::cancelled, {}, {});
            const fs::path file = pathOfFileUri(r.uri);
            if (file.empty())
                return finish(State::unavailable, {}, "the file chooser gave no local file: '" + r.uri + "'");
            return finish(State::chosen, file, {});
        }
    }
    // Let go before the player chose: the dialog is closed.
    const Message close{
        *d, d->messageNewMethodCall(kPortal, handle.c_str(), "org.freedesktop.portal.Request", "Close")};
    if (close.m) {
        d->messageSetNoReply(close.m, TRUE);
        d->connectionSend(bus.connection_, close.m, nullptr);
        // Sending only queues the message. Bus closes the connection on return, so it has to be
        // flushed out first.
        d->connectionFlush(bus.connection_);
    }
    finish(State::cancelled, {}, {});
}

} // namespace lr
