#pragma once
// A song's time as the game should see it. A device reports its play position in steps of its
// mix period (often 20 ms or more); read raw, the song would stutter against the frame clock.
// This clock runs on the frame clock (elapsed x pitch) and leans slowly towards the device.
namespace lr {

class SmoothedClock {
  public:
    // How far a device read may stray before the clock jumps to it instead (a stall or a seek).
    static constexpr double snapDistance = 0.1;
    // The share of the remaining gap closed on each new device read.
    static constexpr double correction = 0.05;

    explicit SmoothedClock(double mixPeriod) : mixPeriod_(mixPeriod) {}

    // The position is known exactly (play, seek, stop): start again from it. `deviceTime` is what
    // the device reads at that moment, if it differs by its rounding to whole frames.
    void reset(double time) { reset(time, time); }
    void reset(double time, double deviceTime);
    // One frame: runs on by dt x pitch, then takes the device's position if it moved. `length`
    // bounds the time (0 for no bound); a looping clock wraps at it.
    void advance(double dt, double pitch, double deviceTime, double length, bool loop);
    double time() const { return time_; }
    // How far the device was ahead of this clock at its latest read (before leaning towards it).
    double gap() const { return gap_; }

  private:
    double mixPeriod_;
    double time_ = 0;
    double lastRead_ = 0;
    double gap_ = 0;
};

} // namespace lr
