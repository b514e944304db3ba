// Spectral Modal: mode set and 64-frame table rebuilt under the instance's lock, then
// linear interpolation between the two nearest frames.
#include "engine/generators/SpectralModalGenerator.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/generators/LeafParameters.h"
#include "engine/dsp/SpectralHelpers.h"
#include "platform/NumericHelpers.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
// Ids start at 1, so a value's index is its id minus 1. The order also matters to the structured
// binding in rebuildTable and to the plain indices in mutate.
constexpr std::array<LeafParameterSpec, 6> parameterTable { {
    { 1, "Material", 0.0f, 4.0f, 0.0f },
    { 2, "Stiffness", 0.0f, 1.0f, 0.0f },
    { 3, "Damping", 0.0f, 1.0f, 0.5f },
    { 4, "Strike", 0.0f, 1.0f, 0.5f },
    { 5, "Geometry", 0.0f, 1.0f, 0.6f },
    { 6, "Bloom", 0.0f, 1.0f, 0.2f },
} };

constexpr int frameSize = kGeneratorFrameSize;

struct Mode
{
    float ratio;
    float amplitude;
    float startPhase; ///< radians
};

/** Whole numbers outside this range cannot come from the listed parameter ranges. */
int safeTruncate (float x) noexcept
{
    // Converting NaN or an out-of-range float to int is undefined, so the value is checked and
    // limited first.
    return std::isfinite (x) ? (int) juce::jlimit (-1.0e9f, 1.0e9f, x) : 0;
}

std::vector<Mode> makeModes (float material, float stiffness, float strike, float geometry)
{
    // Seeding from the material makes the modes repeatable. Materials 1.25 and 1.5 share type 1
    // but seed with 1250 and 1500, so they differ in their start phases.
    juce::Random random;
    random.setSeed ((juce::int64) safeTruncate (material * 1000.0f));

    // Geometry sets the number of modes: 0 gives 4, 0.6 gives 40 and 1 gives 64. Raising it
    // appends modes and leaves the earlier ones as they were, since the draws come in mode order.
    const auto count = juce::jlimit (0, 4096, roundHalfEven (geometry * 60.0f + 4.0f));
    // The remainder folds material 4 back to type 0, the harmonic series.
    const auto type = safeTruncate (material) % 4;
    const auto s = 0.1f * stiffness;

    std::vector<Mode> modes;
    modes.reserve ((size_t) count);

    for (int i = 1; i <= count; ++i)
    {
        const auto fi = (float) i;
        float base;

        // Type 1 gives the odd harmonics 1, 3, 5; type 2 stretches each harmonic by a random
        // factor from 1 to 1.5; type 3 crowds the modes, adding only 0.1 per mode to a random
        // start between 1 and 1.5.
        switch (type)
        {
            case 1: base = 2.0f * fi - 1.0f; break;
            case 2: base = (0.5f * random.nextFloat() + 1.0f) * fi; break;
            case 3: base = 0.5f * random.nextFloat() + 1.0f + 0.1f * (fi - 1.0f); break;
            default: base = fi; break; // negative materials fall back to the harmonic type
        }

        // Stiffness sharpens high modes more than low ones: at stiffness 1, base 4 becomes 4 *
        // sqrt(2.6), about 6.45. At 0 the ratio stays equal to the base.
        const auto ratio = base * std::sqrt (1.0f + s * base * base);
        auto amplitude = 1.0f / std::sqrt (fi);

        // Strike 0.5 is neutral. Below it, modes above ratio 4 are weakened, by half at 0.25;
        // above it, modes beyond ratio 8 are raised, up to 2.5 times at 1.
        if (strike < 0.5f && ratio > 4.0f)
            amplitude *= 2.0f * strike;
        else if (strike >= 0.5f && ratio > 8.0f)
            amplitude *= 1.0f + 3.0f * (strike - 0.5f);

        modes.push_back ({ ratio, amplitude, kTwoPi * random.nextFloat() });
    }

    return modes;
}
} // namespace

