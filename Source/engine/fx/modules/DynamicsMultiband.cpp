// The Dynamics module's 2-Band and 3-Band paths: the drive-scaled signal is
// split by fourth-order Linkwitz-Riley crossovers, each band is compressed
// (and in Up/Down MB also raised) against its own detector, trimmed, and the
// bands are summed before the shared make-up, clip, output, mix and ceiling.
#include "engine/fx/modules/Dynamics.h"

#include "platform/NumericHelpers.h"

#include <cmath>

namespace Vavavovuz
{
using namespace OMBRIX::Dynamics;
using OMBRIX::Math::finiteOr;

// Called from advanceCrossovers, so it designs from the values the glides have reached, not from
// their targets. It sets lowSplitHz as well, which getLowSplitHz reports.
void Dynamics::updateCrossoverCoefficients() noexcept
{
    // The two ranges do not overlap, so the low split stays below the high one whatever the
    // settings are. In 2-Band, 120 Hz and 2500 Hz give one split near 548 Hz.
    const auto low = std::clamp (lowCrossover.getCurrentValue(), 60.0f, 400.0f);
    const auto high = std::clamp (highCrossover.getCurrentValue(), 800.0f, 8000.0f);

    // Two bands split once, at the geometric mean of the two crossover settings.
    lowSplitHz = effective.bandMode == twoBand ? std::sqrt (low * high) : low;

    // Each filter is a pair of equal sections run one after the other, which gives the
    // fourth-order slope. Both halves of a pair must get the same design.
    for (size_t i = 0; i < 2; ++i)
    {
        sections[i].design (CrossoverSection::lowPass, lowSplitHz, sampleRate);
        sections[2 + i].design (CrossoverSection::highPass, lowSplitHz, sampleRate);
        sections[4 + i].design (CrossoverSection::lowPass, high, sampleRate);
        sections[6 + i].design (CrossoverSection::highPass, high, sampleRate);
        sections[8 + i].design (CrossoverSection::allPass, high, sampleRate);
    }

    ++crossoverDesigns;
}

// Runs once per sample so that both glides keep moving, while the costly redesign waits until a
// crossover has moved far enough.
void Dynamics::advanceCrossovers() noexcept
{
    const auto low = lowCrossover.getNextValue();
    const auto high = highCrossover.getNextValue();

    // The distance is measured from the last design, not from the previous sample, so a slow glide
    // still adds up: from 120 Hz the next design comes just past 120.25 Hz. The initial -1 values
    // force a design on the first call.
    if (effective.bandMode != designedBandMode || std::abs (low - designedLow) > 0.25f || std::abs (high - designedHigh) > 0.25f)
    {
        updateCrossoverCoefficients();
        designedBandMode = effective.bandMode;
        designedLow = low;
        designedHigh = high;
    }
}

// A non-finite value in a recursive filter feeds back into itself without end, so the section
// holding it has to be emptied.
void Dynamics::clearBrokenFilterStates() noexcept
{
    for (auto& section : sections)
        for (const auto& channel : section.state)
            if (! std::isfinite (channel[0]) || ! std::isfinite (channel[1]))
            {
                // The reset covers the whole section, so its other channel needs no check.
                section.reset();
                break;
            }
}

void Dynamics::processMultiband (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = block.getNumSamples();
    const auto stereo = block.getNumChannels() > 1;
    auto* leftChannel = block.getChannelPointer (0);
    // In mono both paths run on the same sample and the right result is dropped at the end.
    auto* rightChannel = stereo ? block.getChannelPointer (1) : nullptr;
    const auto filterSidechain = effective.scHpf > 20.5f;
    const auto alpha = SidechainHighPass::coefficient (effective.scHpf, sampleRate);
    const auto threeBands = effective.bandMode == threeBand;
    const auto numBands = threeBands ? 3 : 2;
    const auto balance = effective.upDownBalance;

    // Band b's signal sits in slot b; in 2-Band the high band uses slot 2 (and the high trim).
    const std::array<float, 3> trims { std::pow (10.0f, effective.lowTrim / 20.0f), std::pow (10.0f, effective.midTrim / 20.0f),
                                       std::pow (10.0f, effective.highTrim / 20.0f) };
    const std::array<size_t, 3> slots = threeBands ? std::array<size_t, 3> { 0, 1, 2 } : std::array<size_t, 3> { 0, 2, 2 };

    for (auto& band : bands)
        band.blockPeak = 0.0f;

    for (size_t i = 0; i < n; ++i)
    {
        const auto v = nextSmoothed();
        advanceCrossovers();

        // The cleaned sample before drive is kept, because finishSample mixes it back in as the
        // dry signal.
        const auto dL = finiteOr (leftChannel[i], 0.0f);
        const auto dR = stereo ? finiteOr (rightChannel[i], 0.0f) : dL;
        const std::array<float, 2> x { v.drive * dL, v.drive * dR };
        spectrum.pushInput (0.5f * (x[0] + x[1]));
        meters.inputPeak = std::max ({ meters.inputPeak, std::abs (x[0]), std::abs (x[1]) });

        std::array<std::array<float, 2>, 3> split {}; // band slot, channel

        for (int c = 0; c < 2; ++c)
        {
            const auto cs = (size_t) c;
            const auto lowRaw = sections[1].process (sections[0].process (x[cs], c), c);
            const auto rest = sections[3].process (sections[2].process (x[cs], c), c);

            if (threeBands)
            {
                split[1][cs] = sections[5].process (sections[4].process (rest, c), c);
                split[2][cs] = sections[7].process (sections[6].process (rest, c), c);
                // The low band passes the high crossover's all-pass, to stay in phase with the other two.
                split[0][cs] = sections[9].process (sections[8].process (lowRaw, c), c);
            }
            else
            {
                split[0][cs] = lowRaw;
                split[2][cs] = rest;
            }
        }

        std::array<float, 2> sum {};

        for (int b = 0; b < numBands; ++b)
        {
            const auto slot = slots[(size_t) b];
            auto& band = bands[slot];
            auto& signal = split[slot];
            // The band's peak is taken before its gain and trim.
            band.blockPeak = std::max ({ band.blockPeak, std::abs (signal[0]), std::abs (signal[1]) });

            // One envelope serves both channels, so they get the same gain and the stereo image
            // does not shift.
            const auto envelope = band.detector.process (signal[0], signal[1], filterSidechain, alpha, effective.detector,
                                                         attackCoefficient, releaseCoefficient);
            auto g = gainComputer (envelope, v.threshold, v.ratio, v.knee, effective.mode, v.amount);

            // A balance of -1 leaves just the downward gain and +1 just the upward one. At 0, -6
            // dB down and +4 dB up give -1 dB.
            if (effective.mode == upDownMultiband)
                g = 0.5f * (1.0f - balance) * g + 0.5f * (1.0f + balance) * upwardGain (envelope, v.threshold, v.ratio, v.amount);

            band.gainDb = g;

            // Keeps the deepest reduction of any band; upward gain does not count.
            if (g < 0.0f)
                meters.gainReductionDb = std::min (meters.gainReductionDb, g);

            const auto gain = std::pow (10.0f, g / 20.0f);

            for (size_t c = 0; c < 2; ++c)
            {
                auto y = signal[c] * gain;

                // Saturation comes before the trim, so a trim changes the band's level but not its
                // colour.
                if (effective.mode == glue)
                    y = glueSample (y, v.amount);

                sum[c] += y * trims[slot];
            }
        }

        auto yL = clipSample (sum[0] * v.makeup);
        auto yR = clipSample (sum[1] * v.makeup);
        finishSample (yL, yR, dL, dR, v.output, v.mix, v.ceiling);
        leftChannel[i] = yL;

        if (stereo)
            rightChannel[i] = yR;
    }

    // The middle slot is idle in 2-Band, so values left from 3-Band are cleared.
    if (! threeBands)
        bands[1].gainDb = bands[1].blockPeak = 0.0f;

    // The loudest band envelope at the end of the block stands for the whole detector, with -180
    // dB as the floor.
    auto largestEnvelope = -180.0f;

    for (int b = 0; b < numBands; ++b)
        largestEnvelope = std::max (largestEnvelope, bands[slots[(size_t) b]].detector.detector.envelope);

    finishBlock (largestEnvelope, true);
}
} // namespace Vavavovuz
