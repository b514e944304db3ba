/*
 * Reshapes the spectrum around a focus frequency in short overlapping frames. process feeds each
 * sample into the analysis and dry rings, calls runSpectralFrame once per hop, and mixes the cell
 * it reads from the output ring with the delayed dry signal. The frame takes its per-bin recipe
 * from updateBinShapes, blends it with a spectral memory, evens out the loudness, publishes
 * telemetry and adds the result into the output ring ahead of the read position. prepare sizes the
 * rings and clears the history, so it has to run first.
 */
#include "engine/fx/modules/SpectralPrism.h"
#include "platform/NumericHelpers.h"

#include <cmath>
#include <complex>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Complex = std::complex<float>;

// The tables from here to kTargets share one order, which the smoothers, values and offsets follow
// too: focus, span, warp, diffuse, memory, tilt, split, mix.
const std::array<juce::NormalisableRange<float>, SpectralPrism::kNumValues> kRanges {
    juce::NormalisableRange<float> { 120.0f, 12000.0f, 0.0f, FXModule::skewPlacingMiddleAt (120.0f, 12000.0f, 2600.0f) },
    juce::NormalisableRange<float> { 0.5f, 5.0f },
    juce::NormalisableRange<float> { -1.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { -12.0f, 12.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
};

constexpr std::array<float, SpectralPrism::kNumValues> kStartValues { 2600.0f, 2.0f, 0.1f, 0.25f, 0.2f, 1.5f, 0.25f, 0.0f };

constexpr std::array<FXModule::LaneSetting, SpectralPrism::kNumValues> kLanes {
    &EngineSettings::lanePrismFocus, &EngineSettings::lanePrismSpan, &EngineSettings::lanePrismWarp,
    &EngineSettings::lanePrismDiffuse, &EngineSettings::lanePrismMemory, &EngineSettings::lanePrismTilt,
    &EngineSettings::lanePrismSplit, &EngineSettings::lanePrismMix
};

constexpr std::array<Target, SpectralPrism::kNumValues> kTargets {
    Target::prismFocus, Target::prismSpan, Target::prismWarp, Target::prismDiffuse,
    Target::prismMemory, Target::prismTilt, Target::prismSplit, Target::prismMix
};

// The glide of a value to a new target, 1680 samples at 48 kHz.
constexpr double kSmoothingSeconds = 0.035;

/** Room the dry ring keeps beyond one block, and the output ring beyond one block before rounding up. */
constexpr int kDryRingMargin = 264;
constexpr int kOutputRingMargin = 736;

using OMBRIX::Math::clampUnitSaturating;

/** A spectrum's value at a fractional bin, linearly interpolated; the bin is clamped to 0..128. */
Complex at (const std::array<float, SpectralPrism::kNumBins>& re, const std::array<float, SpectralPrism::kNumBins>& im,
            float bin) noexcept
{
    const auto j = juce::jlimit (0.0f, (float) (SpectralPrism::kNumBins - 1), bin);
    // The lower neighbour stops one short of the last bin so that i + 1 stays inside the array.
    // Bin 128 is read as i0 = 127 with frac = 1, which gives bin 128 itself.
    const auto i0 = juce::jmin ((int) j, SpectralPrism::kNumBins - 2);
    const auto frac = j - (float) i0;
    const auto i = (size_t) i0;
    return { re[i] + frac * (re[i + 1] - re[i]), im[i] + frac * (im[i + 1] - im[i]) };
}

/** A complex value turned by an angle in radians. */
Complex rotate (Complex z, float angle) noexcept
{
    // Multiplying by a unit phasor changes the phase and leaves the magnitude as it was.
    const auto c = std::cos (angle), s = std::sin (angle);
    return { z.real() * c - z.imag() * s, z.real() * s + z.imag() * c };
}

// Rounds up to a power of two so that the output ring can wrap with a mask: 1248 becomes 2048, and
// 1 or less gives 1. n must not exceed 2^30, or the shift would overflow.
int nextPowerOfTwo (int n) noexcept
{
    auto size = 1;

    while (size < n)
        size <<= 1;

    return size;
}
} // namespace

SpectralPrism::SpectralPrism()
{
    values = kStartValues;

    holdSmoothers (smoothers, kStartValues);
}

// Allocates the rings and clears everything the module has heard. The lane, values and offsets go
// back to their starts as well, so the lane's own settings return with the next updateParameters.
void SpectralPrism::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax (spec.sampleRate, 1.0);
    const auto maximumBlock = juce::jmax ((int) spec.maximumBlockSize, 1);
    numChannels = juce::jlimit (1, 2, (int) spec.numChannels);

    // The periodic square-root Hann: analysis and synthesis together make a Hann, which overlaps to a constant.
    for (int i = 0; i < kFrameSize; ++i)
        window[(size_t) i] = std::sqrt (juce::jmax (0.0f, 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * (float) i / kFrameSize)));

    for (auto& blocker : dcBlockers)
    {
        blocker.setSampleRate (sampleRate);
        blocker.reset();
    }

    dryRingSize = maximumBlock + kDryRingMargin;
    // A maximum block of 512 gives 1248, rounded up to 2048 cells.
    outputRingSize = nextPowerOfTwo (maximumBlock + kOutputRingMargin);

    for (auto& ring : dryRings)
        ring.assign ((size_t) dryRingSize, 0.0f);

    for (auto& ring : outputRings)
        ring.assign ((size_t) outputRingSize, 0.0f);

    // A countdown of 0 makes the first sample run a frame at once, on a ring that is still almost
    // all zeros.
    lane = analysisPosition = hopCountdown = frameCounter = 0;
    dryPosition = outputPosition = 0;

    for (auto& ring : analysisRings)
        ring.fill (0.0f);

    input = {};
    memoryState = {};
    // The bin shapes depend on the sample rate too, which FrameValues does not hold, so equal
    // values alone must not keep the old shapes.
    shapeIsCurrent = false;
    values = kStartValues;
    outputGainState = 1.0f;
    offsets.fill (0.0f);

    resetSmoothers (smoothers, kSmoothingSeconds, sampleRate, kStartValues);
}

