/*
 * Runs the level checker over one scene file or a whole project, prints what it finds and turns
 * the outcome into an exit code.
 */
#include "main/check_command.h"

#include <ostream>

#include "game/authoring/level_check.h"

namespace lr {

int runCheckCommand(const CheckCommand& c, std::ostream& out, std::ostream& err) {
    try {
        // Equal emptiness means both or neither were given, so exactly one source gets past here.
        if (c.file.empty() == c.project.empty()) {
            err << "linerunner check: give a scene file or --project DIR\n";
            return 2;
        }
        const std::vector<check::Finding> found =
            c.file.empty() ? check::checkProject(c.project) : check::checkFile(c.file);
        if (c.json)
            out << check::json(found);
        else
            for (const check::Finding& f : found)
                out << check::text(f) << "\n";
        return found.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        err << "linerunner check: " << e.what() << "\n";
        return 2;
    }
}

} // namespace lr
