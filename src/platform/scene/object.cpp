#include "platform/scene/object.h"

#include "platform/core/dense_table.h"
#include "platform/scene/object_pool.h"

namespace lr {
namespace {
// Ids come in sequence and are never reused, so the registry is a table indexed by id (halved:
// an object and its part share a slot): a look-up costs two loads, and a scene that makes an
// object a frame never waits for a rehash.
DenseTable<Object*, 12>& registry() {
    static DenseTable<Object*, 12> r;
    return r;
}
ObjectId gNextId = 2;
bool isPart(ObjectId id) { return id & 1; }
} // namespace

Object::Object() : id_(gNextId) {
    gNextId += 2;
    registry().emplace(id_ >> 1, this);
}
Object::Object(PartOf p) : id_(p.whole.id_ + 1) {}
Object::~Object() {
    if (!isPart(id_)) registry().erase(id_ >> 1);
}

void* Object::operator new(std::size_t size) { return object_pool::allocate(size); }
void Object::operator delete(void* p, std::size_t size) noexcept { object_pool::release(p, size); }

Object* Object::find(ObjectId id) {
    Object* const* o = registry().find(id >> 1);
    if (!o) return nullptr;
    return isPart(id) ? (*o)->part() : *o;
}

} // namespace lr
