#include "platform/scene/tag_table.h"

#include <mutex>
#include <unordered_set>

namespace lr {
namespace {
struct TagTable {
    std::mutex lock;
    // Node-based: an entry's address never changes as the table grows.
    std::unordered_set<std::string> tags;
};
TagTable& table() {
    static TagTable t;
    return t;
}
} // namespace

Tag internTag(std::string_view tag) {
    TagTable& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    return &*t.tags.emplace(tag).first;
}

Tag findTag(std::string_view tag) {
    TagTable& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.tags.find(std::string(tag));
    return it == t.tags.end() ? nullptr : &*it;
}

Tag untaggedTag() {
    static const Tag untagged = internTag("Untagged");
    return untagged;
}

} // namespace lr
