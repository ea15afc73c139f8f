#pragma once
// libdbus, opened with dlopen when the desktop's file chooser is first asked for: most runs never
// talk to the session bus. The table holds the calls the file chooser makes, typed from libdbus's
// header.
#include <dbus/dbus.h>

#include <optional>
#include <string>

namespace lr {

struct DbusLibrary {
    decltype(&dbus_error_init) errorInit;
    decltype(&dbus_error_free) errorFree;
    decltype(&dbus_error_is_set) errorIsSet;
    decltype(&dbus_connection_open_private) connectionOpenPrivate;
    decltype(&dbus_connection_close) connectionClose;
    decltype(&dbus_connection_unref) connectionUnref;
    decltype(&dbus_connection_send) connectionSend;
    decltype(&dbus_connection_flush) connectionFlush;
    decltype(&dbus_connection_send_with_reply_and_block) sendWithReplyAndBlock;
    decltype(&dbus_connection_read_write) connectionReadWrite;
    decltype(&dbus_connection_pop_message) connectionPopMessage;
    decltype(&dbus_bus_register) busRegister;
    decltype(&dbus_bus_get_unique_name) busGetUniqueName;
    decltype(&dbus_bus_add_match) busAddMatch;
    decltype(&dbus_message_new_method_call) messageNewMethodCall;
    decltype(&dbus_message_unref) messageUnref;
    decltype(&dbus_message_is_signal) messageIsSignal;
    decltype(&dbus_message_get_path) messageGetPath;
    decltype(&dbus_message_set_no_reply) messageSetNoReply;
    decltype(&dbus_message_iter_init) iterInit;
    decltype(&dbus_message_iter_init_append) iterInitAppend;
    decltype(&dbus_message_iter_append_basic) iterAppendBasic;
    decltype(&dbus_message_iter_append_fixed_array) iterAppendFixedArray;
    decltype(&dbus_message_iter_open_container) iterOpenContainer;
    decltype(&dbus_message_iter_close_container) iterCloseContainer;
    decltype(&dbus_message_iter_get_arg_type) iterGetArgType;
    decltype(&dbus_message_iter_get_basic) iterGetBasic;
    decltype(&dbus_message_iter_next) iterNext;
    decltype(&dbus_message_iter_recurse) iterRecurse;

    static constexpr const char* kFile = "libdbus-1.so.3";

    // The library in `file`, which stays loaded until the process ends; nothing when it cannot be
    // opened or lacks one of the calls, with the reason (naming the file) in `why`.
    static std::optional<DbusLibrary> open(const char* file, std::string& why);
};

} // namespace lr
