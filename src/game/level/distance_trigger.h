#pragma once
// What the distance-driven scenery shares: the crown-restart check, and the test of whether the
// line has come near enough to set an object off.
#include "platform/core/math.h"
#include "platform/scene/object.h"

namespace lr::game {

class MainLine;
class GameEditor;

// Is a crown restart covering the screen, and was the object set off after the crown that the
// run resumes from? An absent session never restarts.
bool resetsAtRestart(const GameEditor* core, int checkpointSort);
// A restart in progress (the session's `Reset`); false without a session.
bool restartInProgress(const GameEditor* core);
// Strictly closer than `distance` (straight line, world positions); false without a line.
bool lineWithin(const MainLine* line, Vector3 position, float distance);
// The session's crown count, or 0 without a session.
int crownsReached(const GameEditor* core);

} // namespace lr::game
