// The time scale game code sets (a slow-motion or pause operation, a button's argument) stays a
// scale the frame loop can run: an endless or not-a-number scale once hung the physics loop.
#include <cmath>
#include <limits>

#include "platform/scene/type_builder.h"
#include "support/engine_fixture.h"

namespace lr::test {

class FixedStepCounter : public Behaviour {
    LR_COMPONENT(FixedStepCounter, Behaviour)
  public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};
LR_DEFINE_COMPONENT(FixedStepCounter)
void FixedStepCounter::describe(TypeBuilder<FixedStepCounter>&) {}

using TimeScale = EngineFixture;

TEST_F(TimeScale, StaysWithinZeroAndItsMaximumAndIgnoresNaN) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float before, set, after;
    } cases[] = {
        {1, 0.5f, 0.5f},
        {1, -3, 0},
        {1, -inf, 0},
        {1, 1e30f, Time::maximumTimeScale},
        {1, inf, Time::maximumTimeScale},
        {0.25f, std::nanf(""), 0.25f},
    };
    for (const Case& c : cases) {
        Time::setTimeScale(c.before);
        Time::setTimeScale(c.set);
        EXPECT_EQ(Time::timeScale(), c.after) << "set " << c.set;
    }
}

TEST_F(TimeScale, AnEndlessScaleGivesAFrameABoundedNumberOfPhysicsSteps) {
    auto& counter = scene().createObject("counter").addComponent<FixedStepCounter>();
    step();
    counter.steps = 0;
    Time::setTimeScale(std::numeric_limits<float>::infinity());
    step(2, Time::maximumDeltaTime);
    const int most =
        static_cast<int>(std::ceil(Time::maximumDeltaTime * Time::maximumTimeScale / Time::fixedDeltaTime));
    EXPECT_GT(counter.steps, 0);
    EXPECT_LE(counter.steps, 2 * most);
    EXPECT_TRUE(std::isfinite(Time::time()));
}

} // namespace lr::test
