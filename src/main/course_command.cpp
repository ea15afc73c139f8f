/*
 * Lays a level from its description, has it proved and prints where its legs, crowns and finish
 * lie. The report goes to `out` and warnings and errors to `err`, so the report can be piped on
 * its own. It is printed from a finished result, so nothing reaches `out` when reading or proving
 * throws.
 */
#include "main/course_command.h"

#include <cstdio>
#include <ostream>

#include "game/authoring/course.h"

namespace lr {
namespace {

std::string at(double x, double z) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f)", x, z);
    return buf;
}

} // namespace

int runCourseCommand(const CourseCommand& c, std::ostream& out, std::ostream& err) {
    try {
        const course::Description d = course::read(c.file);
        const std::filesystem::path folder =
            c.out.empty() ? d.file.parent_path() : std::filesystem::path(c.out);
        // The last argument asks for writing; a dry run is laid and proved all the same.
        const course::Result r = course::make(d, folder, !c.dryRun);
        for (const std::string& w : r.laid.warnings)
            err << "linerunner course: warning: " << w << "\n";
        for (std::size_t i = 0; i < r.laid.legs.size(); ++i) {
            const course::LaidLeg& l = r.laid.legs[i];
            out << "leg " << i << ": " << d.legs[i].beats << " beats at speed " << l.speed;
            // Frame 0 stands for a leg that ends without a turn.
            if (l.turnFrame) out << ", turn on frame " << l.turnFrame << " at " << at(l.endX, l.endZ);
            out << "\n";
        }
        for (std::size_t k = 0; k < r.laid.crowns.size(); ++k) {
            // Crowns are numbered from 1 for the reader, while legs keep their index from 0.
            const course::LaidCrown& cr = r.laid.crowns[k];
            out << "crown " << k + 1 << " on leg " << cr.leg << ": met on frame " << cr.triggerFrame
                << ", spawn " << at(cr.spawnX, cr.spawnZ) << ", TargetTurn " << cr.targetTurn << "\n";
        }
        const course::LaidLeg& last = r.laid.legs.back();
        out << "finish at " << at(last.endX, last.endZ) << " on frame " << r.laid.finishFrame << "\n";
        out << (c.dryRun ? "proved (nothing written): " : "proved and written: ") << r.scene.string();
        for (const auto& s : r.scripts)
            out << ", " << s.filename().string();
        out << "\n";
        return 0;
    } catch (const course::ProofError& e) {
        err << "linerunner course: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "linerunner course: " << e.what() << "\n";
        return 2;
    }
}

} // namespace lr
