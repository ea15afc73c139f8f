/*
 * Answers the scenery's questions about the session and the line, reading a missing one as no or
 * 0.
 */
#include "game/level/distance_trigger.h"

#include "game/level/game_editor.h"
#include "game/level/main_line.h"
#include "platform/scene/transform.h"

namespace lr::game {

bool resetsAtRestart(const GameEditor* core, int checkpointSort) {
    // With two crowns reached, scenery stored at 2 resets and scenery stored at 1 stays as it is.
    return core && core->Reset && core->fadeInFinished && checkpointSort == core->CheckpointGot;
}

bool restartInProgress(const GameEditor* core) { return core && core->Reset; }

bool lineWithin(const MainLine* line, Vector3 position, float distance) {
    return line && lr::distance(line->transform().position(), position) < distance;
}

int crownsReached(const GameEditor* core) { return core ? core->CheckpointGot : 0; }

} // namespace lr::game
