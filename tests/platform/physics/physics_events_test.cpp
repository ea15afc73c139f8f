// Physics as game code sees it: trigger enter, stay and exit; one contact enter per touch;
// ray length; what a force does to velocity.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/primitives.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "support/engine_fixture.h"

namespace lr::test {

// Notes each event as its kind and the other object's name, in order of arrival, so that a test
// can check both how often and in what order things happened.
class EventProbe : public Behaviour {
    LR_COMPONENT(EventProbe, Behaviour)
  public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& c) override { events.push_back("enter " + c.gameObject().name); }
    void OnTriggerStay(Collider& c) override { events.push_back("stay " + c.gameObject().name); }
    void OnTriggerExit(Collider& c) override { events.push_back("exit " + c.gameObject().name); }
    void OnCollisionEnter(Collision& c) override { events.push_back("touch " + c.gameObject.name); }
    int count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};
LR_DEFINE_COMPONENT(EventProbe)
void EventProbe::describe(TypeBuilder<EventProbe>&) {}

class PhysicsEvents : public EngineFixture {
  protected:
    // A cube one unit wide with a box collider, centred on `at`. It stays a static until a test
    // adds a Rigidbody.
    GameObject& cube(const std::string& name, Vector3 at) {
        GameObject& o = scene().createObject(name);
        addPrimitiveCube(o);
        o.transform().setPosition(at);
        return o;
    }
    static constexpr float kStep = 0.02f; // one physics step a frame
};

TEST_F(PhysicsEvents, AMovingBodyEntersStaysInAndLeavesATrigger) {
    GameObject& zone = cube("Zone", {0, 0, 3});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    auto& zoneProbe = zone.addComponent<EventProbe>();
    GameObject& line = cube("Line", {0, 0, 0});
    auto& body = line.addComponent<Rigidbody>();
    body.setUseGravity(false);
    auto& lineProbe = line.addComponent<EventProbe>();
    // The unit cubes overlap while the line's z is between 2 and 4, which is about 20 of the 60
    // frames: enough for more than 10 stays, with room on both sides for the enter and the exit.
    for (int i = 0; i < 60; ++i) { // 6 units at 0.1 a frame, moved by its transform
        line.transform().translate({0, 0, 0.1f});
        step(1, kStep);
    }
    EXPECT_EQ(zoneProbe.count("enter Line"), 1);
    EXPECT_EQ(zoneProbe.count("exit Line"), 1);
    EXPECT_GT(zoneProbe.count("stay Line"), 10);
    EXPECT_EQ(lineProbe.count("enter Zone"), 1) << "the body's side hears it too";
    EXPECT_EQ(lineProbe.count("touch Zone"), 0) << "a trigger is never a contact";
    EXPECT_EQ(zoneProbe.events.front(), "enter Line");
    EXPECT_EQ(zoneProbe.events.back(), "exit Line");
}

TEST_F(PhysicsEvents, StaticTriggersAmongManyStaticsStillReport) {
    // The walls stand 2 units apart from x = 100 up to 4098, so they touch neither each other nor
    // the zone; they are there only for their number.
    for (int i = 0; i < 2000; ++i)
        cube("Wall" + std::to_string(i), {100.0f + i * 2, 0, 0});
    GameObject& zone = cube("Zone", {0, 0, 2});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    auto& probe = zone.addComponent<EventProbe>();
    GameObject& line = cube("Line", {0, 0, 0});
    line.addComponent<Rigidbody>().setUseGravity(false);
    // Ends at z = 3. The cubes begin to overlap at z = 1, so the entry is well inside the run;
    // leaving is not checked here.
    for (int i = 0; i < 30; ++i) {
        line.transform().translate({0, 0, 0.1f});
        step(1, kStep);
    }
    EXPECT_EQ(probe.count("enter Line"), 1);
}

TEST_F(PhysicsEvents, AFallingBodyTouchesTheFloorOnce) {
    GameObject& floor = cube("Floor", {0, 0, 0});
    // Ten units wide but still one high, so the top is at y = 0.5 and a unit box on it rests with
    // its centre at y = 1.
    floor.transform().setLocalScale({10, 1, 10});
    auto& floorProbe = floor.addComponent<EventProbe>();
    GameObject& box = cube("Box", {0, 3, 0});
    box.addComponent<Rigidbody>();
    auto& boxProbe = box.addComponent<EventProbe>();
    // 150 steps of 0.02 make 3 seconds. The long rest matters: contact goes on through every one
    // of those steps and must not count as a new touch.
    step(150, kStep); // falls, lands, rests for two seconds
    EXPECT_EQ(boxProbe.count("touch Floor"), 1);
    EXPECT_EQ(floorProbe.count("touch Box"), 1);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsEvents, ARayHitsWithinItsLengthOnly) {
    cube("Ground", {0, -2.5f, 0}); // top face at y = -2
    step();
    RaycastHit hit;
    // The ground is 2 units below the start, so 1.9 falls just short and 2.1 just reaches it.
    EXPECT_FALSE(Physics::Raycast(scene(), {0, 0, 0}, Vector3::down(), 1.9f, &hit));
    ASSERT_TRUE(Physics::Raycast(scene(), {0, 0, 0}, Vector3::down(), 2.1f, &hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4);
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4);
    // The ground spans x from -0.5 to 0.5, so at x = 3 even a long ray goes past it.
    EXPECT_FALSE(Physics::Raycast(scene(), {3, 0, 0}, Vector3::down(), 10, &hit)) << "beside the ground";
}

