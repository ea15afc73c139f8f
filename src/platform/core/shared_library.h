#pragma once
// A system library opened with dlopen when it is first needed, for calls that few runs make: a
// library the binary links is mapped and bound at every start, with each library it pulls in.
#include <dlfcn.h>

#include <optional>
#include <string>

namespace lr {

// Binds one call of an open library to a function pointer typed from the library's header.
struct LibraryCalls {
    void* library;
    template <typename Function> bool operator()(const char* name, Function& function) const {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }
};

// The handle of `file`; nullptr, with the reason (naming the file) in `why`, when it cannot be loaded.
void* loadLibrary(const char* file, std::string& why);
// Closes a library that lacked a call, with the reason (naming the file and the call) in `why`.
void dropIncompleteLibrary(void* library, const char* file, std::string& why);

// `file` opened, and every call of a Table bound by bindAll(LibraryCalls, Table&) -> bool. The
// library stays loaded until the process ends; nothing when it cannot be opened or lacks one of
// the calls, with the reason in `why`.
template <typename Table, typename BindAll>
std::optional<Table> openLibrary(const char* file, std::string& why, BindAll bindAll) {
    void* library = loadLibrary(file, why);
    if (!library) return std::nullopt;
    Table table{};
    if (!bindAll(LibraryCalls{library}, table)) {
        dropIncompleteLibrary(library, file, why);
        return std::nullopt;
    }
    return table;
}

} // namespace lr
