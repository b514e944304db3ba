/*
 * Turns a donor generator's output into the band-limited tables of a Forge material, or into plain
 * preview cycles. Both entry points first bring the generator graph in line with the control
 * values, then render and condition frames through the shared workFrame. With a mutation block the
 * whole frame table is rendered first, since the mutation works on all frames at once; without
 * one, frames are handled one by one. The FFT, the work buffers and the graph are shared state, so
 * calls on one builder must not overlap.
 */
#include "engine/forge/ForgeBuilder.h"

#include "engine/forge/RdnaRealtimeSection.h"
#include "engine/generators/RecipeFactory.h"

#include <cmath>

namespace obdna::forge
{
namespace
{
// Bin 1024 is the Nyquist bin of a 2048-sample frame.
constexpr int kFrameBins = kForgeFrameSamples / 2; // harmonics 1..1024
constexpr double kConditionTargetRms = 0.2;
constexpr double kConditionMaxGain = 8.0;
constexpr float kKnee = 0.98f;
constexpr float kKneeSpan = 1.0f - kKnee;

bool differs (float a, float b) noexcept
{
    // A NaN control value therefore differs even from itself and is treated as changed on each
    // call.
    return ! (a == b); // a NaN on either side counts as different
}

void replaceNonFinite (float* samples, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0f;
}
} // namespace

// The order matters: the mean goes first so that the RMS measures the waveform without its offset,
// and the knee comes last because the gain can push peaks over it. Input must be finite, as one
// NaN would spread through the mean to all samples.
void conditionForgeFrame (float* frame) noexcept
{
    auto sum = 0.0;

    for (int i = 0; i < kForgeFrameSamples; ++i)
        sum += frame[i];

    const auto mean = (float) (sum * (1.0 / kForgeFrameSamples));
    auto squares = 0.0;

    for (int i = 0; i < kForgeFrameSamples; ++i)
    {
        frame[i] -= mean;
        squares += (double) frame[i] * (double) frame[i];
    }

    const auto rms = std::sqrt (squares / kForgeFrameSamples);

    // Near-silent frames are left at their level, which avoids a division by zero and keeps
    // residual noise from being raised.
    if (rms > 0.001)
    {
        // An RMS of 0.4 gives a gain of 0.5. An RMS of 0.01 would need 20, is held at 8 and ends
        // at 0.08; the cap applies below an RMS of 0.025.
        const auto gain = (float) std::fmin (kConditionTargetRms / rms, kConditionMaxGain);

        for (int i = 0; i < kForgeFrameSamples; ++i)
            frame[i] *= gain;
    }

    for (int i = 0; i < kForgeFrameSamples; ++i)
    {
        const auto magnitude = std::abs (frame[i]);

        // The curve meets the straight part at 0.98 with slope 1 and approaches 1.0. A magnitude
        // of 1.0 becomes 0.98 + 0.02 * tanh (1), about 0.995.
        if (magnitude > kKnee)
            frame[i] = std::copysign (kKnee + kKneeSpan * std::tanh ((magnitude - kKnee) / kKneeSpan), frame[i]);
    }
}

//==============================================================================
ForgeBuilder::ForgeBuilder (const ForgeParentMaterialEngine& engineToBuildFor)
    : engine (engineToBuildFor),
      renderBuffer (1, kForgeFrameSamples),
      fft (11),
      workFrame ((size_t) kForgeFrameSamples, 0.0f),
      spectrum ((size_t) (kForgeFrameSamples + 2), 0.0f)
{
    // Order 11 of the FFT matches the 2048 samples of a frame, and the spectrum holds 1025
    // interleaved complex bins. The engine is held by reference and must outlive the builder.
    if (donorKeepsGenerator (engine.getDonor()))
    {
        // Warms the graph's own table cache before the first job.
        createGenerator();
        renderBuffer.clear();
        generator->renderFrame (engine.getDonor().defaultPosition, renderBuffer);
    }
}

ForgeBuilder::~ForgeBuilder() = default;

// Replaces the graph and records the adapter defaults as its applied values, so the caller
// afterwards sends just the values that differ from them.
void ForgeBuilder::createGenerator()
{
    generator = OMBRIX::Generators::makeGeneratorForRecipe (engine.getDonor().displayName);
    ++generatorCreations;

    const auto& adapters = engine.getAdapters();

    for (size_t i = 0; i < adapters.size(); ++i)
        appliedValues[i] = adapters[i].defaultValue;
}

// Must run before any frame is rendered, because it also guarantees that a generator exists.
// Control slots 0 and 1 are not donor parameters, so adapter i reads slot i + 2.
void ForgeBuilder::applyDonorParameters (const RdnaControlValues& values)
{
    const auto& adapters = engine.getAdapters();
    const auto valueOf = [&values] (size_t adapter)
    { return values.values[adapter + 2]; };
    auto changed = false;

    for (size_t i = 0; i < adapters.size(); ++i)
        changed = changed || differs (valueOf (i), appliedValues[i]);

    // The graph is reused only if the donor keeps it and no value has changed. Otherwise a new one
    // starts from the defaults, and the loop below compares against those rather than the previous
    // values.
    if (! donorKeepsGenerator (engine.getDonor()) || generator == nullptr || changed)
        createGenerator();

    for (size_t i = 0; i < adapters.size(); ++i)
    {
        const auto v = valueOf (i);

        if (! differs (v, appliedValues[i]))
            continue;

        // Adapters without a key are addressed by their legacy id.
        if (adapters[i].key.isNotEmpty())
            generator->setParameter (adapters[i].key, v);
        else
            generator->setParameter (adapters[i].legacyId, v);

        appliedValues[i] = v;
    }
}

// Leaves its result in workFrame, overwriting what was there. A buffer shorter than a frame is
// padded with zeros, and non-finite samples are cleared before conditioning.
void ForgeBuilder::renderConditionedFrame (float morph)
{
    renderBuffer.clear();
    generator->renderFrame (morph, renderBuffer);

    const auto available = juce::jmin (kForgeFrameSamples, renderBuffer.getNumSamples());
    const auto* rendered = renderBuffer.getReadPointer (0);
    std::fill (workFrame.begin(), workFrame.end(), 0.0f);
    std::copy (rendered, rendered + available, workFrame.begin());
    replaceNonFinite (workFrame.data(), kForgeFrameSamples);
    conditionForgeFrame (workFrame.data());
}

void ForgeBuilder::renderMutatedTable (const RdnaControlValues& values)
{
    const auto tableSize = (size_t) (kForgeMaterialFrames * kForgeFrameSamples);
    frameTable.resize (tableSize);
    frameTableBackup.resize (tableSize);

    for (int i = 0; i < kForgeMaterialFrames; ++i)
    {
        // Positions run from 0 to 1 inclusive: frame 0 is at 0, frame 31 at 31 / 31.
        renderConditionedFrame ((float) i / (float) (kForgeMaterialFrames - 1));
        std::copy (workFrame.begin(), workFrame.end(), frameTable.begin() + i * kForgeFrameSamples);
    }

    // The mutation edits the table in place and may have changed part of it before reporting
    // failure, so the copy is taken beforehand.
    frameTableBackup = frameTable;

    // A mutation that fails leaves the conditioned, unmutated frames.
    if (! values.mutation.apply (frameTable.data(), kForgeMaterialFrames, kForgeFrameSamples, values.mutation))
        frameTable = frameTableBackup;

    for (int i = 0; i < kForgeMaterialFrames; ++i)
    {
        auto* frame = frameTable.data() + i * kForgeFrameSamples;
        // The mutation may have shifted the offset or level or produced non-finite samples, so the
        // frames are conditioned again.
        replaceNonFinite (frame, kForgeFrameSamples);
        conditionForgeFrame (frame);
    }
}

// Takes its input from workFrame. The spectrum is saved once because each inverse transform reuses
// the FFT's own buffers, and every level starts again from that copy.
void ForgeBuilder::buildForgeRangeFrame (ForgeRangeMaterial& material, int frame, float exponent) noexcept
{
    std::copy (workFrame.begin(), workFrame.end(), fft.getSamples());
    fft.forward();
    std::copy (fft.getBins(), fft.getBins() + kForgeFrameSamples + 2, spectrum.begin());

    // Cumulative harmonic energy, DC excluded.
    std::array<double, kFrameBins + 1> energy {};

    for (int k = 1; k <= kFrameBins; ++k)
    {
        const auto re = (double) spectrum[(size_t) (2 * k)];
        const auto im = (double) spectrum[(size_t) (2 * k + 1)];
        // Entry k holds the energy of harmonics 1 to k, so the energy a level keeps is a single
        // lookup at its limit.
        energy[(size_t) k] = energy[(size_t) k - 1] + re * re + im * im;
    }

    const auto total = energy[(size_t) kFrameBins];

    for (int level = 0; level < kForgeMaterialLevels; ++level)
    {
        // The highest harmonic halves per level: 1024 at level 0, 512 at level 1, 1 at level 10.
        const auto limit = kFrameBins >> level;
        auto* bins = fft.getBins();
        std::copy (spectrum.begin(), spectrum.end(), bins);
        bins[0] = 0.0f;
        bins[1] = 0.0f;

        for (int k = limit + 1; k <= kFrameBins; ++k)
        {
            bins[2 * k] = 0.0f;
            bins[2 * k + 1] = 0.0f;
        }

        fft.inverse();
        const auto* bandLimited = fft.getSamples();
        const auto n = forgeLevelLength (level);
        // Shorter tables take evenly spaced samples of the band-limited frame, which the removal
        // of the upper harmonics makes possible.
        const auto stride = kForgeFrameSamples / n;
        auto* table = material.levelTable (frame, level);

        for (int m = 0; m < n; ++m)
        {
            const auto v = bandLimited[m * stride];
            table[m + 1] = std::isfinite (v) ? v : 0.0f;
        }

        // Guard points for the cubic read: sample n − 1 before, samples 0, 1, 2 after.
        table[0] = table[n];
        table[n + 1] = table[1];
        table[n + 2] = table[2];
        table[n + 3] = table[3];

        auto gain = 1.0;
        const auto kept = energy[(size_t) limit];

        // If a level keeps a quarter of the energy, the gain is sqrt (4) = 2; an exponent of 0.5
        // makes it about 1.41 and 0 makes it 1. Levels with practically no energy stay at 1. The
        // gain is stored beside the table, not multiplied into it.
        if (kept > 1.0e-12 && total > 1.0e-12)
            gain = juce::jlimit (1.0, 8.0, std::sqrt (total / kept));

        material.gain (frame, level) = (float) std::pow (gain, (double) exponent);
    }
}

// Returns with the target untouched in a realtime section or when it is not a ForgeRangeMaterial.
void ForgeBuilder::build (const RdnaControlValues& values, Material& target)
{
    if (isRealtimeSection())
        return;

    auto* material = dynamic_cast<ForgeRangeMaterial*> (&target);

    if (material == nullptr)
        return;

    applyDonorParameters (values);
    // Control 1 is the level compensation; with fewer than two controls it applies in full.
    const auto exponent = juce::jlimit (0.0f, 1.0f, values.count >= 2 ? values.values[1] : 1.0f);

    if (values.mutation.apply != nullptr)
    {
        renderMutatedTable (values);

        for (int i = 0; i < kForgeMaterialFrames; ++i)
        {
            const auto* frame = frameTable.data() + i * kForgeFrameSamples;
            std::copy (frame, frame + kForgeFrameSamples, workFrame.begin());
            buildForgeRangeFrame (*material, i, exponent);
        }

        return;
    }

    for (int i = 0; i < kForgeMaterialFrames; ++i)
    {
        renderConditionedFrame ((float) i / (float) (kForgeMaterialFrames - 1));
        buildForgeRangeFrame (*material, i, exponent);
    }
}

// Writes frameCount cycles of frameLength samples back to back, so output needs room for their
// product. On false nothing has been written.
bool ForgeBuilder::renderPreview (const RdnaControlValues& values, const float* positions, int frameCount, int frameLength, float* output)
{
    if (isRealtimeSection() || positions == nullptr || output == nullptr || frameCount <= 0 || frameLength <= 0)
        return false;

    applyDonorParameters (values);
    const auto mutated = values.mutation.apply != nullptr;

    if (mutated)
        renderMutatedTable (values);

    for (int q = 0; q < frameCount; ++q)
    {
        const auto position = juce::jlimit (0.0f, 1.0f, positions[q]);

        if (mutated)
        {
            const auto x = position * (float) (kForgeMaterialFrames - 1);
            // Position 0.5 gives x = 15.5 and blends frames 15 and 16 equally. Position 1 gives x
            // = 31; the limit of 30 keeps the second frame inside the table, with t = 1 selecting
            // frame 31.
            const auto c = juce::jmin ((int) std::floor (x), kForgeMaterialFrames - 2);
            const auto t = x - (float) c;
            const auto* a = frameTable.data() + c * kForgeFrameSamples;
            const auto* b = a + kForgeFrameSamples;

            for (size_t k = 0; k < (size_t) kForgeFrameSamples; ++k)
                workFrame[k] = a[k] + (b[k] - a[k]) * t;
        }
        else
        {
            renderConditionedFrame (position);
        }

        auto sum = 0.0f;

        for (const auto v : workFrame)
            sum += v;

        // The knee and the blend can leave a small offset even though the frames were centred, so
        // it is measured again here.
        const auto mean = sum / (float) kForgeFrameSamples;
        auto* out = output + (size_t) q * (size_t) frameLength;

        for (int i = 0; i < frameLength; ++i)
        {
            const auto x = (double) i * kForgeFrameSamples / frameLength;
            const auto whole = std::floor (x);
            // The mask wraps the read around the cycle, which works because the frame length is a
            // power of two: after sample 2047 the interpolation partner is sample 0.
            const auto a = ((int) whole) & (kForgeFrameSamples - 1);
            const auto b = (a + 1) & (kForgeFrameSamples - 1);
            const auto u = (float) (x - whole);
            out[i] = (1.0f - u) * workFrame[(size_t) a] + u * workFrame[(size_t) b] - mean;
        }
    }

    return true;
}
} // namespace obdna::forge
