#pragma once
// A device or operating-system service that failed for a reason outside the game (a folder that
// does not exist, a process list that cannot be read). The platform catches it where it calls
// the game's code (steps, buttons, the runner's calls): the reason goes to the log as a warning
// and the game goes on.
#include <stdexcept>

namespace lr {

struct ServiceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace lr
