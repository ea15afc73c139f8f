/*
 * Serves small objects from per-size free lists and slabs, and the rest from the ordinary heap. A
 * request takes a freed slot first, then cuts one from the class's newest slab, and only then asks
 * malloc for another. One lock guards all the classes and the live byte count.
 */
#include "platform/scene/object_pool.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LR_POOL_OBJECTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LR_POOL_OBJECTS 0
#endif
#endif
#ifndef LR_POOL_OBJECTS
#define LR_POOL_OBJECTS 1
#endif

namespace lr::object_pool {
namespace {

constexpr std::size_t kStep = 8;
constexpr std::size_t kLargest = 512; // larger objects go to the ordinary heap
constexpr std::size_t kSlabBytes = 64 * 1024;

// The link is written into the freed slot itself, so the free list needs no memory of its own.
struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    char* bump = nullptr; // the unused rest of this class's newest slab
    char* end = nullptr;
};

struct Pools {
    std::mutex lock;
    std::array<SizeClass, kLargest / kStep> classes;
    std::vector<void*> slabs; // kept for the life of the process
    std::size_t liveBytes = 0;
};

Pools& pools() {
    static Pools* p = new Pools; // never destroyed: objects may outlive static destruction
    return *p;
}

// Rounds up to a class index: 20 bytes gives 27 / 8 - 1 = 2, whose slots are (2 + 1) * 8 = 24
// bytes. The largest size, 512, gives 63, the last class.
std::size_t classOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

} // namespace

void* allocate(std::size_t size) {
    if (!LR_POOL_OBJECTS || size == 0 || size > kLargest) return ::operator new(size);
    Pools& p = pools();
    std::lock_guard<std::mutex> hold(p.lock);
    SizeClass& c = p.classes[classOf(size)];
    const std::size_t slotBytes = (classOf(size) + 1) * kStep;
    p.liveBytes += slotBytes;
    if (FreeSlot* slot = c.free) {
        c.free = slot->next;
        return slot;
    }
    // A new class has both pointers null, so its room is 0 and the first request fetches a slab. A
    // remainder too short for a slot is left behind and still counts as idle.
    if (static_cast<std::size_t>(c.end - c.bump) < slotBytes) {
        void* slab = std::malloc(kSlabBytes);
        if (!slab) {
            p.liveBytes -= slotBytes;
            throw std::bad_alloc();
        }
        p.slabs.push_back(slab);
        c.bump = static_cast<char*>(slab);
        c.end = c.bump + kSlabBytes;
    }
    void* out = c.bump;
    c.bump += slotBytes;
    return out;
}

void release(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    // Must mirror the test in allocate, and size must be the one asked for there, or the memory
    // would go back to the wrong place.
    if (!LR_POOL_OBJECTS || size == 0 || size > kLargest) {
        ::operator delete(ptr); // unsized: clang declares the sized form only with -fsized-deallocation
        return;
    }
    Pools& p = pools();
    std::lock_guard<std::mutex> hold(p.lock);
    SizeClass& c = p.classes[classOf(size)];
    p.liveBytes -= (classOf(size) + 1) * kStep;
    auto* slot = static_cast<FreeSlot*>(ptr);
    slot->next = c.free;
    c.free = slot;
}

std::size_t idleBytes() {
    Pools& p = pools();
    std::lock_guard<std::mutex> hold(p.lock);
    return p.slabs.size() * kSlabBytes - p.liveBytes;
}

} // namespace lr::object_pool