SpectralModalGenerator::SpectralModalGenerator()
    : values (leafDefaults (parameterTable))
{
    // The table is built here so that the first render finds it ready.
    std::lock_guard<std::mutex> lock (tableLock);
    rebuildTable();
}

// Expects tableLock to be held by the caller.
void SpectralModalGenerator::rebuildTable()
{
    const auto& [material, stiffness, damping, strike, geometry, bloom] = values;
    const auto modes = makeModes (material, stiffness, strike, geometry);
    // Damping 0 keeps 0.999 of the level per frame before the ratio's share, and damping 1 about
    // 0.85.
    const auto decayBase = 0.999f - 0.14899999f * damping;

    frameTable.assign ((size_t) (kTableFrames * frameSize), 0.0f);
    Wavetable::ComplexSpectrum spectrum;

    for (int k = 0; k < kTableFrames; ++k)
    {
        // The transform overwrites the spectrum in place, so it must be cleared for each frame.
        spectrum.assign ((size_t) frameSize, {});

        float bloomFactor = 1.0f;
        // Up to 0.15 of the table the level rises from 0.5 to 1; after that it starts at 1 + bloom
        // and falls back towards 1. At 0.01 or less there is no envelope, not even the rise.
        if (bloom > 0.01f)
        {
            const auto u = (float) k / 63.0f;
            bloomFactor = u < 0.15f ? 0.5f + 0.5f * u / 0.15f : 1.0f + bloom * std::exp (-5.0f * (u - 0.15f));
        }

        for (const auto& mode : modes)
        {
            // Ratio 1 falls on bin 8, eight cycles per frame. Modes at ratio 128 and above are
            // left out, and the negated test drops NaN too.
            const auto binValue = mode.ratio * 8.0f;
            if (! (binValue >= 1.0f && binValue < 1024.0f))
                continue;

            const auto bin = (int) binValue;
            // High ratios die away faster: at damping 0.5 the base is about 0.9245, and ratio 10
            // squares it to about 0.855 per frame.
            const auto amplitude = std::pow (std::pow (decayBase, 0.1f * mode.ratio + 1.0f), (float) k) * mode.amplitude * bloomFactor;
            const auto theta = 0.1f * (float) k * mode.ratio + mode.startPhase;
            // Modes truncated to the same bin add as complex numbers, so they may reinforce or
            // cancel each other. No mirrored bins are filled, as only the real part of the result
            // is used.
            spectrum[(size_t) bin] += std::complex<float> (amplitude * std::cos (theta), amplitude * std::sin (theta));
        }

        Wavetable::fftRadix2InPlace (spectrum, true);

        auto* frame = frameTable.data() + (size_t) k * frameSize;
        for (int i = 0; i < frameSize; ++i)
            frame[i] = spectrum[(size_t) i].real();

        // Fades eight samples at each end, bringing the outermost ones to 0, before the filter
        // below runs.
        for (int j = 0; j < 8; ++j)
        {
            const auto gain = (float) j / 8.0f;
            frame[j] *= gain;
            frame[frameSize - 1 - j] *= gain;
        }

        // A DC blocker: it passes changes and lets a constant level die away. Its state restarts
        // for each frame, so no frame depends on its neighbour.
        float previousIn = 0.0f, previousOut = 0.0f;
        for (int i = 0; i < frameSize; ++i)
        {
            const auto x = frame[i];
            const auto y = x - previousIn + 0.995f * previousOut;
            frame[i] = y;
            previousIn = x;
            previousOut = y;
        }

        zeroNonFinite (frame, frameSize);
    }

    // One gain for the whole table preserves the decay from frame to frame; scaling each frame
    // alone would flatten it. A nearly silent table is left alone, which also avoids dividing by
    // zero.
    float peak = 0.0f;
    for (const auto sample : frameTable)
        peak = std::max (peak, std::abs (sample));

    if (peak > 0.00001f)
    {
        const auto gain = 0.95f / peak;
        for (auto& sample : frameTable)
            sample *= gain;
    }

    stale = false;
}

