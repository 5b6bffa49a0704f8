/*
 * Stores sound as 16-bit samples and measures it on a scale where 32767 is 1.0, the same factor
 * that FromFloat uses.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orv::platform {

// A rate of zero or less becomes 44100, so DurationSeconds never divides by zero.
AudioClip::AudioClip(int sampleRate, std::vector<int16_t> samples)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100), samples_(std::move(samples)) {}

AudioClip AudioClip::FromFloat(int sampleRate, const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
        // Clamping comes first, so the rounded value fits 16 bits: 1.5 becomes 32767 and -1
        // becomes -32767.
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    });
    return AudioClip(sampleRate, std::move(pcm));
}

double AudioClip::DurationSeconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }

double AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : samples_) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32767.0;
}

double AudioClip::Rms(double fromSeconds, double toSeconds) const {
    const auto size = static_cast<double>(samples_.size());
    // Times outside the clip are clamped before the cast, since a negative double can't be
    // converted to size_t.
    const auto from = static_cast<size_t>(std::clamp(fromSeconds * sampleRate_, 0.0, size));
    const auto to = static_cast<size_t>(std::clamp(toSeconds * sampleRate_, 0.0, size));
    // An empty or reversed range gives 0 and avoids a division by zero below.
    if (to <= from) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) {
        const double v = samples_[i] / 32767.0;
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

}  // namespace orv::platform
