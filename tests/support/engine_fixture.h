#pragma once
// Runs a scene built in code (or loaded from a file) through the real frame loop, as a new
// process would: clocks, input, application state and process-wide values at their start.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/core/time.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/process_state.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"

namespace lr::test {

class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ProcessState::reset(1);
        ProcessState::prefs().openInMemory();
        engine = std::make_unique<Engine>();
        engine->setScene(std::make_unique<Scene>("test", 0));
    }
    void TearDown() override {
        engine.reset();
        ProcessState::prefs().close();
    }

    Scene& scene() { return *engine->scene(); }
    void step(int frames = 1, float dt = 1.0f / 60.0f, const InputFrame& input = {}) {
        for (int i = 0; i < frames; ++i)
            engine->frame(dt, input);
    }
    void press(Key k, float dt = 1.0f / 60.0f) {
        InputFrame in;
        in.press(k);
        engine->frame(dt, in);
    }
    // Loads a scene file's text as the active scene.
    void load(const std::string& yaml) { engine->setScene(loadSceneText(yaml)); }

    std::unique_ptr<Engine> engine;
};

} // namespace lr::test
