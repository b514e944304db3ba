#include "engine/samples/AttackSplice.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Sampling
{
namespace
{
// The resampler takes whole rates: the pitch factor becomes a ratio of two, accurate to 0.03 cents.
constexpr int kOutputRateUnits = 1 << 16;

// The crossover's level correction stays within 6 dB.
constexpr double kLargestCorrection = 2.0;

struct Geometry
{
    std::int64_t sourceStart = 0;                               ///< the source frame the reading starts at
    std::int64_t renderStart = 0;                               ///< the render frame it lands on
    std::int64_t lead = 0;                                      ///< frames from there to the first sound
    std::int64_t crossoverStart = 0, crossover = 0, length = 0; ///< from renderStart
    int inputRate = kOutputRateUnits;
};

/** The body's shift (positive: later) that lines it up best with the reading over the crossover, summed
    over the channels: the one of largest correlation within kLargestBodyShiftSeconds. */
std::int64_t bestBodyShift (const std::vector<std::vector<float>>& readings, const std::vector<std::vector<float>>& rendered,
                            const Geometry& g, std::int64_t largestShift)
{
    auto best = (std::int64_t) 0;
    auto bestCorrelation = -2.0;

    for (auto shift = -largestShift; shift <= largestShift; ++shift)
    {
        double cross = 0.0, readingPower = 0.0, bodyPower = 0.0;

        for (size_t c = 0; c < rendered.size(); ++c)
        {
            for (auto i = g.crossoverStart; i < g.length; ++i)
            {
                const auto at = g.renderStart + i - shift;

                if (at < 0 || at >= (std::int64_t) rendered[c].size())
                    continue;

                const auto r = (double) readings[c][(size_t) i], s = (double) rendered[c][(size_t) at];
                cross += r * s;
                readingPower += r * r;
                bodyPower += s * s;
            }
        }

        const auto correlation = readingPower > 0.0 && bodyPower > 0.0 ? cross / std::sqrt (readingPower * bodyPower) : 0.0;

        // Ties go to the smallest shift.
        if (correlation > bestCorrelation + 1.0e-9 || (std::abs (correlation - bestCorrelation) <= 1.0e-9 && std::abs (shift) < std::abs (best)))
        {
            bestCorrelation = correlation;
            best = shift;
        }
    }

    return best;
}

/** Moves the channel's frames from `from` on by the shift (later when positive), within its length:
    frames moved out at the end are dropped, frames moved out of the start come in as silence. */
void shiftBody (std::vector<float>& channel, std::int64_t from, std::int64_t shift)
{
    const auto total = (std::int64_t) channel.size();

    if (shift > 0)
    {
        for (auto i = total - 1; i >= std::max (from, shift); --i)
            channel[(size_t) i] = channel[(size_t) (i - shift)];
    }
    else if (shift < 0)
    {
        for (auto i = from; i < total; ++i)
            channel[(size_t) i] = i - shift < total ? channel[(size_t) (i - shift)] : 0.0f;
    }
}
} // namespace

void spliceResampledAttack (std::vector<std::vector<float>>& rendered, const std::vector<std::vector<float>>& source,
                            std::int64_t firstSound, double pitchFactor, double stretchRatio, int sampleRate,
                            const WindowedSincResampler& resampler)
{
    if (rendered.empty() || source.size() < rendered.size() || ! (pitchFactor > 0.0) || ! (stretchRatio > 0.0) || sampleRate <= 0)
        return;

    // The reading starts a whole source frame before the first sound, as near the lead as that allows;
    // it lands in the render where the first sound does.
    Geometry g;
    const auto lead = (std::int64_t) std::llround (kAttackLeadSeconds * sampleRate);
    g.sourceStart = std::max<std::int64_t> (0, firstSound - (std::int64_t) std::ceil ((double) lead * pitchFactor));
    const auto onsetInRender = (std::int64_t) std::llround ((double) firstSound * stretchRatio);
    g.renderStart = std::max<std::int64_t> (0, onsetInRender - (std::int64_t) std::llround ((double) (firstSound - g.sourceStart) / pitchFactor));
    g.lead = onsetInRender - g.renderStart;
    g.crossoverStart = g.lead + (std::int64_t) std::llround (kAttackSeconds * sampleRate);
    g.crossover = std::max<std::int64_t> (1, std::llround (kCrossfadeSeconds * sampleRate));
    g.inputRate = (int) std::llround (pitchFactor * kOutputRateUnits);

    const auto shortest = std::min_element (rendered.begin(), rendered.end(), [] (const auto& a, const auto& b)
                                            { return a.size() < b.size(); })
                              ->size();
    g.length = std::min ((std::int64_t) shortest - g.renderStart, g.crossoverStart + g.crossover);

    if (g.length <= 0 || g.sourceStart >= (std::int64_t) source[0].size())
        return;

    std::vector<std::vector<float>> readings;

    for (size_t c = 0; c < rendered.size(); ++c)
        readings.push_back (resampler.resample (source[c].data() + g.sourceStart, (std::int64_t) source[c].size() - g.sourceStart,
                                                g.inputRate, kOutputRateUnits, g.length));

    // The body moves (by less than a few milliseconds) to where it runs in phase with the reading, so the
    // two do not cancel as they cross.
    if (g.length > g.crossoverStart)
    {
        const auto shift = bestBodyShift (readings, rendered, g, (std::int64_t) std::llround (kLargestBodyShiftSeconds * sampleRate));

        for (auto& channel : rendered)
            shiftBody (channel, g.renderStart + g.crossoverStart, shift);
    }

    for (size_t c = 0; c < rendered.size(); ++c)
    {
        auto& out = rendered[c];
        const auto& reading = readings[c];

        // The lead takes over from the render as it goes; the attack is the reading alone.
        for (std::int64_t i = 0; i < std::min (g.length, g.crossoverStart); ++i)
        {
            const auto w = i < g.lead ? (double) (i + 1) / (double) (g.lead + 1) : 1.0;
            auto& y = out[(size_t) (g.renderStart + i)];
            y = (float) (w * reading[(size_t) i] + (1.0 - w) * y);
        }

        // The crossover: linear weights, its level set by the two's powers and cross power over it.
        double readingPower = 0.0, bodyPower = 0.0, crossPower = 0.0;

        for (auto i = g.crossoverStart; i < g.length; ++i)
        {
            const auto r = (double) reading[(size_t) i], s = (double) out[(size_t) (g.renderStart + i)];
            readingPower += r * r;
            bodyPower += s * s;
            crossPower += r * s;
        }

        for (auto i = g.crossoverStart; i < g.length; ++i)
        {
            const auto u = (double) (i - g.crossoverStart + 1) / (double) (g.crossover + 1);
            const auto expected = (1.0 - u) * (1.0 - u) * readingPower + u * u * bodyPower + 2.0 * u * (1.0 - u) * crossPower;
            const auto wanted = (1.0 - u) * readingPower + u * bodyPower;
            const auto correction = expected > 0.0 ? std::clamp (std::sqrt (wanted / expected), 1.0 / kLargestCorrection, kLargestCorrection) : 1.0;
            auto& y = out[(size_t) (g.renderStart + i)];
            y = (float) (correction * ((1.0 - u) * reading[(size_t) i] + u * y));
        }
    }
}
} // namespace OMBRIX::Sampling
