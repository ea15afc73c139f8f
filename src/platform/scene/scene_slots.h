#pragma once
// The live scenes, each in a numbered slot: an object names its scene by its slot, two bytes
// where a pointer was eight. A slot is taken when a scene is made and given back when it goes;
// a process holds a few scenes at once (the active one, one loading beside it), far fewer than
// the slots.
#include <cstdint>

namespace lr {

class Scene;

namespace scene_slots {

inline constexpr std::uint16_t kSlots = 4096;

// A free slot for `scene`; throws std::length_error when every slot is taken.
std::uint16_t claim(Scene& scene);
void release(std::uint16_t slot) noexcept;

namespace detail {
extern Scene* table[kSlots];
}
inline Scene& at(std::uint16_t slot) { return *detail::table[slot]; }

} // namespace scene_slots
} // namespace lr
