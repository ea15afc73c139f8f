/*
 * Computes the window, the complex roots and the bit-reversed order once in the constructor, so
 * each call only multiplies and adds. The calls share work_, so one object serves one call at a
 * time.
 */
#include "game/music/spectrum.h"

#include <cassert>
#include <cmath>

namespace lr::game::music {

Spectrum::Spectrum(int size) : size_(size), window_(size), twiddle_(size / 2), work_(size), reversed_(size) {
    assert(size >= 2 && (size & (size - 1)) == 0);
    const double tau = 6.283185307179586;
    for (int i = 0; i < size; ++i)
        window_[i] = static_cast<float>(0.5 - 0.5 * std::cos(tau * i / size));
    for (int i = 0; i < size / 2; ++i)
        twiddle_[i] = std::polar(1.0f, static_cast<float>(-tau * i / size));
    int bits = 0;
    while ((1 << bits) < size)
        ++bits;
    // Bit-reversed positions let the passes run in place: for size 8, index 3 (011) goes to 6
    // (110).
    for (int i = 0; i < size; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        reversed_[i] = r;
    }
}

void Spectrum::magnitudes(const float* in, std::vector<float>& out) {
    for (int i = 0; i < size_; ++i)
        work_[reversed_[i]] = {in[i] * window_[i], 0.0f};
    for (int len = 2; len <= size_; len <<= 1) {
        // The roots are stored for the full size, so shorter passes skip through them: size 8 and
        // len 4 give stride 2.
        const int half = len / 2, stride = size_ / len;
        for (int start = 0; start < size_; start += len)
            for (int k = 0; k < half; ++k) {
                const std::complex<float> t = twiddle_[k * stride] * work_[start + k + half];
                work_[start + k + half] = work_[start + k] - t;
                work_[start + k] += t;
            }
    }
    out.resize(bins());
    for (int i = 0; i < bins(); ++i)
        out[i] = std::abs(work_[i]);
}

} // namespace lr::game::music
