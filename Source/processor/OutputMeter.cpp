#include "processor/OutputMeter.h"

#include <array>
#include <cmath>

namespace OMBRIX
{
namespace
{
constexpr float kRmsTimeConstantSeconds = 0.3f;
constexpr float kPeakHoldSeconds = 2.0f;
constexpr float kSilenceDb = -100.0f;

void followPeak (float x, float& peak, float& hold, float dt) noexcept
{
    if (x >= peak)
    {
        peak = x;
        hold = 0.0f;
        return;
    }

    hold += dt;

    if (hold > kPeakHoldSeconds)
        peak = juce::jmax (peak - dt, x);
}

// One channel's peak over a block whose largest magnitude is blockPeak.
void followPeakOverBlock (const float* x, int n, float blockPeak, float& peak, float& hold, float dt) noexcept
{
    // Below the held peak, with the hold lasting past the block, each sample only adds to the hold.
    const auto heldThrough = hold + (float) n * dt;

    if (blockPeak < peak && heldThrough <= kPeakHoldSeconds)
    {
        hold = heldThrough;
        return;
    }

    for (int i = 0; i < n; ++i)
        followPeak (std::abs (x[i]), peak, hold, dt);
}

// The mean square y = a y + g x^2 after a block, taken eight samples a step as
// y = a^8 y + sum of g a^(7 - j) x_j^2, so the recursion waits on one
// multiply and add per eight samples instead of per sample.
float meanSquareAfter (const float* x, int n, float y, float a, float g) noexcept
{
    constexpr int kStep = 8;
    std::array<float, kStep> weights;
    weights[kStep - 1] = g;

    for (int j = kStep - 2; j >= 0; --j)
        weights[(size_t) j] = weights[(size_t) j + 1] * a;

    const auto a2 = a * a, a4 = a2 * a2, a8 = a4 * a4;
    int i = 0;

    for (; i + kStep <= n; i += kStep)
    {
        std::array<float, kStep> terms;

        for (int j = 0; j < kStep; ++j)
            terms[(size_t) j] = weights[(size_t) j] * x[i + j] * x[i + j];

        const auto sum = ((terms[0] + terms[1]) + (terms[2] + terms[3])) + ((terms[4] + terms[5]) + (terms[6] + terms[7]));
        y = a8 * y + sum;
    }

    for (; i < n; ++i)
        y = a * y + g * x[i] * x[i];

    return y;
}

// The largest magnitude in the block.
float blockPeakOf (const float* x, int n) noexcept
{
    const auto range = juce::FloatVectorOperations::findMinAndMax (x, n);
    return juce::jmax (-range.getStart(), range.getEnd());
}

bool isAtRest (const OutputMeterState& state) noexcept
{
    return state.meanSquareLeft == 0.0f && state.meanSquareRight == 0.0f && state.peakLeft == 0.0f
           && state.peakRight == 0.0f && state.holdLeft == 0.0f && state.holdRight == 0.0f;
}

void publishRest (EngineSettings& published) noexcept
{
    published.rmsLevelLeftDb.store (kSilenceDb, std::memory_order_relaxed);
    published.rmsLevelRightDb.store (kSilenceDb, std::memory_order_relaxed);
    published.peakLevelLeftDb.store (kSilenceDb, std::memory_order_relaxed);
    published.peakLevelRightDb.store (kSilenceDb, std::memory_order_relaxed);
}
} // namespace

float meterDecibels (float magnitude) noexcept
{
    return magnitude > 0.0f ? juce::jmax (20.0f * std::log10 (magnitude), kSilenceDb) : kSilenceDb;
}

void updateOutputMeter (OutputMeterState& state, EngineSettings& published, const juce::AudioBuffer<float>& buffer,
                        double sampleRate, bool bufferIsSilent) noexcept
{
    const auto n = buffer.getNumSamples();

    if (n <= 0 || sampleRate <= 0.0 || buffer.getNumChannels() <= 0)
        return;

    const auto* left = buffer.getReadPointer (0);
    const auto* right = buffer.getNumChannels() > 1 ? buffer.getReadPointer (1) : left;

    // Silence into a meter at rest leaves it at rest: the loop below would
    // change nothing, so an idle instance skips it.
    if (bufferIsSilent && isAtRest (state))
    {
        publishRest (published);
        return;
    }

    const auto dt = 1.0f / (float) sampleRate;
    const auto a = std::exp (-dt / kRmsTimeConstantSeconds);
    const auto g = 1.0f - a;
    const auto blockPeakLeft = blockPeakOf (left, n);
    const auto blockPeakRight = right == left ? blockPeakLeft : blockPeakOf (right, n);
    const auto clipped = blockPeakLeft > 1.0f || blockPeakRight > 1.0f;

    state.meanSquareLeft = meanSquareAfter (left, n, state.meanSquareLeft, a, g);
    state.meanSquareRight = meanSquareAfter (right, n, state.meanSquareRight, a, g);
    followPeakOverBlock (left, n, blockPeakLeft, state.peakLeft, state.holdLeft, dt);
    followPeakOverBlock (right, n, blockPeakRight, state.peakRight, state.holdRight, dt);

    published.rmsLevelLeftDb.store (meterDecibels (std::sqrt (juce::jmax (state.meanSquareLeft, 0.0f))), std::memory_order_relaxed);
    published.rmsLevelRightDb.store (meterDecibels (std::sqrt (juce::jmax (state.meanSquareRight, 0.0f))), std::memory_order_relaxed);
    published.peakLevelLeftDb.store (meterDecibels (state.peakLeft), std::memory_order_relaxed);
    published.peakLevelRightDb.store (meterDecibels (state.peakRight), std::memory_order_relaxed);

    if (clipped)
        published.clipped.store (true, std::memory_order_relaxed);
}

void resetOutputMeter (OutputMeterState& state, EngineSettings& published) noexcept
{
    state = {};
    publishRest (published);
    published.clipped.store (false, std::memory_order_relaxed);
}
} // namespace OMBRIX
