#pragma once
// A file round trip from a button: writes a three-line text file named with the level file
// extension when it is not there yet and prints it back to standard output; and a button that
// clones a template cube. `savemanager` has no fields and no steps.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class save : public Behaviour {
    LR_COMPONENT(save, Behaviour)

  public:
    Ref<GameObject> Cube;

    void createcube();
    void Save();
    // Throws ServiceError when the file cannot be written or read (the platform logs it).
    static void Main();
};

class savemanager : public Behaviour {
    LR_COMPONENT(savemanager, Behaviour)
};

// Where the test file lives on Windows; on this system it is under the data folder's drive_c.
inline constexpr const char* kTestFilePath = "c:\\temp\\test.kq5level";

} // namespace lr::game
