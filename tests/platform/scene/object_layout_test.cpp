// How a game object is stored: what a tail block is made of stays this small, the transform
// inside an object is found by its id through the object, and the scene an object names by its
// slot is the scene it was made in, however many scenes come and go.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace lr::test {

// The flags and the scene's slot fill the component list's tail padding; if a field added here
// or a compiler stops that, these say so.
static_assert(sizeof(GameObject) <= 136);
static_assert(sizeof(BoxCollider) <= 56);
static_assert(sizeof(MeshRenderer) <= 48);

TEST(SceneSlots, ObjectsFindTheirSceneAndSlotsRunOutCleanlyAndComeBack) {
    std::vector<std::unique_ptr<Scene>> scenes;
    bool ranOut = false;
    while (scenes.size() <= scene_slots::kSlots) {
        try {
            scenes.push_back(std::make_unique<Scene>("s", -1));
        } catch (const std::length_error&) {
            ranOut = true;
            break;
        }
    }
    ASSERT_TRUE(ranOut);
    GameObject& last = scenes.back()->createObject("Last");
    EXPECT_EQ(&last.scene(), scenes.back().get());

    scenes.erase(scenes.begin()); // a slot given back is there for the next scene
    scenes.push_back(std::make_unique<Scene>("again", -1));
    GameObject& o = scenes.back()->createObject("O");
    EXPECT_EQ(&o.scene(), scenes.back().get());
    EXPECT_EQ(o.scene().name(), "again");
    EXPECT_EQ(&last.scene(), scenes[scenes.size() - 2].get());
}

TEST(ObjectRegistry, TransformsAreFoundThroughTheirObjectAndGoWithIt) {
    Scene scene("s", -1);
    GameObject& a = scene.createObject("A");
    GameObject& b = scene.createObject("B");
    Component& c = b.addComponent(BoxCollider::staticType());
    Ref<Transform> ta(&a.transform()), tb(&b.transform());
    EXPECT_EQ(ta.get(), &a.transform());
    EXPECT_EQ(tb.get(), &b.transform());
    EXPECT_EQ(Object::find(b.transform().id()), &b.transform());
    EXPECT_EQ(Object::find(c.id()), &c);
    // Ids next to a component's find nothing: a component has no part.
    EXPECT_EQ(Object::find(c.id() + 1), nullptr);
    EXPECT_EQ(&tb->gameObject(), &b);
    EXPECT_EQ(Ref<GameObject>(&b).get(), &b);

    scene.destroy(a);
    scene.applyDestroys();
    EXPECT_EQ(ta.get(), nullptr);
    EXPECT_EQ(tb.get(), &b.transform());
}

} // namespace lr::test
