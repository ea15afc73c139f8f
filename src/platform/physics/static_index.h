#pragma once
// A uniform spatial hash of static boxes. Insertion, removal and a box query cost what the
// boxes near the query hold, not what the whole course holds. Boxes too large for the grid
// (a long floor) sit on a short list that every query looks at.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/box_geometry.h"

namespace lr {

class StaticIndex {
public:
    explicit StaticIndex(float cellSize = 4.0f) : cell_(cellSize) {}

    void insert(std::uint32_t id, const Aabb& box);
    void remove(std::uint32_t id);
    bool contains(std::uint32_t id) const { return entries_.count(id) != 0; }
    std::size_t size() const { return entries_.size(); }

    // Ids whose boxes overlap `box`, each once, in ascending order.
    void query(const Aabb& box, std::vector<std::uint32_t>& out) const;

private:
    using CellKey = std::uint64_t;
    struct Entry {
        Aabb box;
        bool large = false;
    };
    struct CellRange {
        std::int64_t x0, y0, z0, x1, y1, z1;
        std::int64_t count() const { return (x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1); }
    };
    CellRange rangeOf(const Aabb& box) const;
    static CellKey key(std::int64_t x, std::int64_t y, std::int64_t z);
    template <class F>
    static void forCells(const CellRange& r, F&& f);

    float cell_;
    std::unordered_map<std::uint32_t, Entry> entries_;
    // Sets, not lists: a new cube sits at the origin until its first sync, and thousands may.
    std::unordered_map<CellKey, std::unordered_set<std::uint32_t>> cells_;
    std::vector<std::uint32_t> large_;
};

}  // namespace lr
