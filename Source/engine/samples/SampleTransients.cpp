// Onset analysis of a sample: the positive energy flux between windows of
// 512 frames at a hop of 256, with peaks above mean + 0.75 standard
// deviations kept as onsets for the granular engine to snap to.
#include "engine/samples/SampleAsset.h"

#include <cmath>

namespace OMBRIX::Sampling
{
void SampleAsset::analyseTransients()
{
    constexpr int window = 512, hop = 256;
    transientPositions.clear();
    // Set before the early return, so a sample too short to analyse still counts as analysed, with
    // no onsets.
    transientsAnalysed = true;

    const auto channels = buffer.getNumChannels();
    const auto frames = (std::int64_t) buffer.getNumSamples();

    if (channels < 1 || frames < 1024)
        return;

    // 1024 frames give (1024 - 512) / 256 + 1 = 3 windows, the fewest that leave one with a
    // neighbour on each side.
    const auto numWindows = (int) ((frames - window) / hop + 1);
    std::vector<float> flux ((size_t) numWindows);
    double previous = 0.0;

    for (int j = 0; j < numWindows; ++j)
    {
        double energy = 0.0;

        for (int i = 0; i < window; ++i)
        {
            const auto frame = hop * j + i;
            float mono = 0.0f;

            for (int c = 0; c < channels; ++c)
                if (const auto v = buffer.getSample (c, frame); std::isfinite (v))
                    mono += v;

            mono /= (float) channels;
            energy += (double) mono * (double) mono;
        }

        energy /= window;
        // The first window is compared with 0, so its flux is its whole energy; it counts in the
        // mean but is never itself an onset.
        flux[(size_t) j] = (float) std::max (0.0, energy - previous);
        previous = energy;
    }

    double mean = 0.0;

    for (auto f : flux)
        mean += f;

    mean /= numWindows;
    double variance = 0.0;

    for (auto f : flux)
        variance += ((double) f - mean) * ((double) f - mean);

    const auto threshold = (float) (mean + 0.75 * std::sqrt (variance / numWindows));

    for (int j = 1; j < numWindows - 1 && (int) transientPositions.size() < kMaxTransients; ++j)
    {
        const auto f = flux[(size_t) j];

        // On a plateau of equal flux only the last window can pass, and silence yields none. The
        // position is the window's centre as a fraction of the sample: window 1 of 1024 frames
        // gives 512 / 1023, about 0.5005.
        if (f >= threshold && f >= flux[(size_t) j - 1] && f > flux[(size_t) j + 1])
            transientPositions.push_back ((float) ((double) std::min ((std::int64_t) hop * (j + 1), frames - 1)
                                                   / (double) (frames - 1)));
    }
}
} // namespace OMBRIX::Sampling
