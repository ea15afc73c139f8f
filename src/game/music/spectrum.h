#pragma once
// Magnitude spectra of short windows of a signal, by a radix-2 FFT.
#include <complex>
#include <vector>

namespace lr::game::music {

class Spectrum {
  public:
    explicit Spectrum(int size); // a power of two
    int size() const { return size_; }
    int bins() const { return size_ / 2 + 1; }
    // The magnitudes of `size()` samples from `in` under a Hann window, into `out` (bins() of them).
    void magnitudes(const float* in, std::vector<float>& out);

  private:
    int size_;
    std::vector<float> window_;
    std::vector<std::complex<float>> twiddle_, work_;
    std::vector<int> reversed_;
};

} // namespace lr::game::music