void SpectralModalGenerator::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;
    std::lock_guard<std::mutex> lock (tableLock);

    if (stale)
        rebuildTable();

    // The copy below writes a full frame, so a buffer of another length is resized to one channel
    // of frameSize samples. The caller may get back a different size than it passed.
    if (buffer.getNumSamples() != frameSize || buffer.getNumChannels() < 1)
        buffer.setSize (1, frameSize);

    // Positions outside 0..1 would read past the table's ends.
    const auto m = Math::clampUnitSaturating (morphPosition);
    // Morph 0.5 gives 31.5, half of frame 31 and half of frame 32. At 1, both indices are 63.
    const auto x = 63.0f * m;
    const auto i = (int) x;
    const auto f = x - (float) i;
    const auto j = std::min (i + 1, kTableFrames - 1);
    const auto* frameI = frameTable.data() + (size_t) i * frameSize;
    const auto* frameJ = frameTable.data() + (size_t) j * frameSize;
    auto* out = buffer.getWritePointer (0);

    for (int s = 0; s < frameSize; ++s)
        out[s] = (1.0f - f) * frameI[s] + f * frameJ[s];
}

juce::String SpectralModalGenerator::getName() const
{
    return "Spectral Modal";
}

void SpectralModalGenerator::mutate (float amount)
{
    juce::Random random;
    std::lock_guard<std::mutex> lock (tableLock);

    const auto r1 = random.nextFloat();
    const auto r2 = random.nextFloat();
    const auto r3 = random.nextFloat();
    const auto r4 = random.nextFloat();
    const auto r5 = random.nextFloat();

    // At amount 1, stiffness and damping move by up to 0.15, strike by 0.2 and geometry by 0.1
    // either way. Bloom is not mutated.
    values[1] = Math::clampUnitSaturating (values[1] + (r1 - 0.5f) * 0.3f * amount);
    values[2] = Math::clampUnitSaturating (values[2] + (r2 - 0.5f) * 0.3f * amount);
    values[3] = Math::clampUnitSaturating (values[3] + (r3 - 0.5f) * 0.4f * amount);
    values[4] = Math::clampUnitSaturating (values[4] + (r4 - 0.5f) * 0.2f * amount);

    // Amount acts as the probability of a change. The material only moves upwards, and past 4 the
    // remainder in makeModes starts the types over: 5 acts as type 1.
    if (amount > r5)
        values[0] += 0.5f * random.nextFloat();

    stale = true;
}

std::vector<ParamInfo> SpectralModalGenerator::getParameters() const
{
    return describeLeafParameters (parameterTable);
}

void SpectralModalGenerator::setParameter (int id, float value)
{
    if (id < materialId || id > bloomId)
        return;

    std::lock_guard<std::mutex> lock (tableLock);
    auto& stored = values[(size_t) (id - materialId)];

    // Tiny changes are ignored to avoid rebuilding all 64 frames. A NaN fails the comparison and
    // leaves the stored value in place.
    if (std::abs (value - stored) > 0.0001f)
    {
        stored = value;
        stale = true;
    }
}

float SpectralModalGenerator::getParameter (int id) const
{
    if (id < materialId || id > bloomId)
        return 0.0f;

    // Waits if a render is rebuilding the table, since that holds the same lock.
    std::lock_guard<std::mutex> lock (tableLock);
    return values[(size_t) (id - materialId)];
}

std::vector<ParameterSnapshot> SpectralModalGenerator::getParameterSnapshots() const
{
    std::lock_guard<std::mutex> lock (tableLock);
    return leafSnapshots (parameterTable, values);
}
} // namespace OMBRIX::Generators
