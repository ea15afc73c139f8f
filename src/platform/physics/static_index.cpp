#include "platform/physics/static_index.h"

#include <algorithm>
#include <cmath>

namespace lr {

namespace {
constexpr std::int64_t kMaxCellsPerBox = 64;
// A query box over more cells than this walks the coarse grid instead of its cells.
constexpr std::int64_t kMaxQueryCells = 512;
// A coarse cell is 16 fine cells along each axis.
constexpr int kCoarseShift = 4;
// Cell coordinates are kept within what a key holds (21 bits an axis), so a far, endless or
// NaN box converts safely and its cell count cannot overflow. Clamping keeps overlapping boxes
// in overlapping cells; a NaN low side counts as the lowest cell, a NaN high side the highest.
constexpr double kMaxCell = (1 << 20) - 1;
constexpr std::int64_t kKeyBias = 1 << 20;

std::int64_t axisOf(std::uint64_t key, int shift) {
    return static_cast<std::int64_t>((key >> shift) & 0x1FFFFF) - kKeyBias;
}
} // namespace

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
    auto part = [](std::int64_t v) { return static_cast<std::uint64_t>(v + kKeyBias) & 0x1FFFFF; };
    return (part(x) << 42) | (part(y) << 21) | part(z);
}

StaticIndex::CellKey StaticIndex::coarseKeyOf(CellKey fine) {
    // Arithmetic shifts floor negative coordinates, as the fine cells do.
    return key(axisOf(fine, 42) >> kCoarseShift, axisOf(fine, 21) >> kCoarseShift,
               axisOf(fine, 0) >> kCoarseShift);
}

template <class F> void StaticIndex::forCells(const CellRange& r, F&& f) {
    for (std::int64_t x = r.x0; x <= r.x1; ++x)
        for (std::int64_t y = r.y0; y <= r.y1; ++y)
            for (std::int64_t z = r.z0; z <= r.z1; ++z)
                f(key(x, y, z));
}

void StaticIndex::cellOccupied(CellKey k, bool occupied) {
    CellKey ck = coarseKeyOf(k);
    if (occupied) {
        coarse_[ck].push_back(k);
        return;
    }
    auto* list = coarse_.find(ck);
    if (!list) return;
    auto pos = std::find(list->begin(), list->end(), k);
    if (pos != list->end()) {
        *pos = list->back();
        list->pop_back();
    }
    if (list->empty()) coarse_.erase(ck);
}

// The occupied cells within `r`: cell by cell when the range is small, through the coarse grid
// when it is large, and over every occupied cell when even the coarse range is too large.
template <class F> void StaticIndex::forOccupiedCells(const CellRange& r, F&& f) const {
    auto visit = [&](CellKey k) {
        if (const auto* ids = cells_.find(k)) f(*ids);
    };
    if (r.count() <= kMaxQueryCells) {
        forCells(r, visit);
        return;
    }
    CellRange coarse{r.x0 >> kCoarseShift, r.y0 >> kCoarseShift, r.z0 >> kCoarseShift,
                     r.x1 >> kCoarseShift, r.y1 >> kCoarseShift, r.z1 >> kCoarseShift};
    auto inRange = [&](CellKey k) { return r.contains(axisOf(k, 42), axisOf(k, 21), axisOf(k, 0)); };
    if (coarse.count() <= kMaxQueryCells) {
        forCells(coarse, [&](CellKey ck) {
            if (const auto* fine = coarse_.find(ck))
                for (CellKey k : *fine)
                    if (inRange(k)) visit(k);
        });
        return;
    }
    cells_.forEach([&](CellKey k, const std::vector<std::uint32_t>& ids) {
        if (inRange(k)) f(ids);
    });
}

bool StaticIndex::isLarge(const CellRange& r) { return r.count() > kMaxCellsPerBox || r.count() <= 0; }

void StaticIndex::insert(std::uint32_t id, const Aabb& box) {
    remove(id);
    CellRange r = rangeOf(box);
    boxes_.emplace(id, box);
    if (isLarge(r)) {
        large_.push_back(id);
        return;
    }
    forCells(r, [&](CellKey k) {
        auto& ids = cells_[k];
        if (ids.empty()) cellOccupied(k, true);
        ids.push_back(id);
    });
}

void StaticIndex::remove(std::uint32_t id) {
    const Aabb* box = boxes_.find(id);
    if (!box) return;
    CellRange r = rangeOf(*box);
    if (isLarge(r)) {
        large_.erase(std::find(large_.begin(), large_.end(), id));
    } else {
        forCells(r, [&](CellKey k) {
            auto* ids = cells_.find(k);
            if (!ids) return;
            auto pos = std::find(ids->begin(), ids->end(), id);
            if (pos == ids->end()) return;
            *pos = ids->back();
            ids->pop_back();
            if (ids->empty()) {
                cells_.erase(k);
                cellOccupied(k, false);
            }
        });
    }
    boxes_.erase(id);
}

void StaticIndex::query(const Aabb& box, std::vector<std::uint32_t>& out) const {
    out.clear();
    auto consider = [&](std::uint32_t id) {
        if (boxes_.find(id)->overlaps(box)) out.push_back(id);
    };
    CellRange r = rangeOf(box);
    if (r.count() > 0)
        forOccupiedCells(r, [&](const std::vector<std::uint32_t>& ids) {
            for (std::uint32_t id : ids)
                consider(id);
        });
    for (std::uint32_t id : large_)
        consider(id);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace lr
