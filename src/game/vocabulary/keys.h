#pragma once
// Everything that ties components together without references: preference keys, object tags
// and the names of steps that components schedule on themselves. Compared exactly, with case.
#include <string>
#include <string_view>

namespace lr::game {

namespace keys {
// Per-level results; the level number is appended (see levelKey).
inline constexpr std::string_view Percentage = "Percentage"; // float, default 0
inline constexpr std::string_view Gems = "Gems";             // int, default 0
inline constexpr std::string_view Crowns = "Crowns";         // int, default 0
inline constexpr std::string_view Attempts = "Attempts";     // int, default 0: runs the player started
// Settings and toggles (int, default 0 unless noted).
inline constexpr std::string_view autoplay = "autoplay";
inline constexpr std::string_view autoplaybut = "autoplaybut";
inline constexpr std::string_view guidelinesbut = "guidelinesbut";
inline constexpr std::string_view language = "language";
inline constexpr std::string_view qua = "qua";
inline constexpr std::string_view first = "first";
inline constexpr std::string_view cube = "cube";
inline constexpr std::string_view info = "info";
inline constexpr std::string_view LineSkin = "LineSkin"; // the line skin, 0 .. 3 (line_skin.h)
} // namespace keys

// A word followed directly by the level number in plain decimal: ("Percentage", 3) -> "Percentage3".
std::string levelKey(std::string_view word, int level);

// A two-state toggle counts 0, 1, 2 and wraps 2 back to 0; only 1 means on.
inline constexpr bool toggleIsOn(int stored) { return stored == 1; }

namespace tags {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Finish = "Finish";
inline constexpr std::string_view Obstacle = "Obstacle";
inline constexpr std::string_view obstacle = "obstacle";
inline constexpr std::string_view Death = "Death";
inline constexpr std::string_view finish = "finish";
inline constexpr std::string_view finish1 = "finish1";
inline constexpr std::string_view up = "up";
inline constexpr std::string_view highspeed = "highspeed";
inline constexpr std::string_view normalspeed = "normalspeed";
inline constexpr std::string_view lowspeed = "lowspeed";
inline constexpr std::string_view matchange = "matchange";
inline constexpr std::string_view matchange2 = "matchange2";
inline constexpr std::string_view matchange3 = "matchange3";
inline constexpr std::string_view turn = "turn";
inline constexpr std::string_view pawn = "pawn";
inline constexpr std::string_view cammove = "cammove";
inline constexpr std::string_view gem = "gem";
inline constexpr std::string_view dia = "dia";
inline constexpr std::string_view crown = "crown";
inline constexpr std::string_view uturn = "uturn";
inline constexpr std::string_view wall = "wall";
inline constexpr std::string_view air = "air";
inline constexpr std::string_view Tail = "Tail";
inline constexpr std::string_view CenteredTail = "CenteredTail";
} // namespace tags

namespace steps {
inline constexpr std::string_view EndLerping = "EndLerping";     // PlayerColor, after 1 / lerpSpeed
inline constexpr std::string_view StopAnimate = "StopAnimate";   // RegularAnimation, after endTime
inline constexpr std::string_view ReturnTail = "ReturnTail";     // Trig, after HighJump / 500
inline constexpr std::string_view EndedLerping = "EndedLerping"; // Trig, after endLerp
inline constexpr std::string_view NormCam = "NormCam";           // Checkpoint, after 0.01
inline constexpr std::string_view StartDestroy = "StartDestroy"; // DestroyTail, after Delay
} // namespace steps

} // namespace lr::game
