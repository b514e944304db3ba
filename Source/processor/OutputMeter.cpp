#include "processor/OutputMeter.h"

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
    bool clipped = false;

    for (int i = 0; i < n; ++i)
    {
        const auto l = std::abs (left[i]);
        const auto r = std::abs (right[i]);
        clipped = clipped || l > 1.0f || r > 1.0f;
        state.meanSquareLeft = a * state.meanSquareLeft + g * l * l;
        state.meanSquareRight = a * state.meanSquareRight + g * r * r;
        followPeak (l, state.peakLeft, state.holdLeft, dt);
        followPeak (r, state.peakRight, state.holdRight, dt);
    }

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