// A static is made at the origin and placed right after; queries between steps see it where,
// how large and how switched it was last made.
TEST_F(PhysicsEvents, QueriesSeeAStaticAsItWasLastSetEvenBeforeAStep) {
    GameObject& ground = cube("Ground", {0, -2.5f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene(), {0, 0, 0}, Vector3::down(), 2.1f, &hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4);
    // No step is run anywhere in this test, so each ray below has to pick up the change made just
    // before it.
    ground.transform().setPosition({5, -2.5f, 0});
    EXPECT_FALSE(Physics::Raycast(scene(), {0, 0, 0}, Vector3::down(), 2.1f)) << "moved away";
    EXPECT_TRUE(Physics::Raycast(scene(), {5, 0, 0}, Vector3::down(), 2.1f));
    // Three high around y = -2.5, so the top is 1.5 above the centre.
    ground.getComponent<BoxCollider>()->setSize({1, 3, 1}); // top face at y = -1
    ASSERT_TRUE(Physics::Raycast(scene(), {5, 0, 0}, Vector3::down(), 2.1f, &hit));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4);
    ground.getComponent<BoxCollider>()->setCenter({0, 0.5f, 0}); // top face at y = -0.5
    ASSERT_TRUE(Physics::Raycast(scene(), {5, 0, 0}, Vector3::down(), 2.1f, &hit));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4);
    // The height scale of 0.5 turns the centre offset into 0.25 and the half height into 0.75:
    // -2.5 + 0.25 + 0.75 = -1.5.
    ground.transform().setLocalScale({1, 0.5f, 1}); // the centre and the size scale: top at -1.5
    ASSERT_TRUE(Physics::Raycast(scene(), {5, 0, 0}, Vector3::down(), 2.1f, &hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4);
    ground.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Physics::Raycast(scene(), {5, 0, 0}, Vector3::down(), 2.1f)) << "switched off";
}

TEST_F(PhysicsEvents, AFloorTurnedIntoATriggerLetsWhatRestsOnItFallThrough) {
    GameObject& floor = cube("Floor", {0, 0, 0});
    floor.transform().setLocalScale({10, 1, 10});
    // Placed right at its resting height, half a unit of floor plus half a unit of box.
    GameObject& box = cube("Box", {0, 1, 0});
    box.addComponent<Rigidbody>();
    auto& probe = box.addComponent<EventProbe>();
    step(50, kStep);
    // The box must be resting on the floor first, or the fall below would prove nothing about the
    // switch.
    ASSERT_NEAR(box.transform().position().y, 1.0f, 0.02f);
    floor.getComponent<BoxCollider>()->setIsTrigger(true);
    step(50, kStep);
    // The floor's underside is at -0.5, so below -2 the whole box has passed through it.
    EXPECT_LT(box.transform().position().y, -2.0f);
    // The box was already in contact when the floor changed, yet the overlap still counts as
    // entering the trigger.
    EXPECT_EQ(probe.count("enter Floor"), 1);
}

TEST_F(PhysicsEvents, ForceChangesVelocityByForceTimesStepOverMass) {
    // No collider, so nothing but the forces can change its velocity.
    GameObject& o = scene().createObject("Body");
    auto& body = o.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setMass(2);
    step();
    body.AddForce({10, 0, 0}); // the plain mode: one step's worth
    step(1, kStep);
    // A force of 10 over 0.02 seconds on a mass of 2 gives 0.1.
    EXPECT_NEAR(body.velocity().x, 10 * kStep / 2, 1e-5);
    // This mode ignores mass and step length, and the new velocity can be read without another
    // step.
    body.AddForce({0, 4, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body.velocity().y, 4, 1e-5);
}

// A body driven past what a float holds is put back where it was, at rest, and said once; the
// body beside it keeps finite numbers.
TEST_F(PhysicsEvents, ABodyWhoseStateStopsBeingFiniteIsPutToRestAndSaidOnce) {
    // Warnings left by earlier tests would otherwise be counted at the end.
    Log::clearHistory();
    GameObject& wild = cube("Wild", {0, 5, 0});
    auto& body = wild.addComponent<Rigidbody>();
    body.setUseGravity(false);
    // The cubes' faces are half a unit apart, so the two never touch and any bad number in the
    // calm one would have come from the wild one's state.
    GameObject& calm = cube("Calm", {1.5f, 5, 0});
    calm.addComponent<Rigidbody>().setUseGravity(false);
    step(1, kStep);
    // Each round breaks the body afresh: it must recover all three times, while the warning is
    // given only for the first.
    for (int i = 0; i < 3; ++i) {
        body.setVelocity({std::numeric_limits<float>::infinity(), 0, 0});
        step(1, kStep);
        const Vector3 p = wild.transform().position();
        EXPECT_NEAR(p.x, 0, 1e-4) << "round " << i;
        EXPECT_NEAR(p.y, 5, 1e-4) << "round " << i;
        EXPECT_EQ(body.velocity(), Vector3{}) << "round " << i;
        EXPECT_TRUE(std::isfinite(calm.transform().position().x)) << "round " << i;
    }
    int warnings = 0;
    // Matched by the object's name, so warnings about anything else don't disturb the count.
    for (const LogEntry& e : Log::history())
        if (e.level == LogLevel::Warning && e.text.find("/Wild") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

} // namespace lr::test
