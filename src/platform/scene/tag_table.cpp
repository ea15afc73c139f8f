#include "platform/scene/tag_table.h"

#include <mutex>
#include <unordered_set>

namespace lr {
namespace {
// Looked up by a view, so a look-up makes no string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct TagTable {
    std::mutex lock;
    // Node-based: an entry's address never changes as the table grows.
    std::unordered_set<std::string, TextHash, std::equal_to<>> tags;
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
    auto it = t.tags.find(tag);
    return it == t.tags.end() ? nullptr : &*it;
}

Tag untaggedTag() {
    static const Tag untagged = internTag("Untagged");
    return untagged;
}

} // namespace lr
