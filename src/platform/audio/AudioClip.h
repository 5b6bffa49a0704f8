#pragma once
#include <cstdint>
#include <vector>

namespace orv::platform {

// A mono 16-bit PCM sound held in memory.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(int sampleRate, std::vector<int16_t> samples);
    // Converts samples in -1..1 (values outside are clipped).
    static AudioClip FromFloat(int sampleRate, const std::vector<float>& samples);

    int SampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    double DurationSeconds() const;
    // Largest absolute sample, 0..1.
    double Peak() const;
    // Root mean square of the samples in [fromSeconds, toSeconds), 0..1.
    double Rms(double fromSeconds, double toSeconds) const;

private:
    int sampleRate_ = 44100;
    std::vector<int16_t> samples_;
};

}  // namespace orv::platform