void SpectralPrism::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    targetLaneValues (smoothers, settings, kLanes, lane, offsets, kRanges);
}

// Stores the offsets without moving a smoother; they reach the sound when updateParameters next
// sets the targets.
void SpectralPrism::applyModulation (const ModulationOutput& modulation) noexcept
{
    readLaneAmounts (modulation, kTargets, clampLane (lane), offsets);
}

void SpectralPrism::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();

    if (block.getNumChannels() == 0 || block.getNumSamples() == 0)
        return;

    const juce::ScopedNoDenormals noDenormals;
    auto* left = block.getChannelPointer (0);
    auto* right = block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr;
    const auto rightRing = (size_t) (numChannels > 1 ? 1 : 0);

    for (size_t n = 0; n < block.getNumSamples(); ++n)
    {
        // Every smoother advances per sample to keep the glide time right, although the mix alone
        // is used per sample; a frame takes the other values as they stand at its hop.
        for (size_t i = 0; i < smoothers.size(); ++i)
            values[i] = smoothers[i].getNextValue();

        // A sample that is not finite enters as silence, so it cannot stay in the spectral memory.
        const auto xL = OMBRIX::Math::finiteOrZero (left[n]);
        const auto xR = right != nullptr ? OMBRIX::Math::finiteOrZero (right[n]) : xL;

        const auto dryWrite = (size_t) dryPosition;
        dryRings[0][dryWrite] = xL;
        analysisRings[0][(size_t) analysisPosition] = xL;

        if (numChannels > 1)
        {
            dryRings[1][dryWrite] = xR;
            analysisRings[1][(size_t) analysisPosition] = xR;
        }

        analysisPosition = (analysisPosition + 1) % kFrameSize;

        // The frame runs after the new sample is stored and the position has moved on, so
        // analysisPosition then points at the oldest sample.
        if (hopCountdown < 1)
        {
            runSpectralFrame();
            hopCountdown = kHopSize;
        }

        --hopCountdown;

        // A one-channel module has one output ring, read once for both sides.
        const auto cell = (size_t) outputPosition;
        // tanh keeps the wet signal within -1..1 however high the overlapped frames add up; the DC
        // blocker follows it, so an offset the curve creates is taken out too.
        const auto wetL = dcBlockers[0].process (std::tanh (0.92f * outputRings[0][cell]));
        const auto wetR = rightRing == 1 ? dcBlockers[1].process (std::tanh (0.92f * outputRings[1][cell])) : wetL;
        // The frames add into this ring, so a cell has to be emptied once read, or its old content
        // would sound again a lap later.
        outputRings[0][cell] = 0.0f;
        outputRings[1][cell] = 0.0f;

        const auto dryRead = (size_t) ((dryPosition + dryRingSize - kLatencySamples) % dryRingSize);
        const auto dryL = dryRings[0][dryRead];
        const auto dryR = dryRings[rightRing][dryRead];
        const auto m = values[mix];
        const auto outL = dryL + m * (wetL - dryL);
        const auto outR = dryR + m * (wetR - dryR);

        if (right != nullptr)
        {
            left[n] = outL;
            right[n] = outR;
        }
        else
        {
            // A one-channel block gets the mean of both sides. In a one-channel module the two are
            // equal, and the mean changes nothing.
            left[n] = (outL + outR) * 0.5f;
        }

        dryPosition = dryPosition + 1 < dryRingSize ? dryPosition + 1 : 0;
        // The mask wraps correctly because the ring's length is a power of two; the dry ring's
        // need not be, hence its comparison.
        outputPosition = (outputPosition + 1) & (outputRingSize - 1);
    }
}

