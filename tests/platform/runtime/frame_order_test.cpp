// The frame loop's promises that game code leans on: order of steps, game-time invokes and
// routines, and destruction at the end of the frame.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/routine.h"
#include "platform/scene/type_builder.h"
#include "support/engine_fixture.h"

namespace lr::test {

// Writes every step it gets into a shared journal.
class StepProbe : public Behaviour {
    LR_COMPONENT(StepProbe, Behaviour)
  public:
    // Shared by all probes, so the order of steps across objects can be read from one list.
    static inline std::vector<std::string> journal;
    std::string label = "p";
    void note(const std::string& what) { journal.push_back(label + "." + what); }
    void Start() override { note("start"); }
    void FixedUpdate() override { note("fixed"); }
    void Update() override { note("update"); }
    void LateUpdate() override { note("late"); }
    // The frame number ends the entry, so the tests below look for it by prefix.
    void Ping() { note("ping@" + std::to_string(Time::frameCount())); }
    Routine Waiter() {
        note("routine-begin");
        co_await WaitForSeconds{0.5f};
        note("routine-end@" + std::to_string(Time::frameCount()));
    }
};
LR_DEFINE_COMPONENT(StepProbe)
void StepProbe::describe(TypeBuilder<StepProbe>& t) {
    // The name given to op is the one the tests pass to Invoke, IsInvoking and CancelInvoke.
    t.field("label", &StepProbe::label).op("Ping", &StepProbe::Ping);
}

// Switches an object off in its start, as a level's session hides its panels.
class StartHider : public Behaviour {
    LR_COMPONENT(StartHider, Behaviour)
  public:
    Ref<GameObject> target;
    void Start() override {
        if (target) target->SetActive(false);
    }
};
LR_DEFINE_COMPONENT(StartHider)
void StartHider::describe(TypeBuilder<StartHider>& t) { t.field("target", &StartHider::target); }

class FrameOrder : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The journal is static and outlives a test; without this, entries of an earlier test
        // would still be in it.
        StepProbe::journal.clear();
    }
    // The label is set after the component is added, which is early enough because Start waits for
    // the next step.
    StepProbe& probe(const std::string& label) {
        auto& p = scene().createObject(label).addComponent<StepProbe>();
        p.label = label;
        return p;
    }
    static std::vector<std::string>& journal() { return StepProbe::journal; }
};

TEST_F(FrameOrder, StartsComeFirstThenPhysicsThenFrameThenLateSteps) {
    probe("a");
    probe("b");
    step(1, 0.02f); // exactly one physics step
    // Each phase runs for both objects, in the order they were made, before the next phase begins.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.start", "b.start", "a.fixed", "b.fixed", "a.update",
                                                   "b.update", "a.late", "b.late"}));
}

TEST_F(FrameOrder, PhysicsStepsFollowTheAccumulator) {
    probe("a");
    step(1, 0.05f); // 2.5 fixed steps: two now, the half carries over
    step(1, 0.01f); // 0.5 + 0.5: one more
    int fixed = 0;
    for (auto& e : journal())
        fixed += e == "a.fixed";
    // 0.06 s in all at 0.02 s a step; a loop that dropped the carried half would count only 2.
    EXPECT_EQ(fixed, 3);
}

TEST_F(FrameOrder, InvokesAndRoutinesRunOnGameTimeAndFreezeAtTimeScaleZero) {
    StepProbe& p = probe("a");
    // Gets the start over with first. One frame of 1/60 s is shorter than a 0.02 s physics step,
    // so no "a.fixed" is written here to upset the check below.
    step();
    p.Invoke("Ping", 0.1f);       // due 6 frames of game time from now
    p.StartCoroutine(p.Waiter()); // ends 30 frames of game time from now
    auto saw = [&](const std::string& prefix) {
        return std::any_of(journal().begin(), journal().end(),
                           [&](auto& e) { return e.rfind(prefix, 0) == 0; });
    };
    Time::setTimeScale(0);
    // At scale 1 these would be 2 s, well past both delays.
    step(120);
    EXPECT_FALSE(saw("a.ping")) << "an invoke ran while time stood still";
    EXPECT_FALSE(saw("a.routine-end"));
    EXPECT_FALSE(saw("a.fixed")) << "no physics steps at time scale 0";
    Time::setTimeScale(1);
    // 5 frames are 0.083 s, short of the 0.1 s delay; the 2 after them make 0.117 s.
    step(5);
    EXPECT_FALSE(saw("a.ping"));
    step(2);
    EXPECT_TRUE(saw("a.ping"));
    // 28 frames since time resumed are 0.467 s, still under 0.5 s; 3 more make 0.517 s.
    step(21);
    EXPECT_FALSE(saw("a.routine-end"));
    step(3);
    EXPECT_TRUE(saw("a.routine-end"));
}

TEST_F(FrameOrder, CancelledInvokeNeverRuns) {
    StepProbe& p = probe("a");
    step();
    p.Invoke("Ping", 0.05f);
    // Shows the invoke was pending, so that the checks after the cancel mean something.
    EXPECT_TRUE(p.IsInvoking("Ping"));
    p.CancelInvoke("Ping");
    // The invoke was due after 3 frames, so 10 go well past it.
    step(10);
    EXPECT_FALSE(p.IsInvoking("Ping"));
    for (auto& e : journal())
        EXPECT_EQ(e.rfind("a.ping", 0), std::string::npos);
}

TEST_F(FrameOrder, DestroyTakesEffectAtTheEndOfTheFrame) {
    StepProbe& a = probe("a");
    probe("b");
    step();
    journal().clear();
    // Taken now, as the reference to the probe must not be used once the object is gone.
    ObjectId id = a.gameObject().id();
    scene().destroy(a.gameObject());
    EXPECT_NE(scene().find("/a"), nullptr) << "still there until the frame ends";
    step();
    EXPECT_EQ(scene().find("/a"), nullptr);
    EXPECT_EQ(Object::find(id), nullptr);
    // The doomed object still gets every phase of its last frame. The physics step is there
    // because two frames of 1/60 s add up to more than 0.02 s.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"a.fixed", "b.fixed", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(FrameOrder, ObjectsActivatedLaterStartBeforeTheirFirstStep) {
    StepProbe& a = probe("a");
    a.gameObject().SetActive(false);
    step(3);
    EXPECT_TRUE(journal().empty());
    a.gameObject().SetActive(true);
    step(1, 0.02f);
    EXPECT_EQ(journal().front(), "a.start");
}

TEST_F(FrameOrder, ABehaviourSwitchedOffBeforeItsStartStartsWhenSwitchedOnAgain) {
    // Made before the probe so that its Start runs first in the same round; the other way round,
    // the probe would have started already.
    auto& hider = scene().createObject("hider").addComponent<StartHider>();
    StepProbe& b = probe("b");
    hider.target = &b.gameObject();
    step(3);
    EXPECT_TRUE(journal().empty()) << "switched off in the same round of starts";
    b.gameObject().SetActive(true);
    step(1, 0.02f);
    // Stops the test here if nothing was written, as front() of an empty vector is undefined.
    ASSERT_FALSE(journal().empty());
    EXPECT_EQ(journal().front(), "b.start");
}

} // namespace lr::test
