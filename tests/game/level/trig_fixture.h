#pragma once
// Zones and a stand-in line for the trigger-driven components: the line is a cube tagged
// "Player" with a weightless body, moved into a zone by its transform.
#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "support/engine_fixture.h"

namespace lr::test {

class TrigFixture : public EngineFixture {
  protected:
    static constexpr float kStep = 0.02f; // one physics step a frame

    GameObject& cube(const std::string& name, Vector3 at) {
        GameObject& o = scene().createObject(name);
        addPrimitiveCube(o);
        o.transform().setPosition(at);
        return o;
    }
    GameObject& zone(const std::string& name, Vector3 at) {
        GameObject& o = cube(name, at);
        o.getComponent<BoxCollider>()->setIsTrigger(true);
        return o;
    }
    GameObject& walker(const std::string& tag = "Player", Vector3 at = {0, 0, -50}) {
        GameObject& o = cube("Walker", at);
        o.setTag(tag);
        o.addComponent<Rigidbody>().setUseGravity(false);
        return o;
    }
    // Puts `who` inside `where` and runs the frame whose physics step reports the entry.
    void enter(GameObject& who, const GameObject& where) {
        who.transform().setPosition(where.transform().position());
        step(1, kStep);
    }
    void leave(GameObject& who) {
        who.transform().setPosition({0, 0, -50});
        step(1, kStep);
    }
    static Color colorOf(const GameObject& o) { return o.getComponent<MeshRenderer>()->color(); }
};

} // namespace lr::test