// Runs one frame: analysis, bin shaping, memory, loudness, telemetry and synthesis. The channels
// take turns in the transform's one buffer, so each spectrum is copied out before the next channel
// overwrites it.
void SpectralPrism::runSpectralFrame() noexcept
{
    const auto channels = (size_t) numChannels;
    auto* frameSamples = fft.getSamples();
    auto* bins = fft.getBins();

    // Analysis: the ring from its oldest sample to its newest, windowed.
    for (size_t c = 0; c < channels; ++c)
    {
        for (int i = 0; i < kFrameSize; ++i)
            frameSamples[i] = analysisRings[c][(size_t) ((analysisPosition + i) % kFrameSize)] * window[(size_t) i];

        fft.forward();

        for (size_t k = 0; k < (size_t) kNumBins; ++k)
        {
            input[c].re[k] = bins[2 * k];
            input[c].im[k] = bins[2 * k + 1];
        }

        // The lowest and highest bins of a real signal's spectrum have no imaginary part.
        input[c].im[0] = input[c].im[(size_t) kNumBins - 1] = 0.0f;
    }

    // A single channel fills both slots, so the loops below can treat the input as a pair.
    if (channels == 1)
        input[1] = input[0];

    // The memory is scaled to at most 0.9, below 1, so a bin whose input stops dies away: at 0.9
    // about 35 % of it is left after ten frames.
    const FrameValues frame { juce::jlimit (120.0f, 12000.0f, values[focus]), juce::jlimit (0.5f, 5.0f, values[span]),
                              juce::jlimit (-1.0f, 1.0f, values[warp]), juce::jlimit (0.0f, 1.0f, values[diffuse]),
                              juce::jlimit (0.0f, 0.92f, 0.9f * values[memory]), juce::jlimit (-12.0f, 12.0f, values[tilt]),
                              juce::jlimit (0.0f, 1.0f, values[split]) };

    // The per-bin shape depends on the frame's values only, which hold still whenever no value glides.
    if (! shapeIsCurrent || ! (frame == shapeValues))
    {
        updateBinShapes (frame);
        shapeValues = frame;
        shapeIsCurrent = true;
    }

    const auto d = frame.diffuse, m = frame.memory;
    // At full diffusion the neighbours lie 3.25 bins away, the blur is 0.78 and the phase turns by
    // up to 0.34 radians.
    const auto reach = 1.0f + 2.25f * d;
    const auto blur = 0.78f * d;
    const auto scatter = 0.34f * d;

    // Starts at zero, and the loop skips the first and last bins, so the wet signal carries
    // nothing at 0 Hz or at half the sample rate.
    std::array<Spectrum, 2> output {};
    auto inEnergy = 0.0, outEnergy = 0.0;

    for (int k = 1; k < kNumBins - 1; ++k)
    {
        const auto kk = (size_t) k;
        const auto& shape = binShapes[kk];
        std::array<Complex, 2> y;

        for (size_t c = 0; c < 2; ++c)
        {
            const auto centre = at (input[c].re, input[c].im, shape.source);
            y[c] = centre;

            if (blur > 0.0f)
            {
                const auto below = at (input[c].re, input[c].im, juce::jlimit (0.0f, 128.0f, shape.source - reach));
                const auto above = at (input[c].re, input[c].im, juce::jlimit (0.0f, 128.0f, shape.source + reach));
                // The weights add up to 1. With a blur of 0.78 the centre keeps 0.61 and either
                // neighbour gives 0.195.
                y[c] = (1.0f - blur) * centre + blur * (0.5f * centre + 0.25f * below + 0.25f * above);
            }
        }

        // Phase scatter, a rotation that wanders with the bin and the frame.
        if (scatter > 0.0f)
        {
            // The two sides use different steps and start phases, so their phases drift apart
            // instead of turning together.
            y[0] = rotate (y[0], scatter * std::sin (0.11f * (float) k + 0.19f * (float) frameCounter + 0.37f));
            y[1] = rotate (y[1], scatter * std::sin (0.13f * (float) k + 0.21f * (float) frameCounter + 1.17f));
        }

        if (channels > 1)
        {
            // With no split both scales are 1, and the sum and difference give the left and right
            // back unchanged.
            const auto mid = (y[0] + y[1]) * 0.5f * shape.midScale;
            const auto side = (y[0] - y[1]) * 0.5f * shape.sideScale;
            y[0] = mid + side;
            y[1] = mid - side;
        }
        else
        {
            y[1] = y[0];
        }

        for (size_t c = 0; c < 2; ++c)
        {
            auto& memoryBin = memoryState[c];
            // A one-pole average from frame to frame: a higher m lets less of the new bin in and
            // holds the old one longer. The memory stores the shaped bin before the wet share, so
            // a change of that share applies at once.
            memoryBin.re[kk] = (1.0f - m) * y[c].real() * shape.gain + m * memoryBin.re[kk];
            memoryBin.im[kk] = (1.0f - m) * y[c].imag() * shape.gain + m * memoryBin.im[kk];
            // Where the wet share is near 0, far from the focus, the input bin passes without
            // warp, blur or memory.
            output[c].re[kk] = shape.wet * memoryBin.re[kk] + (1.0f - shape.wet) * input[c].re[kk];
            output[c].im[kk] = shape.wet * memoryBin.im[kk] + (1.0f - shape.wet) * input[c].im[kk];
        }

        inEnergy += 0.5 * (std::norm (Complex (input[0].re[kk], input[0].im[kk])) + std::norm (Complex (input[1].re[kk], input[1].im[kk])));
        outEnergy += 0.5 * (std::norm (Complex (output[0].re[kk], output[0].im[kk])) + std::norm (Complex (output[1].re[kk], output[1].im[kk])));
    }

    // Loudness compensation only ever lifts the wet signal, by at most 2.5, and moves 12 % per frame.
    auto ratio = inEnergy >= 1.0e-9 ? std::sqrt ((inEnergy + 1.0e-9) / (outEnergy + 1.0e-9)) : 1.0;

    if (! std::isfinite (ratio) || ratio < 1.0)
        ratio = 1.0;

    ratio = juce::jmin (ratio, 2.5);
    // If shaping leaves a quarter of the energy, the ratio is 2 and the gain goes from 1 to 1.12,
    // then to 1.2256. A nearly silent input gives a ratio of 1, so the gain sinks back.
    outputGainState = juce::jlimit (1.0f, 2.5f, outputGainState + 0.12f * ((float) ratio - outputGainState));

    for (auto& spectrum : output)
    {
        for (size_t k = 1; k < (size_t) kNumBins - 1; ++k)
        {
            spectrum.re[k] *= outputGainState;
            spectrum.im[k] *= outputGainState;
        }
    }

    // Comes after the gain, so the panel's output bands include the lift.
    publishTelemetry (output);

    // Synthesis: windowed overlap-add starting 192 samples ahead of the sample being output.
    const auto synthesisGain = 0.34f + 0.04f * d + 0.02f * m;

    for (size_t c = 0; c < channels; ++c)
    {
        for (size_t k = 0; k < (size_t) kNumBins; ++k)
        {
            bins[2 * k] = output[c].re[k];
            bins[2 * k + 1] = output[c].im[k];
        }

        fft.inverse();
        auto& ring = outputRings[c];

        for (int i = 0; i < kFrameSize; ++i)
            ring[(size_t) ((outputPosition + kLatencySamples + i) & (outputRingSize - 1))] += window[(size_t) i] * frameSamples[i] * synthesisGain;
    }

    ++frameCounter;
}

