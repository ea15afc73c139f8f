/*
 * Runs one preference action against the process-wide store and turns the outcome into an exit
 * status. The action first decides how the store is opened, then picks the branch that reads or
 * changes it, and the store is closed again before returning. Results go to `out` and messages to
 * `err`. The status is 0 when done, 1 when get finds no such key and 2 when an exception was
 * caught.
 */
#include "main/prefs_command.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "platform/prefs/pref_store.h"
#include "platform/runner/json.h"

namespace lr {
namespace {

std::string show(const PrefValue& v) {
    if (const int* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
    return "float " + json::number(std::get<float>(v));
}

template <class T> T parseNumber(const std::string& text, const char* kind) {
    T v{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so the end is checked too: "12x"
    // gives 12 but leaves p at the x and is refused. 3000000000 as an int sets ec.
    if (ec != std::errc() || p != text.data() + text.size())
        throw std::invalid_argument("\"" + text + "\" is not " +
                                    (std::string(kind) == "int" ? "a 32-bit int" : "a float"));
    // from_chars also reads "inf" and "nan" as floats, hence this second test.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) throw std::invalid_argument("\"" + text + "\" is not a finite float");
    return v;
}

} // namespace

int runPrefsCommand(const PrefsCommand& c, std::ostream& out, std::ostream& err) {
    PrefStore& store = PrefStore::instance();
    try {
        const std::filesystem::path file =
            c.file.empty() ? PrefStore::defaultPath() : std::filesystem::path(c.file);
        // Reading needs no write access and leaves nothing behind: list and get open an existing
        // store only to read it, and find no keys in one that is not there.
        const bool reading = c.action == "list" || c.action == "get";
        std::error_code ec;
        if (reading && !std::filesystem::exists(file, ec))
            store.openInMemory();
        else if (reading)
            store.openToRead(file);
        else
            store.open(file);
        if (c.action == "list") {
            for (const auto& [key, value] : store.list())
                out << json::quote(key) << " " << show(value) << "\n";
        } else if (c.action == "get") {
            auto v = store.get(c.key);
            if (!v) {
                err << "linerunner prefs: no key " << json::quote(c.key) << "\n";
                store.close();
                return 1;
            }
            out << show(*v) << "\n";
        } else if (c.action == "set") {
            if (c.kind == "int")
                store.setInt(c.key, parseNumber<int>(c.value, "int"));
            else
                store.setFloat(c.key, parseNumber<float>(c.value, "float"));
        } else if (c.action == "remove") {
            store.deleteKey(c.key);
        }
        store.close();
        return 0;
    } catch (const std::exception& e) {
        err << "linerunner prefs: " << e.what() << "\n";
        // parseNumber throws with the store already open, while a failed open may leave it closed.
        // The store outlives this call, so it must not stay open.
        if (store.isOpen()) store.close();
        return 2;
    }
}

} // namespace lr
