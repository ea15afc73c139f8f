/*
 * Fills a table of libdbus calls by looking each one up by name when the library is opened at run
 * time. The binding stops at the first name that is not found and reports failure, so success
 * means that each listed call has its field filled.
 */
#include "platform/os/dbus_library.h"

#include "platform/core/shared_library.h"

namespace lr {

std::optional<DbusLibrary> DbusLibrary::open(const char* file, std::string& why) {
    // The lookup names are strings, so the compiler cannot tell whether a name belongs to the
    // field beside it. A new call needs both its field in DbusLibrary and its pair here.
    return openLibrary<DbusLibrary>(file, why, [](const LibraryCalls& bind, DbusLibrary& d) {
        // The order of the pairs carries no meaning. Connections come from
        // dbus_connection_open_private, so code using the table must call busRegister before it
        // talks to a message bus, and connectionClose before the last connectionUnref.
        return bind("dbus_error_init", d.errorInit) && bind("dbus_error_free", d.errorFree) &&
               bind("dbus_error_is_set", d.errorIsSet) &&
               bind("dbus_connection_open_private", d.connectionOpenPrivate) &&
               bind("dbus_connection_close", d.connectionClose) &&
               bind("dbus_connection_unref", d.connectionUnref) &&
               bind("dbus_connection_send", d.connectionSend) &&
               bind("dbus_connection_flush", d.connectionFlush) &&
               bind("dbus_connection_send_with_reply_and_block", d.sendWithReplyAndBlock) &&
               bind("dbus_connection_read_write", d.connectionReadWrite) &&
               bind("dbus_connection_pop_message", d.connectionPopMessage) &&
               bind("dbus_bus_register", d.busRegister) &&
               bind("dbus_bus_get_unique_name", d.busGetUniqueName) &&
               bind("dbus_bus_add_match", d.busAddMatch) &&
               bind("dbus_message_new_method_call", d.messageNewMethodCall) &&
               bind("dbus_message_unref", d.messageUnref) &&
               bind("dbus_message_is_signal", d.messageIsSignal) &&
               bind("dbus_message_get_path", d.messageGetPath) &&
               bind("dbus_message_set_no_reply", d.messageSetNoReply) &&
               bind("dbus_message_iter_init", d.iterInit) &&
               bind("dbus_message_iter_init_append", d.iterInitAppend) &&
               bind("dbus_message_iter_append_basic", d.iterAppendBasic) &&
               bind("dbus_message_iter_append_fixed_array", d.iterAppendFixedArray) &&
               bind("dbus_message_iter_open_container", d.iterOpenContainer) &&
               bind("dbus_message_iter_close_container", d.iterCloseContainer) &&
               bind("dbus_message_iter_get_arg_type", d.iterGetArgType) &&
               bind("dbus_message_iter_get_basic", d.iterGetBasic) &&
               bind("dbus_message_iter_next", d.iterNext) && bind("dbus_message_iter_recurse", d.iterRecurse);
    });
}

} // namespace lr