// Works out, for every bin but the first and last, where it reads from, its mid and side scales,
// its gain and its wet share. It uses logarithms and powers per bin, which is why the caller skips
// it while the frame's values hold still.
void SpectralPrism::updateBinShapes (const FrameValues& frame) noexcept
{
    const auto fs = (float) sampleRate;
    const auto F = frame.focus;
    // The focus as a fractional bin; 2600 Hz at 48 kHz is about bin 13.9.
    const auto focusBin = juce::jlimit (1.0f, 127.0f, F * (float) kFrameSize / fs);
    // The width of the focus in octaves: a span of 2 gives 0.475.
    const auto sigma = 0.035f + 0.22f * frame.span;
    const auto splitWidth = juce::jmax ((0.18f + 0.08f * frame.span) * F, 180.0f);
    const auto baseWet = juce::jlimit (0.28f, 1.0f, 0.3f + 0.38f * std::abs (frame.warp) + 0.3f * frame.diffuse + 0.18f * frame.memory);
    // The edges of a fade toward the bass, at least 260 and 520 Hz but never narrower than the
    // bins resolve: at 48 kHz they are 281 and 562.5 Hz.
    const auto lo = juce::jmax (1.5f * fs / kFrameSize, 260.0f);
    const auto hi = juce::jmax (3.0f * fs / kFrameSize, 520.0f);
    const auto p = frame.split;

    for (int k = 1; k < kNumBins - 1; ++k)
    {
        auto& shape = binShapes[(size_t) k];
        const auto f = fs * (float) k / kFrameSize;
        // Distance from the focus in octaves. The 40 Hz added to both sides shrinks the distances
        // among the lowest bins.
        const auto oct = std::log2 ((f + 40.0f) / (F + 40.0f));
        // The weight is 1 at the focus and 0.61 one sigma away. With the focus at 2600 Hz, a span
        // of 2, a warp of 1 and 48 kHz, bin 20 has a weight of 0.55 and reads from about bin
        // 17.25.
        const auto gauss = std::exp (-0.5f * (oct / sigma) * (oct / sigma));

        // Positive warp pulls toward the focus, negative pushes away.
        shape.source = juce::jlimit (0.0f, 128.0f, (float) k + (focusBin - (float) k) * 0.82f * frame.warp * gauss);

        // u runs smoothly from 0 below the focus to 1 above it. At full split the mid goes from
        // 1.24 to 0.86 and the side from 1.08 to 1.82, so the image widens above the focus.
        const auto u = 0.5f + 0.5f * std::tanh ((f - F) / splitWidth);
        shape.midScale = 1.0f + p * (0.24f * (1.0f - u) - 0.14f * u);
        shape.sideScale = 1.0f + p * (0.08f * (1.0f - u) + 0.82f * u);
        // The tilt counts in dB per octave from the focus: 1.5 gives +3 dB two octaves up, while
        // 12 would give 24 and is held at 18. Bins at the focus get up to 24 % more.
        shape.gain = std::pow (10.0f, juce::jlimit (-18.0f, 18.0f, frame.tilt * oct) / 20.0f) * (1.0f + 0.24f * clampUnitSaturating (gauss));

        // A smoothstep between the two edges; at or below the lower one the wet share keeps 0.28
        // of its full size.
        const auto a = clampUnitSaturating ((f - lo) / juce::jmax (hi - lo, 1.0e-6f));
        shape.wet = clampUnitSaturating ((0.28f + 0.72f * a * a * (3.0f - 2.0f * a)) * baseWet * clampUnitSaturating (gauss));
    }
}

