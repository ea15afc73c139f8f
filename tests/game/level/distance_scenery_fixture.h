#pragma once
// A session and a line that take no steps of their own, so a test sets the session's restart
// flags and crown count and moves the line by hand; the scenery finds both at start as in a level.
#include "game/level/game_editor.h"
#include "game/level/main_line.h"
#include "support/engine_fixture.h"

namespace lr::test {

class DistanceSceneryFixture : public EngineFixture {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        buildLevel();
    }
    // The session and the line in the current scene.
    void buildLevel() {
        session = &scene().createObject("Session").addComponent<game::GameEditor>();
        session->setEnabled(false);
        GameObject& lineObject = scene().createObject("Line");
        lineObject.setTag("Player");
        line = &lineObject.addComponent<game::MainLine>();
        line->setEnabled(false);
        lineAt({0, 0, -100});
    }
    void lineAt(Vector3 p) { line->transform().setPosition(p); }
    // The restart's covered phase: RestartHere has run and the fade panel is at full cover.
    void coverForRestart() {
        session->Reset = true;
        session->fadeInFinished = true;
    }
    void endRestart() {
        session->Reset = false;
        session->fadeInFinished = false;
    }

    game::GameEditor* session = nullptr;
    game::MainLine* line = nullptr;
};

} // namespace lr::test
