#include "platform/scene/object.h"

#include <unordered_map>

namespace lr {
namespace {
std::unordered_map<ObjectId, Object*>& registry() {
    static std::unordered_map<ObjectId, Object*> r;
    return r;
}
ObjectId gNextId = 1;
}  // namespace

Object::Object() : id_(gNextId++) { registry().emplace(id_, this); }
Object::~Object() { registry().erase(id_); }

Object* Object::find(ObjectId id) {
    auto& r = registry();
    auto it = r.find(id);
    return it == r.end() ? nullptr : it->second;
}

}  // namespace lr