// Fills a telemetry frame in place between reserve and commit. If the ring has no room, the panel
// misses this frame and the audio goes on unchanged.
void SpectralPrism::publishTelemetry (const std::array<Spectrum, 2>& output) noexcept
{
    auto* frame = telemetryRing.reserve();

    if (frame == nullptr)
        return;

    const auto magnitude = [] (const Spectrum& spectrum, size_t k)
    { return std::abs (Complex (spectrum.re[k], spectrum.im[k])); };

    auto inSquares = 0.0f, outSquares = 0.0f;

    for (int band = 0; band < SpectralPrismTelemetryFrame::kNumBands; ++band)
    {
        const auto i = 127 * band;
        // Integer division shares out the bins without gaps or overlaps: band 0 takes bin 1, band
        // 1 bins 2 and 3, band 2 bins 4 and 5. Bin 0 is left out.
        const auto lo = i / 64 + 1;
        const auto hi = juce::jmin (juce::jmax (lo, (i + 127) / 64), 127);
        auto in = 0.0f, out = 0.0f;

        for (auto k = (size_t) lo; k <= (size_t) hi; ++k)
        {
            in += 0.5f * (magnitude (input[0], k) + magnitude (input[1], k));
            out += 0.5f * (magnitude (output[0], k) + magnitude (output[1], k));
        }

        const auto count = (float) (hi - lo + 1);
        in /= count;
        out /= count;
        // Squeezes an open-ended magnitude into 0..1 for display; a mean of 100 shows as about
        // 0.53.
        frame->inputBands[(size_t) band] = clampUnitSaturating (1.0f - std::exp (-0.075f * std::sqrt (in)));
        frame->outputBands[(size_t) band] = clampUnitSaturating (1.0f - std::exp (-0.075f * std::sqrt (out)));
        inSquares += in * in;
        outSquares += out * out;
    }

    // These are the gliding values themselves, so the memory is shown before its scaling by 0.9.
    frame->focus = values[focus];
    frame->span = values[span];
    frame->warp = values[warp];
    frame->memory = values[memory];
    frame->diffuse = values[diffuse];
    frame->split = values[split];
    // Compares the bands before the display curve: twice the squared sum gives 1/3, equal sums
    // give 0, and the floor under the divisor makes silence 0 as well.
    frame->energyChange = juce::jlimit (-1.0f, 1.0f, (outSquares - inSquares) / juce::jmax (outSquares + inSquares, 1.0e-6f));
    telemetryRing.commit();
}
} // namespace Vavavovuz
