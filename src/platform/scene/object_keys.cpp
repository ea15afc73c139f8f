/*
 * Holds the registered object keys in one list, searched in order of registration, so the first
 * match wins.
 */
#include "platform/scene/object_keys.h"

#include <algorithm>

namespace lr {

std::vector<ObjectKey>& ObjectKeys::list() {
    // Built on first use, so a static initialiser in another source file can register before this
    // one's statics are ready.
    static std::vector<ObjectKey> keys;
    return keys;
}

bool ObjectKeys::add(ObjectKey key) {
    list().push_back(std::move(key));
    return true;
}

const ObjectKey* ObjectKeys::find(std::string_view key) {
    for (const ObjectKey& k : list())
        if (k.key == key) return &k;
    return nullptr;
}

const ObjectKey* ObjectKeys::ownerOf(std::string_view companion) {
    for (const ObjectKey& k : list())
        if (std::find(k.companions.begin(), k.companions.end(), companion) != k.companions.end()) return &k;
    return nullptr;
}

} // namespace lr
