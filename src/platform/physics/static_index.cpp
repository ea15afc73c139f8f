#include "platform/physics/static_index.h"

#include <algorithm>
#include <cmath>

namespace lr {

namespace {
constexpr std::int64_t kMaxCellsPerBox = 64;
}

StaticIndex::CellRange StaticIndex::rangeOf(const Aabb& b) const {
    auto c = [this](float v) { return static_cast<std::int64_t>(std::floor(v / cell_)); };
    return {c(b.lo.x), c(b.lo.y), c(b.lo.z), c(b.hi.x), c(b.hi.y), c(b.hi.z)};
}

StaticIndex::CellKey StaticIndex::key(std::int64_t x, std::int64_t y, std::int64_t z) {
    auto part = [](std::int64_t v) { return static_cast<std::uint64_t>(v + (1 << 20)) & 0x1FFFFF; };
    return (part(x) << 42) | (part(y) << 21) | part(z);
}

template <class F>
void StaticIndex::forCells(const CellRange& r, F&& f) {
    for (std::int64_t x = r.x0; x <= r.x1; ++x)
        for (std::int64_t y = r.y0; y <= r.y1; ++y)
            for (std::int64_t z = r.z0; z <= r.z1; ++z) f(key(x, y, z));
}

void StaticIndex::insert(std::uint32_t id, const Aabb& box) {
    remove(id);
    CellRange r = rangeOf(box);
    Entry e{box, r.count() > kMaxCellsPerBox || r.count() <= 0};
    entries_[id] = e;
    if (e.large) {
        large_.push_back(id);
        return;
    }
    forCells(r, [&](CellKey k) { cells_[k].insert(id); });
}

void StaticIndex::remove(std::uint32_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    if (it->second.large) {
        large_.erase(std::find(large_.begin(), large_.end(), id));
    } else {
        forCells(rangeOf(it->second.box), [&](CellKey k) {
            auto c = cells_.find(k);
            if (c == cells_.end()) return;
            c->second.erase(id);
            if (c->second.empty()) cells_.erase(c);
        });
    }
    entries_.erase(it);
}

void StaticIndex::query(const Aabb& box, std::vector<std::uint32_t>& out) const {
    out.clear();
    CellRange r = rangeOf(box);
    auto consider = [&](std::uint32_t id) {
        if (entries_.at(id).box.overlaps(box)) out.push_back(id);
    };
    if (r.count() > 0 && r.count() <= kMaxCellsPerBox * 8) {
        forCells(r, [&](CellKey k) {
            auto c = cells_.find(k);
            if (c != cells_.end())
                for (std::uint32_t id : c->second) consider(id);
        });
    } else {
        for (const auto& [id, e] : entries_)
            if (!e.large) consider(id);
    }
    for (std::uint32_t id : large_) consider(id);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace lr
