// The walk: the line moved frame by frame as the game moves it, so that every corner, turn press,
// crown spawn point and trigger frame comes from the clock the game runs.
//   - The first press (frame 60) starts the song and the line, which moves in that same frame;
//     every frame moves it speed x frame time along its heading.
//   - A turn pressed on frame T takes effect from frame T + 1: the corner is where the line stands
//     at the end of frame T.
//   - The line's position is single precision, as the engine keeps it, and each frame's step is
//     turned by the line's rotation as the engine turns it: over a long song the rounding adds up
//     to units, so the walk rounds exactly as the run does.
//   - A trigger is met in the physics step of the first frame that has one and whose line (a unit
//     cube) overlaps it where the frame before left it.
#include <cmath>

#include "game/authoring/course.h"
#include "platform/core/math.h"
#include "platform/core/time.h"

namespace lr::course {
namespace {

constexpr double kTicksPerSecond = 60;
constexpr double kSpeedZoneNear = 1.0; // a speed zone's near face, units into its leg
constexpr double kMinLegLength = 3.0;  // a floor's width: shorter legs would put walls on the course
constexpr int kMaxCrowns = 3;
constexpr long kRunOut = 60; // frames walked past the last beat, to reach the finish

// Physics steps per frame as the engine runs them: the frame time added to an accumulator in
// single precision, one fixed step for every whole step it holds.
class PhysicsClock {
  public:
    bool hasStep(long frame) {
        while (static_cast<long>(steps_.size()) <= frame) {
            acc_ += dt_;
            int n = 0;
            while (acc_ >= Time::fixedDeltaTime - 1e-6f) {
                acc_ -= Time::fixedDeltaTime;
                ++n;
            }
            steps_.push_back(n);
        }
        return steps_[frame] > 0;
    }

  private:
    const float dt_ = static_cast<float>(1.0 / kTicksPerSecond);
    float acc_ = 0;
    std::vector<int> steps_{0}; // frames count from 1
};

std::string legName(const Description& d, std::size_t i) {
    std::string s = "leg " + std::to_string(i);
    if (d.legs[i].line > 0)
        s = (d.file.empty() ? "" : d.file.string() + ":" + std::to_string(d.legs[i].line) + ": ") + s;
    return s;
}

std::string decimals(double v, int places) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    return buf;
}

} // namespace

double beatTime(const Description& d, double beat) {
    if (d.beatTimes.empty()) return d.offsetMs / 1000.0 + beat * 60.0 / d.tempo;
    const std::vector<double>& t = d.beatTimes;
    const double last = static_cast<double>(t.size() - 1);
    if (beat <= 0) return t[0] + beat * (t[1] - t[0]);
    if (beat >= last) return t.back() + (beat - last) * (t.back() - t[t.size() - 2]);
    const auto i = static_cast<std::size_t>(beat);
    return t[i] + (beat - static_cast<double>(i)) * (t[i + 1] - t[i]);
}

