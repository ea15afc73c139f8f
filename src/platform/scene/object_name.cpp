#include "platform/scene/object_name.h"

#include <mutex>
#include <unordered_map>

namespace lr {

struct ObjectName::Entry {
    std::string text;
    std::size_t holders = 1;
};

namespace {
// The lock keeps the table sound whichever thread makes or drops a name. The table is never
// destroyed: objects that outlive static destruction may still drop their names.
struct NameTable {
    std::mutex lock;
    // Keyed by a view of the entry's own text, which stays put while the entry lives.
    std::unordered_map<std::string_view, ObjectName::Entry*> entries;
};
NameTable& table() {
    static NameTable* t = new NameTable;
    return *t;
}
} // namespace

ObjectName::ObjectName(std::string_view text) {
    if (text.empty()) return;
    NameTable& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.entries.find(text);
    if (it != t.entries.end()) {
        entry_ = it->second;
        ++entry_->holders;
        return;
    }
    entry_ = new Entry{std::string(text)};
    t.entries.emplace(entry_->text, entry_);
}

ObjectName::ObjectName(const ObjectName& other) : entry_(other.entry_) {
    if (!entry_) return;
    std::lock_guard<std::mutex> hold(table().lock);
    ++entry_->holders;
}

ObjectName::~ObjectName() {
    if (!entry_) return;
    NameTable& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    if (--entry_->holders) return;
    t.entries.erase(entry_->text);
    delete entry_;
}

const std::string& ObjectName::str() const {
    static const std::string none;
    return entry_ ? entry_->text : none;
}

} // namespace lr
