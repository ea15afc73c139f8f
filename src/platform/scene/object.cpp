#include "platform/scene/object.h"

#include "platform/core/dense_table.h"
#include "platform/scene/object_pool.h"

namespace lr {
namespace {
// Ids come in sequence and are never reused, so the registry is a table indexed by id: a look-up
// costs two loads, and a scene that makes an object a frame never waits for a rehash.
DenseTable<Object*, 12>& registry() {
    static DenseTable<Object*, 12> r;
    return r;
}
ObjectId gNextId = 1;
} // namespace

Object::Object() : id_(gNextId++) { registry().emplace(id_, this); }
Object::~Object() { registry().erase(id_); }

void* Object::operator new(std::size_t size) { return object_pool::allocate(size); }
void Object::operator delete(void* p, std::size_t size) noexcept { object_pool::release(p, size); }

Object* Object::find(ObjectId id) {
    Object* const* o = registry().find(id);
    return o ? *o : nullptr;
}

} // namespace lr
