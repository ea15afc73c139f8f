#include "platform/physics/static_index.h"

#include <algorithm>
#include <cmath>

namespace lr {

namespace {
constexpr std::int64_t kMaxCellsPerBox = 64;
// Cell coordinates are kept within what a key holds (21 bits an axis), so a far, endless or
// NaN box converts safely and its cell count cannot overflow. Clamping keeps overlapping boxes
// in overlapping cells; a NaN low side counts as the lowest cell, a NaN high side the highest.
constexpr double kMaxCell = (1 << 20) - 1;
}

StaticIndex::CellRange StaticIndex::rangeOf(const Aabb& b) const {
    auto c = [this](float v, double nanCell) {
        double q = std::floor(v / cell_);
        if (std::isnan(q)) q = nanCell;
        return static_cast<std::int64_t>(std::clamp(q, -kMaxCell, kMaxCell));
    };
    return {c(b.lo.x, -kMaxCell), c(b.lo.y, -kMaxCell), c(b.lo.z, -kMaxCell),
            c(b.hi.x, kMaxCell),  c(b.hi.y, kMaxCell),  c(b.hi.z, kMaxCell)};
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
