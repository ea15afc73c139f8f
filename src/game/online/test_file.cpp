/*
 * Backs two buttons: one clones the template cube at the template's own position and rotation, the
 * other goes through Save to the static Main, which makes sure the text file exists and then
 * prints its lines.
 */
#include "game/online/test_file.h"

#include "platform/os/text_file.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(save)
LR_DEFINE_COMPONENT(savemanager)

void save::describe(TypeBuilder<save>& t) {
    t.field(LR_FIELD(Cube))
        .means("Template cloned by createcube()")
        .op("createcube", &save::createcube)
        .op("Save", &save::Save);
}

void savemanager::describe(TypeBuilder<savemanager>&) {}

void save::createcube() {
    if (!Cube) return;
    scene().instantiate(*Cube, Cube->transform().position(), Cube->transform().rotation());
}

void save::Save() { Main(); }

// An existing file is read back as it is, never checked or overwritten.
void save::Main() {
    const auto path = windowsPathOnThisSystem(kTestFilePath);
    // Creation comes before the read, so the first press has a file to print.
    if (!TextFile::Exists(path)) TextFile::CreateWithLines(path, {"Bramlow", "is", "Handsome!"});
    for (const std::string& line : TextFile::ReadLines(path))
        StandardOutput::WriteLine(line);
}

} // namespace lr::game
