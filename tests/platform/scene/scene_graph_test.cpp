// Cloning, tag look-ups and transforms: what level code builds on.
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "support/engine_fixture.h"

namespace lr::test {

// Holds one field of each shape the clone test needs: an object reference, a component reference,
// a list of references and a plain number.
class Pointer : public Behaviour {
    LR_COMPONENT(Pointer, Behaviour)
  public:
    Ref<GameObject> target;
    Ref<Pointer> peer;
    std::vector<Ref<GameObject>> many;
    float weight = 1;
};
LR_DEFINE_COMPONENT(Pointer)
void Pointer::describe(TypeBuilder<Pointer>& t) {
    t.field("target", &Pointer::target)
        .field("peer", &Pointer::peer)
        .field("many", &Pointer::many)
        .field("weight", &Pointer::weight);
}

using SceneGraph = EngineFixture;

TEST_F(SceneGraph, CloneCopiesFieldsAndPointsInnerReferencesIntoTheClone) {
    GameObject& outside = scene().createObject("Outside");
    GameObject& root = scene().createObject("Template");
    // Parenting puts this object inside the template, while Outside has no parent and so stays out
    // of what is cloned.
    GameObject& child = scene().createObject("Child", &root);
    Pointer& p = root.addComponent<Pointer>();
    Pointer& q = child.addComponent<Pointer>();
    p.target = Ref<GameObject>(&child);
    p.peer = Ref<Pointer>(&q);
    // One inner and one outer reference in the same list show that each element is judged by
    // itself, and that the list keeps its order.
    p.many = {Ref<GameObject>(&child), Ref<GameObject>(&outside)};
    p.weight = 3;
    // Set on the child's component, so the clone is also checked for references held below the
    // root.
    q.target = Ref<GameObject>(&outside);

    GameObject& copy = *scene().instantiate(root, {5, 0, 0}, Quaternion::identity());
    Pointer* cp = copy.getComponent<Pointer>();
    // ASSERT rather than EXPECT, because the pointer is dereferenced further down and a null one
    // has to end the test here.
    ASSERT_NE(cp, nullptr);
    GameObject* copyChild = copy.findChild("Child");
    ASSERT_NE(copyChild, nullptr);
    EXPECT_EQ(cp->weight, 3);
    EXPECT_EQ(cp->target.get(), copyChild) << "a reference inside the template points into the clone";
    EXPECT_EQ(cp->peer.get(), copyChild->getComponent<Pointer>());
    EXPECT_EQ(cp->many[0].get(), copyChild);
    EXPECT_EQ(cp->many[1].get(), &outside) << "a reference outside the template is kept";
    EXPECT_EQ(copyChild->getComponent<Pointer>()->target.get(), &outside);
    EXPECT_EQ(copy.transform().position(), (Vector3{5, 0, 0}));
    EXPECT_EQ(p.target.get(), &child) << "the template is untouched";
}

TEST_F(SceneGraph, TagLookupsSeeOnlyActiveObjectsAndFollowChanges) {
    GameObject& a = scene().createObject("A");
    GameObject& b = scene().createObject("B");
    GameObject& c = scene().createObject("C", &b);
    a.setTag("Crown");
    c.setTag("Crown");
    EXPECT_EQ(scene().countWithTag("Crown"), 2u);
    b.SetActive(false); // c is inactive through its parent
    EXPECT_EQ(scene().findWithTag("Crown"), std::vector<GameObject*>{&a});
    b.SetActive(true);
    a.setTag("Untagged");
    // Two changes show at once: a has left the tag by being retagged, and c is back because its
    // parent is active again.
    EXPECT_EQ(scene().findWithTag("Crown"), std::vector<GameObject*>{&c});
    // Untagged objects are found by a walk of the scene: in scene order too, whatever else it holds.
    std::vector<GameObject*> untagged;
    // The filter drops whatever else the scene holds, so only the order of these three counts. b
    // was never given a tag, and a comes first although it was retagged last.
    for (GameObject* o : scene().findWithTag("Untagged"))
        if (o == &a || o == &b || o == &c) untagged.push_back(o);
    EXPECT_EQ(untagged, (std::vector<GameObject*>{&a, &b}));
    EXPECT_TRUE(scene().findWithTag("NeverUsed").empty());
    scene().destroy(c);
    // A frame runs before the count, so the check does not depend on when within it the destroyed
    // object goes.
    step();
    EXPECT_EQ(scene().countWithTag("Crown"), 0u);
}

TEST_F(SceneGraph, ComponentsKeepTheirOrderPastTheFewAnObjectHoldsItself) {
    GameObject& o = scene().createObject("Many");
    std::vector<Pointer*> added;
    // The weights 0 to 5 serve as names for the components, so the list read back later shows both
    // who is left and in what order.
    for (int i = 0; i < 6; ++i) {
        added.push_back(&o.addComponent<Pointer>());
        added.back()->weight = static_cast<float>(i);
    }
    // Taken while the component is alive, since the last check needs a reference that outlives its
    // target.
    Ref<Pointer> gone(added[1]);
    // One is removed from the middle and one from the end: of 0 to 5, numbers 1 and 5 go and 0, 2,
    // 3, 4 must close up in order.
    scene().destroy(*added[1]);
    scene().destroy(*added[5]);
    step();
    std::vector<float> weights;
    for (Pointer* p : o.getComponents<Pointer>())
        weights.push_back(p->weight);
    EXPECT_EQ(weights, (std::vector<float>{0, 2, 3, 4}));
    // Five is the transform plus the four surviving Pointers. The transform counts as a component
    // and holds the first place.
    ASSERT_EQ(o.components().size(), 5u);
    EXPECT_EQ(o.components()[0], &o.transform());
    EXPECT_FALSE(gone) << "a destroyed component reads as absent";
}

TEST_F(SceneGraph, TransformsComposeThroughTheHierarchy) {
    GameObject& parent = scene().createObject("Parent");
    GameObject& child = scene().createObject("Child", &parent);
    parent.transform().setPosition({1, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 2}); // two ahead of a parent facing +x
    Vector3 p = child.transform().position();
    // The quarter turn about y takes local +z to world +x, so the child stands at x = 1 + 2 = 3
    // and z = 0. The tolerance absorbs float rounding in the rotation.
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // The step is taken along the child's own axes, not the world's: x goes from 3 to 4 and z
    // would have changed otherwise.
    child.transform().translate({0, 0, 1}); // own forward is the parent's, +x
    EXPECT_NEAR(child.transform().position().x, 4, 1e-5);
    EXPECT_EQ(child.path(), "/Parent/Child");
    EXPECT_EQ(scene().find("/Parent/Child"), &child);
}

TEST_F(SceneGraph, ThePrimitiveCubeHasAColliderAndARenderer) {
    GameObject& cube = scene().createObject("Cube");
    addPrimitiveCube(cube);
    auto* box = cube.getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), Vector3::one());
    EXPECT_NE(cube.getComponent<MeshRenderer>(), nullptr);
    // This replaces the active scene, so cube and box from the first half must not be used after
    // it.
    load("objects:\n  - name: Zone\n    primitive: cube\n    trigger: true\n");
    auto zone = scene().find("/Zone")->getComponents<BoxCollider>();
    ASSERT_EQ(zone.size(), 1u) << "a trigger cube has one collider, its own";
    EXPECT_TRUE(zone[0]->isTrigger());
}

} // namespace lr::test