Laid lay(const Description& d) {
    if (d.legs.empty()) throw CourseError("the course has no legs");
    if (d.beatTimes.empty() && !(d.tempo > 0))
        throw CourseError("the course needs its tempo (or beat times)");
    Laid laid;
    PhysicsClock clock;
    const float dt = static_cast<float>(1.0 / kTicksPerSecond);
    Vector3 pos{0, 0, 0}; // the line's x and z, as the engine holds them
    double beat = 0;
    float speed = d.speed;
    long frame = kStartFrame - 1;
    for (std::size_t i = 0; i < d.legs.size(); ++i) {
        const Leg& leg = d.legs[i];
        const bool last = i + 1 == d.legs.size();
        LaidLeg l;
        l.startX = pos.x, l.startZ = pos.z;
        l.alongZ = i % 2 == 0;
        const Quaternion heading = Quaternion::euler(0, l.alongZ ? 0.0f : 90.0f, 0);
        l.startFrame = frame;
        beat += leg.beats;
        const double exact = static_cast<double>(kStartFrame - 1) + beatTime(d, beat) * kTicksPerSecond;
        const long end = std::lround(exact);
        if (end <= frame)
            throw CourseError(legName(d, i) + ": its last beat (" + decimals(beat, 2) + ") comes on frame " +
                              std::to_string(end) + ", before the leg begins: lengthen it");
        if (std::fabs(exact - static_cast<double>(end)) > 1e-6) {
            const double ms = (static_cast<double>(end) - exact) * 1000.0 / kTicksPerSecond;
            laid.warnings.push_back(
                legName(d, i) + " ends on beat " + decimals(beat, 2) + " at frame " + decimals(exact, 3) +
                (last ? ": the finish is laid for frame " : ": pressed on frame ") + std::to_string(end) +
                ", " + decimals(std::fabs(ms), 1) + " ms " + (ms > 0 ? "late" : "early"));
        }
        bool zonePending = leg.speed && *leg.speed != speed;
        std::vector<double> alongs{0.0};
        double along = 0;
        Vector3 at = pos;
        const long walkTo = last ? end + kRunOut : end;
        for (long f = frame + 1; f <= walkTo; ++f) {
            if (zonePending && clock.hasStep(f) && along + 0.5 > kSpeedZoneNear) {
                speed = *leg.speed;
                zonePending = false;
            }
            at = at + heading * (Vector3::forward() * (speed * dt));
            along = l.alongZ ? at.z - l.startZ : at.x - l.startX;
            alongs.push_back(along);
            if (f == end) pos = at;
        }
        if (zonePending)
            throw CourseError(legName(d, i) + ": too short to reach its speed zone: lengthen it");
        const double length = alongs[static_cast<std::size_t>(end - frame)];
        if (length < kMinLegLength)
            throw CourseError(legName(d, i) + " is " + decimals(length, 2) + " units long; a leg needs " +
                              decimals(kMinLegLength, 0) + " or more: more beats or a higher speed");
        l.speed = speed;
        // The corner: on the leg's own line, at the length the line travelled along it.
        l.endX = l.startX + (l.alongZ ? 0 : length);
        l.endZ = l.startZ + (l.alongZ ? length : 0);
        l.turnFrame = last ? 0 : end;
        frame = end;

        // The first frame that meets a trigger whose near face is `near` units along the leg.
        auto meets = [&](double near) -> long {
            for (std::size_t k = 1; k < alongs.size(); ++k)
                if (clock.hasStep(l.startFrame + static_cast<long>(k)) && alongs[k - 1] + 0.5 > near)
                    return l.startFrame + static_cast<long>(k);
            return 0;
        };
        if (leg.crown) {
            if (last)
                throw CourseError(legName(d, i) +
                                  ": a crown on the last leg is never needed: move it earlier");
            if (laid.crowns.size() == kMaxCrowns)
                throw CourseError(legName(d, i) + ": a level holds at most " + std::to_string(kMaxCrowns) +
                                  " crowns");
            LaidCrown c;
            c.leg = static_cast<int>(i);
            c.along = std::round(length / 2);
            c.triggerFrame = meets(c.along - 0.5);
            const double at = alongs[static_cast<std::size_t>(c.triggerFrame - 1 - l.startFrame)];
            c.spawnX = l.startX + (l.alongZ ? 0 : at);
            c.spawnZ = l.startZ + (l.alongZ ? at : 0);
            c.targetTurn = static_cast<int>(i) + 1;
            laid.crowns.push_back(c);
        }
        const double zonesEnd = 2.0 + 1.2 * static_cast<double>(leg.zones.size());
        if (!leg.zones.empty() && zonesEnd > length - 1.5)
            throw CourseError(legName(d, i) + ": " + std::to_string(leg.zones.size()) + " zones need " +
                              decimals(zonesEnd + 1.5, 1) + " units; the leg is " + decimals(length, 1) +
                              ": fewer zones or a longer leg");
        if (last) laid.finishFrame = meets(length + 0.5);
        laid.legs.push_back(l);
        laid.alongs.push_back(std::move(alongs));
    }
    return laid;
}

} // namespace lr::course
