/*
 * Turns text into a call on a component: a binding is split into path, operation and arguments,
 * then the object, type, operation and component are looked up in turn. Each failed step throws a
 * CallError that names what was missing.
 */
#include "platform/scene/operations.h"

#include <sstream>

#include "platform/scene/scene.h"
#include "platform/scene/type_info.h"

namespace lr {

void callOperation(Scene& scene, std::string_view path, std::string_view compDotOp,
                   std::span<const std::string> args) {
    GameObject* go = scene.find(path);
    if (!go) throw CallError("no object at " + std::string(path));
    auto dot = compDotOp.find('.');
    if (dot == std::string_view::npos)
        throw CallError("expected Component.operation, got " + std::string(compDotOp));
    std::string_view typeName = compDotOp.substr(0, dot);
    std::string_view opName = compDotOp.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) throw CallError("no component type " + std::string(typeName));
    const OperationInfo* op = type->operation(opName);
    if (!op) throw CallError(std::string(typeName) + " has no operation " + std::string(opName));
    // A component of a derived type matches too, and only the first match in component order is
    // called.
    for (Component* c : go->components())
        if (c->type().isA(*type)) {
            op->call(*c, args);
            return;
        }
    throw CallError(std::string(path) + " has no " + std::string(typeName));
}

void callBinding(Scene& scene, std::string_view binding) {
    // Splits on whitespace, so "/Door:Mover.Open 2" gives the path "/Door", the operation
    // "Mover.Open" and one argument "2". A path or argument therefore cannot contain a space.
    std::istringstream in{std::string(binding)};
    std::string target;
    in >> target;
    std::vector<std::string> args;
    for (std::string a; in >> a;)
        args.push_back(a);
    auto colon = target.find(':');
    if (colon == std::string::npos) throw CallError("expected /Path:Component.operation, got " + target);
    callOperation(scene, std::string_view(target).substr(0, colon),
                  std::string_view(target).substr(colon + 1), args);
}

} // namespace lr
