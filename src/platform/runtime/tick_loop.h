#pragma once
// Ticks and the display. The game runs in ticks of one fixed length (1/60 s unless told), on a
// timeline that starts when tick 1 begins: tick n spans [(n - 1) x tick, n x tick). A drawn
// frame at `now` runs the ticks whose span has ended by then, so every input stamped inside a
// tick's span is known before that tick runs, and then draws between the last two ticks.
//
// Input goes in with the time it was made and counts in the tick that holds that time, shifted
// by the player's calibrated offset. Input for a tick that has run already (a press from inside
// a stall whose ticks were given up) counts in the next tick to run: no press is ever lost.
// The desktop player drives this from the wall clock, the runner from a simulated display.
#include <map>

#include "platform/input/input.h"

namespace lr {

class TickLoop {
  public:
    static constexpr double kDefaultTick = 1.0 / 60.0;

    explicit TickLoop(double tick = kDefaultTick);

    double tick() const { return tick_; }
    long ticksRun() const { return ticksRun_; }
    // When tick n begins on the timeline; tick 1 begins at 0.
    double startOf(long tick) const { return static_cast<double>(tick - 1) * tick_; }
    // The tick whose span holds `time` (a time before 0 is in tick 1).
    long tickAt(double time) const;

    // Seconds the player's presses come late by (negative: early). A press made at t counts at
    // t - offset. A positive offset holds the ticks back by as much, so the tick that holds the
    // shifted press has yet to run when the press arrives.
    void setOffset(double seconds);
    double offset() const { return offset_; }

    // Input made at `time` on the timeline (before the offset is taken off).
    void add(double time, const InputFrame& input);
    // How many ticks a drawn frame at `now` runs: those whose span has ended, at most
    // `maxBehind` seconds' worth. A longer stall gives the rest up: the timeline moves on, so
    // the game slows for that moment rather than racing to catch up.
    int due(double now, double maxBehind);
    // Starts the next tick and hands over its input: everything placed in it or before it.
    InputFrame next();
    // How far `now` is past the end of the last tick run, in ticks, 0..1: the share of the way
    // from the tick before it to the last one that a drawn frame shows.
    float blend(double now) const;
    // Moves the timeline a share of `gap` seconds on (back, when negative): the player keeps its
    // ticks in step with the song as the sound device plays it.
    void follow(double gap);
    // Seconds of the caller's clock given up to stalls so far.
    double skipped() const { return skipped_; }
    // Where `now` on the caller's clock is on the timeline, before the offset holds ticks back:
    // the moment the sound the player hears belongs to.
    double timeline(double now) const { return now - skipped_; }

  private:
    double tick_;
    double offset_ = 0;
    double hold_ = 0;    // the positive part of the offset
    double skipped_ = 0; // timeline given up to stalls
    long ticksRun_ = 0;
    struct Pending {
        InputFrame input;
        bool late; // made in a span given up to a stall
    };
    std::multimap<double, Pending> pending_; // by placed time
    Vector3 pointer_{};                      // the latest pointer position heard of
};

} // namespace lr
