#pragma once
// A uniform spatial hash of static boxes. Insertion, removal and a box query cost what the
// boxes near the query hold, not what the whole course holds. Boxes too large for the grid
// (a long floor) sit on a short list that every query looks at. A query box too large to walk
// cell by cell (a big moving platform) walks a coarse grid of the occupied cells instead, so its
// cost stays bounded by what lies near it too.
#include <cstdint>
#include <vector>

#include "platform/core/dense_table.h"
#include "platform/physics/box_geometry.h"
#include "platform/physics/cell_map.h"

namespace lr {

class StaticIndex {
  public:
    explicit StaticIndex(float cellSize = 4.0f) : cell_(cellSize) {}

    // Ids are small and dense (a world's collider ids): entries are stored by id.
    void insert(std::uint32_t id, const Aabb& box);
    void remove(std::uint32_t id);
    bool contains(std::uint32_t id) const { return boxes_.contains(id); }
    std::size_t size() const { return boxes_.size(); }

    // Ids whose boxes overlap `box`, each once, in ascending order.
    void query(const Aabb& box, std::vector<std::uint32_t>& out) const;

  private:
    using CellKey = std::uint64_t;
    struct CellRange {
        std::int64_t x0, y0, z0, x1, y1, z1;
        std::int64_t count() const { return (x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1); }
        bool contains(std::int64_t x, std::int64_t y, std::int64_t z) const {
            return x >= x0 && x <= x1 && y >= y0 && y <= y1 && z >= z0 && z <= z1;
        }
    };
    CellRange rangeOf(const Aabb& box) const;
    // Too large for the grid (or empty): kept on the short list every query looks at.
    static bool isLarge(const CellRange& r);
    static CellKey key(std::int64_t x, std::int64_t y, std::int64_t z);
    static CellKey coarseKeyOf(CellKey fine);
    template <class F> static void forCells(const CellRange& r, F&& f);
    void cellOccupied(CellKey k, bool occupied);
    template <class F> void forOccupiedCells(const CellRange& r, F&& f) const;

    float cell_;
    DenseTable<Aabb> boxes_;
    // Lists: a static is indexed once, at its real pose, so cells hold what lies in them.
    CellMap<std::vector<std::uint32_t>> cells_;
    // Coarse cell -> the occupied fine cells inside it, for query boxes too large to walk.
    CellMap<std::vector<CellKey>> coarse_;
    std::vector<std::uint32_t> large_;
};

} // namespace lr
