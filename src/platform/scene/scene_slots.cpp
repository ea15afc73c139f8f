#include "platform/scene/scene_slots.h"

#include <mutex>
#include <stdexcept>
#include <string>

namespace lr::scene_slots {

namespace detail {
Scene* table[kSlots];
}

namespace {
// Scenes may be made off the main thread (a background load): claiming and giving back take the
// lock. Reading a slot needs none: a scene's slot is set before any of its objects exist.
std::mutex lock;
std::uint16_t next = 0; // where the search for a free slot starts
} // namespace

std::uint16_t claim(Scene& scene) {
    std::lock_guard<std::mutex> hold(lock);
    for (std::uint32_t i = 0; i < kSlots; ++i) {
        auto slot = static_cast<std::uint16_t>((next + i) % kSlots);
        if (detail::table[slot]) continue;
        detail::table[slot] = &scene;
        next = static_cast<std::uint16_t>((slot + 1) % kSlots);
        return slot;
    }
    throw std::length_error("more than " + std::to_string(kSlots) + " scenes at once");
}

void release(std::uint16_t slot) noexcept {
    std::lock_guard<std::mutex> hold(lock);
    detail::table[slot] = nullptr;
}

} // namespace lr::scene_slots
