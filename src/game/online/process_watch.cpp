/*
 * Start raises `found`, and while it is up Update lists the processes each time it runs. The flag
 * means that the watch is running, not that anything was found: a failed listing, a process named
 * chrome or the half-second coroutine lowers it.
 */
#include "game/online/process_watch.h"

#include "platform/core/log.h"
#include "platform/core/service_error.h"
#include "platform/os/processes.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(readtest)

void readtest::describe(TypeBuilder<readtest>& t) {
    t.field(LR_FIELD(program))
        .means("Name of the last process looked at")
        .field(LR_FIELD(found))
        .means("The watch is running")
        .op("showlist", &readtest::showlist);
}

void readtest::Start() { found = true; }

void readtest::Update() {
    if (!found) return;
    std::vector<ProcessInfo> processes;
    try {
        processes = Processes::GetProcesses();
    } catch (const ServiceError& e) {
        // Without a list there is nothing to watch: said once, and the watch ends.
        Log::warning(e.what());
        found = false;
        return;
    }
    for (const ProcessInfo& p : processes) {
        Log::info(p.ProcessName());
        program = p.ProcessName();
        // The first of these coroutines to finish ends the watch; later ones lower a flag that is
        // already down.
        StartCoroutine(Finding());
        if (p.ProcessName() == "chrome") {
            Log::warning("Found Google Chrome!");
            // The loop still runs to its end, so `program` holds the last process of the list, not
            // the match.
            found = false;
        }
    }
}

Routine readtest::Finding() {
    co_await WaitForSeconds{0.5f};
    found = false;
}

void readtest::showlist() {
    std::vector<ProcessInfo> processes;
    try {
        processes = Processes::GetProcesses();
    } catch (const ServiceError& e) {
        Log::info(std::string("Exception caught ") + e.what());
        return;
    }
    for (const ProcessInfo& p : processes) {
        // Caught per process, so one that cannot be described costs only its own line.
        try {
            Log::info(p.describe());
        } catch (const ServiceError& e) {
            Log::info(std::string("Mini exception when trying to list the name ") + e.what());
        }
    }
}

} // namespace lr::game
