/*
 * Keeps one process-wide list of asset kinds, which registration fills and lookups scan from the
 * front, giving null when nothing matches. The pointers handed out point into a vector, so they
 * last only until the next kind is added.
 */
#include "platform/scene/asset_kinds.h"

#include <algorithm>

namespace lr {

std::vector<AssetKind>& AssetKinds::all() {
    // Built on first use, so a static initialiser in another source file can register whatever the
    // initialisation order.
    static std::vector<AssetKind> kinds;
    return kinds;
}

bool AssetKinds::add(AssetKind kind) {
    auto& kinds = all();
    // Kept in name order, so messages list them the same whatever order they registered in.
    auto at = std::lower_bound(kinds.begin(), kinds.end(), kind.section,
                               [](const AssetKind& k, const std::string& s) { return k.section < s; });
    kinds.insert(at, std::move(kind));
    return true;
}

const AssetKind* AssetKinds::bySection(std::string_view section) {
    for (const AssetKind& k : all())
        if (k.section == section) return &k;
    return nullptr;
}

const AssetKind* AssetKinds::byField(FieldKind field) {
    for (const AssetKind& k : all())
        if (k.field == field) return &k;
    return nullptr;
}

std::string AssetKinds::sectionList(const char* lastJoin) {
    std::string out;
    const auto& kinds = all();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // For three kinds, ", " precedes the second and lastJoin the third; a single kind gets
        // neither.
        if (i > 0) out += i + 1 == kinds.size() ? lastJoin : ", ";
        out += kinds[i].section;
    }
    return out;
}

} // namespace lr
