/*
 * Turns telemetry frames into the values the animation and the shaders work from, and sets up or
 * resets that state. applyTelemetry does the main work: it blends the two oscillators into intake
 * values, updates the envelopes and echoes, drops blobs into the energy field and finally derives
 * the drives. It sets only channel targets; advance later moves the channel values towards them.
 * The field buffers and their dimensions belong together and are changed in setQualityTier.
 */
#include "ui/performance/genome/GenomeSceneState.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace OMBRIX::UI::Genome
{
namespace
{
float clamped (float value) noexcept
{
    return juce::jlimit (0.0f, 1.0f, value);
}

// A gentle wave between 0.34 and 0.50, so resting channels differ slightly. Callers pass the index
// plus one: index 0 gives sin(0.731) * 0.08 + 0.42, about 0.473.
float restingChannel (int channel) noexcept
{
    return std::sin (0.731f * (float) channel) * 0.08f + 0.42f;
}

// The average is limited, not the inputs: 1.6 and 0.2 give 0.9.
float mean (float a, float b) noexcept
{
    return clamped ((a + b) * 0.5f);
}
} // namespace

GenomeSceneState::GenomeSceneState()
{
    // Staggered phases keep the channels' motion blobs from swaying in step.
    for (int k = 0; k < kChannels; ++k)
        channelPhase[(size_t) k] = 0.731f * (float) (k + 1);
    resetChannelsToRest();
    ripples.reserve (kMaxRipples);
    setQualityTier (qualityTier);
}

void GenomeSceneState::resetChannelsToRest() noexcept
{
    for (int k = 0; k < kChannels; ++k)
    {
        // Value and target are set equal so that no glide starts from here.
        channelValue[(size_t) k] = channelTarget[(size_t) k] = restingChannel (k + 1);
        channelVelocity[(size_t) k] = 0.0f;
    }
}

void GenomeSceneState::clearField() noexcept
{
    std::fill (energyField.begin(), energyField.end(), 0.0f);
    std::fill (energyFieldNext.begin(), energyFieldNext.end(), 0.0f);
}

void GenomeSceneState::setQualityTier (int tier)
{
    // Out-of-range tiers are pulled in, so 7 acts as 3.
    qualityTier = juce::jlimit (0, 3, tier);
    gridWidth = qualityTier >= 2 ? 128 : 80;
    gridHeight = qualityTier >= 2 ? 72 : 45;
    // Both buffers must match the grid, since decayAndDiffuse indexes them alike and then swaps
    // them. Setting the same tier again also wipes the heat.
    energyField.assign ((size_t) (gridWidth * gridHeight), 0.0f);
    energyFieldNext.assign ((size_t) (gridWidth * gridHeight), 0.0f);
    refreshDisplayCounts();
}

void GenomeSceneState::refreshDisplayCounts() noexcept
{
    static constexpr int particles[] { 44, 74, 104, 142 };
    static constexpr int nodes[] { 14, 24, 34, 44 };
    const auto t = (size_t) juce::jlimit (0, 3, qualityTier);
    statParticles = particles[t];
    statNodes = nodes[t];
}

float GenomeSceneState::nextRandom() noexcept
{
    // Unsigned overflow wraps by definition and is part of the generator. The same state always
    // yields the same sequence.
    rngState = rngState * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result can reach 0
    // but stays below 1.
    return (float) (rngState >> 8) * (1.0f / 16777216.0f);
}

void GenomeSceneState::reseed()
{
    clearField();
    ripples.clear();
    // The generator restarts from seed, so the caller must have stored the new seed before this
    // call.
    rngState = seed;
    time = 0.0;
    rippleClock = 0.0f;
    level = transient = voiceA = voiceB = voiceC = voiceCMotion = reservedLevel = mutateMotion = 0.0f;
    unisonVoices = unisonSpread = width = depth = mid = side = fractureLevel = capturePulse = pitchBend = modWheel = 0.0f;
    brightness = 0.5f;
    levelEcho = activity = stereoActivity = fractureActivity = pitchEcho = modWheelEcho = 0.0f;
    brightnessEcho = 0.5f;
    lastCaptureCounter = 0;
    exposure = 0.92f;
    bloomStrength = 0.45f;
    resetChannelsToRest();
}

void GenomeSceneState::prime (const PerformanceVisualTelemetryFrame& frame)
{
    ripples.clear();
    clearField();
    rippleClock = 0.0f;
    // Adopting the counter first keeps a capture that happened earlier from counting as new: with
    // 7 in the frame, applyTelemetry compares 7 with 7 and spawns no ripple.
    lastCaptureCounter = frame.fractureValid ? frame.fractureCaptureCounter : 0;
    for (size_t i = 0; i < (size_t) kChannels; ++i)
    {
        // The channels start on the macros. Setting only the targets would make them sweep in from
        // their old values and leave motion blobs on the way.
        channelValue[i] = channelTarget[i] = clamped (frame.macros[i]);
        channelVelocity[i] = 0.0f;
    }
    applyTelemetry (frame);
}

// The steps build on each other: the intake feeds the envelopes and echoes, the blobs need
// activity and fractureActivity, and the drives need glow.
void GenomeSceneState::applyTelemetry (const PerformanceVisualTelemetryFrame& t)
{
    const auto& o1 = t.oscillator[0];
    const auto& o2 = t.oscillator[1];

    // An RMS of 0.4 with envelopes of 0.6 and 0.2 gives 0.22 + 0.18 = 0.40.
    level = clamped (t.outputRms * 0.55f + mean (o1.envelope, o2.envelope) * 0.45f);
    transient = clamped (t.outputPeak * 0.42f + clamped (juce::jmax (o1.onset, o2.onset)) * 0.38f
                         + clamped (juce::jmax (o1.cutoffMotion, o2.cutoffMotion)) * 0.2f);
    brightness = mean (o1.cutoffNorm, o2.cutoffNorm);
    voiceA = mean (o1.voiceValueA, o2.voiceValueA);
    voiceB = clamped ((o1.voiceValueB + o2.voiceValueB + o1.voiceValueBMotion + o2.voiceValueBMotion) * 0.25f);
    voiceC = mean (o1.voiceValueC, o2.voiceValueC);
    voiceCMotion = mean (o1.voiceValueCMotion, o2.voiceValueCMotion);
    reservedLevel = mean (o1.reserved0, o2.reserved0);
    mutateMotion = mean (o1.mutateMotion, o2.mutateMotion);
    unisonVoices = mean (o1.unisonVoicesNorm, o2.unisonVoicesNorm);
    unisonSpread = clamped ((o1.unisonSpread + o2.unisonSpread + o1.reserved2 + o2.reserved2) * 0.25f);

    if (t.parallaxValid)
    {
        width = t.parallax[0];
        depth = t.parallax[1];
        mid = t.parallax[5];
        side = t.parallax[6];
    }
    else
    {
        // Without parallax data the stereo picture is stood in for by unisonSpread and level,
        // which must therefore be computed above.
        width = unisonSpread;
        depth = 0.0f;
        mid = level;
        side = unisonSpread;
    }

    fractureLevel = t.fractureValid && t.fractureRepeating ? t.fractureSlice : 0.0f;
    // Maps a wheel of 0..1 to -1..1: 0.5 is centred at 0 and 0.75 gives 0.5.
    pitchBend = juce::jlimit (-1.0f, 1.0f, t.pitchWheel * 2.0f - 1.0f);
    modWheel = clamped (t.modWheel);

    // Cleared on each call, so a capture's pulse lasts for a single telemetry frame.
    capturePulse = 0.0f;
    // Testing for a difference, not an increase, also copes with a counter that wraps or restarts.
    // Several captures between two frames produce one ripple.
    if (t.fractureValid && t.fractureCaptureCounter != lastCaptureCounter)
    {
        lastCaptureCounter = t.fractureCaptureCounter;
        capturePulse = clamped (t.fractureSlice * 0.65f + 0.35f);
        spawnRipple (t.fractureStepProgress, t.fractureSlice + 1.4f + 0.45f * t.fractureSpread, 0.45f * t.fractureSpread + 0.55f);
    }

    // Only a rising level counts: a step of 0.1 gives 0.6, and about 0.17 already gives the full
    // 1. previousLevel may be overwritten only after this.
    const auto rise = clamped (juce::jmax (level - previousLevel, 0.0f) * 6.0f);
    // Jumps up at once and then loses 15% per telemetry frame; glow below behaves alike but loses
    // only 5%.
    attack = juce::jmax (rise, attack * 0.85f);
    previousLevel = level;
    glow = juce::jmax (clamped (level * 0.5f + attack * 0.6f), glow * 0.95f);

    levelEcho = level;
    brightnessEcho = brightness;
    // The weights add up to 1, as do those of stereoActivity and fractureActivity, so inputs
    // within 0..1 stay in range before the clamp.
    activity = clamped (voiceCMotion * 0.24f + voiceB * 0.3f + voiceC * 0.12f + mutateMotion * 0.24f + reservedLevel * 0.1f);
    pitchEcho = pitchBend;
    modWheelEcho = modWheel;
    stereoActivity = clamped (unisonSpread * 0.35f + width * 0.38f + depth * 0.27f);
    fractureActivity = clamped (fractureLevel * 0.24f + activity * 0.46f + capturePulse * 0.3f);

    for (size_t i = 0; i < (size_t) kChannels; ++i)
        channelTarget[i] = clamped (t.macros[i]);

    depositTelemetrySplats (t);
    deriveDrives (t);
    exposure = juce::jlimit (0.35f, 2.2f, exposureBase);
    bloomStrength = juce::jlimit (0.0f, 2.0f, bloomBase);
}

void GenomeSceneState::deriveDrives (const PerformanceVisualTelemetryFrame& t) noexcept
{
    const auto& m = t.macros;
    morph = clamped (juce::jmax (voiceC * 0.7f, m[1]));
    energy = clamped (juce::jmax (level * 1.05f, m[2]) + m[7] * 0.2f + m[0] * 0.1f);
    texture = clamped (m[3]);
    space = clamped (juce::jmax (juce::jmax (unisonSpread, width) * 0.7f + depth * 0.3f, m[4]));
    pulse = clamped (juce::jmax (fractureLevel * 0.7f + modWheel * 0.3f, m[5]) + glow * 0.4f);
    chaos = clamped (juce::jmax (reservedLevel * 0.55f + voiceC * 0.2f, m[6]));
    exposureBase = juce::jlimit (0.6f, 1.35f, level * 0.28f + 0.82f + modWheel * 0.14f + exposureOffset);
    const auto parallaxBloom = t.parallaxValid ? 0.2f * t.parallax[2] : 0.0f;
    bloomBase = juce::jlimit (0.08f, 0.56f, transient * 0.16f + 0.26f + modWheel * 0.08f + 0.65f * parallaxBloom + bloomOffset * 0.65f);
    shimmer = clamped (voiceCMotion * 0.4f + voiceB * 0.4f + mutateMotion * 0.3f + m[0] * 0.12f);
    glintEnergy = clamped (transient * 0.6f + capturePulse * 0.4f + m[0] * 0.1f);
    pulseEnergy = clamped (fractureLevel * 0.5f + capturePulse);
}

void GenomeSceneState::depositTelemetrySplats (const PerformanceVisualTelemetryFrame& t) noexcept
{
    // The constant 0.035 leaves a faint blob even when the frame is silent.
    splat (pitchBend * 0.22f + 0.5f, (brightness - 0.5f) * 0.3f + 0.5f, level * 0.18f + 0.035f + transient * 0.08f + modWheel * 0.1f,
           width * 0.03f + 0.055f + depth * 0.02f);
    splat ((brightness - 0.5f) * 0.36f + 0.5f, 0.5f, voiceA * 0.24f + transient * 0.025f, voiceA * 0.022f + 0.032f);
    splat (reservedLevel * 0.64f + 0.18f, voiceC * 0.4f + 0.3f, activity * 0.28f + voiceB * 0.08f, fractureActivity * 0.03f + 0.04f);
    // The balance of side and mid shifts the blob sideways: 0.8 against 0.3 puts it at x = 0.61.
    splat ((side - mid) * 0.22f + 0.5f, depth * 0.16f + 0.64f, width * 0.42f + depth * 0.35f, unisonVoices * 0.07f + 0.075f);
    if (fractureLevel > 0.001f)
        splat (t.fractureStepProgress, 0.74f - t.fractureSpread * 0.22f, capturePulse * 0.8f + fractureLevel * 0.95f,
               t.fractureSpread * 0.05f + 0.05f);
}
} // namespace OMBRIX::UI::Genome
