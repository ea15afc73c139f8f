#pragma once
// Where scene objects and components live: pools of fixed-size slots, one pool for each size in
// steps of 8 bytes, carved from 64 KiB slabs. A course lays thousands of objects and components
// of a few sizes; a pool slot carries no allocator header and is never rounded up past the next
// 8 bytes. A freed slot goes back to its pool for the next object of that size; slabs are kept
// for the life of the process. The pools take a lock, so they stay sound whichever thread asks.
//
// Under AddressSanitizer every object comes from the ordinary heap instead, so a use after free
// is still caught.
#include <cstddef>

namespace lr::object_pool {

void* allocate(std::size_t size);
void release(void* p, std::size_t size) noexcept;
// Bytes of the pools' slabs that hold no object: malloc counts them as in use, but they are
// free for the next objects. Measurements of what objects cost take them off malloc's count.
std::size_t idleBytes();

} // namespace lr::object_pool
