#pragma once
// Scenes for the self-contained line controllers: frames of one physics step each (0.02 s),
// taps by pointer or key, and look-ups by path.
#include <string>

#include "support/engine_fixture.h"

namespace lr::test {

class ControllerFixture : public EngineFixture {
  protected:
    static constexpr float kStep = 0.02f;

    void frames(int n, float dt = kStep) { step(n, dt); }
    void tap(float dt = kStep) {
        InputFrame in;
        in.pointerDown = true;
        engine->frame(dt, in);
    }
    void key(Key k, float dt = kStep) { press(k, dt); }
    GameObject& at(const std::string& path) {
        GameObject* o = scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T> T& comp(const std::string& path) {
        T* c = at(path).getComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    Vector3 positionOf(const std::string& path) { return at(path).transform().position(); }
};

} // namespace lr::test
