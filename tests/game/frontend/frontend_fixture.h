#pragma once
// Front-end components in a small project of eight empty scenes ("s0" .. "s7"), so that their
// scene changes really happen and a test can read which build index is active.
#include <fstream>
#include <string>

#include "platform/prefs/temp_folder.h"
#include "support/engine_fixture.h"

namespace lr::test {

class FrontendFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::ofstream project(dir.path / "project.yaml");
        project << "scenes:\n";
        for (int i = 0; i < 8; ++i) {
            project << "  - {name: s" << i << ", file: s" << i << ".yaml}\n";
            std::ofstream(dir.path / ("s" + std::to_string(i) + ".yaml")) << "objects:\n  - name: Here\n";
        }
        project.close();
        engine = std::make_unique<Engine>(Project::load(dir.path));
        engine->setScene(std::make_unique<Scene>("test", 7));
    }
    int activeIndex() { return scene().buildIndex(); }
    template <class T> T& add(const std::string& name = "Holder") {
        return scene().createObject(name).addComponent<T>();
    }

    TempFolder dir;
};

} // namespace lr::test
