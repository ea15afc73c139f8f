/*
 * Brings the process-wide state back to its start by calling the reset of each module in turn; a
 * module that gains state outliving a scene needs a line here, or one run would inherit it from
 * the last.
 */
#include "platform/runtime/process_state.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/os/processes.h"
#include "platform/os/text_file.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/application.h"
#include "platform/scene/type_info.h"

namespace lr {

void ProcessState::reset(std::uint64_t seed) {
    Time::reset();
    Input::reset();
    Application::reset();
    QualitySettings::reset();
    Screen::reset();
    SystemInfo::reset();
    TypeRegistry::instance().resetStatics();
    Random::seed(seed);
    Log::clearHistory();
    Processes::reset();
    StandardOutput::reset();
}

PrefStore& ProcessState::prefs() { return PrefStore::instance(); }

} // namespace lr
