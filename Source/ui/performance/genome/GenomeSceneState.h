/*
    GenomeSceneState: the genome renderer's CPU-side animation state. It
    takes the performance telemetry frames (intake, onset envelopes, echoes
    and the drives the shaders read), smooths the eight macro channels,
    moves the ripples and keeps the energy field, a soft heat map on which
    every musical event leaves a blob that spreads and fades. It lives on
    the render thread (prime excepted, which the renderer carries over),
    works on fixed-size data and allocates only when the field's size
    changes.
*/
#pragma once

#include "ui/performance/genome/PerformanceTelemetry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace OMBRIX::UI::Genome
{
/** A coloured run along the visible window, handed from the page to the renderer. */
struct GenomeRegionRun
{
    float start = 0.0f, end = 0.0f; ///< positions along the visible window, 0..1
    float weight = 0.0f;
    float reserved = 0.0f;
    float red = 0.08f, green = 0.78f, blue = 0.9f;
    float intensity = 1.0f;
};

/** A pulse travelling across the energy field. */
struct GenomeRipple
{
    float position = 0.0f;  ///< 0..1, wraps at 1
    float amplitude = 0.0f; ///< 0..0.8
    float speed = 0.0f;     ///< field widths per second, 0..0.65
    float age = 0.0f;       ///< seconds since the spawn
    float lifetime = 0.0f;  ///< seconds, 1.1..1.5
};

class GenomeSceneState
{
public:
    static constexpr int kChannels = 8;
    static constexpr size_t kMaxRipples = 24;
    static constexpr std::uint32_t kDefaultSeed = 99383825u;

    GenomeSceneState();

    //==============================================================================
    /** Sizes the energy field for a quality tier 0..3 (128 x 72 from tier 2, else 80 x 45), zeroed. */
    void setQualityTier (int tier);
    /** The statistics overlay's particle and node counts of the tier. */
    void refreshDisplayCounts() noexcept;
    /** Restarts the animation after the renderer stepped the seed. */
    void reseed();
    /** Starts the animation from a telemetry frame. */
    void prime (const PerformanceVisualTelemetryFrame& frame);
    /** Takes one telemetry frame. */
    void applyTelemetry (const PerformanceVisualTelemetryFrame& frame);
    /** The drives, from the intake and the frame's raw macros. */
    void deriveDrives (const PerformanceVisualTelemetryFrame& frame) noexcept;

    //==============================================================================
    /** One frame of animation; dt in seconds, limited to 0..0.05. */
    void advance (double dt);
    void smoothChannels (float dt) noexcept;
    void decayAndDiffuse (float dt) noexcept;
    /** Adds a blob to the field at (x, y) in 0..1; radius in field widths. */
    void splat (float x, float y, float amount, float radius) noexcept;
    void spawnRipple (float position, float amplitude, float speed);
    /** True when nothing but the ambient drift and the periodic ripples moves: the channels rest, no
        activity or onset is fading out, so a renderer may lower its frame rate. */
    bool isSettled() const noexcept;

    /** The next number of the scene's generator, 0..1. */
    float nextRandom() noexcept;

    //==============================================================================
    int gridWidth = 80, gridHeight = 45;
    std::vector<float> energyField, energyFieldNext; ///< row-major, gridWidth x gridHeight

    std::array<float, kChannels> channelValue {}, channelTarget {}, channelVelocity {}, channelPhase {};
    std::vector<GenomeRipple> ripples; ///< at most kMaxRipples, oldest first

    int qualityTier = 1;
    double statFps = 0.0, statFrameMs = 0.0, statUpdateMs = 0.0, statRenderMs = 0.0;
    int statParticles = 0, statNodes = 0;

    double time = 0.0;
    float rippleClock = 0.0f;

    // intake
    float level = 0.0f, transient = 0.0f, brightness = 0.5f, voiceA = 0.0f, voiceB = 0.0f, voiceC = 0.0f, voiceCMotion = 0.0f;
    float reservedLevel = 0.0f, mutateMotion = 0.0f, unisonVoices = 0.0f, unisonSpread = 0.0f, width = 0.0f, depth = 0.0f;
    float mid = 0.0f, side = 0.0f, fractureLevel = 0.0f, capturePulse = 0.0f, pitchBend = 0.0f, modWheel = 0.0f;
    // drives
    float morph = 0.0f, energy = 0.0f, texture = 0.0f, space = 0.0f, pulse = 0.0f, chaos = 0.0f;
    float exposureBase = 0.92f, bloomBase = 0.45f, shimmer = 0.0f, glintEnergy = 0.0f, pulseEnergy = 0.0f;
    // echoes
    float levelEcho = 0.0f, brightnessEcho = 0.5f, activity = 0.0f, stereoActivity = 0.0f, fractureActivity = 0.0f;
    float pitchEcho = 0.0f, modWheelEcho = 0.0f;

    std::uint32_t lastCaptureCounter = 0;
    float previousLevel = 0.0f, attack = 0.0f, glow = 0.0f;

    float exposure = 0.92f;                          ///< 0.35..2.2
    float bloomStrength = 0.45f;                     ///< 0..2
    float exposureOffset = 0.0f, bloomOffset = 0.0f; ///< -0.3..0.3
    bool bloomEnabled = true;
    bool floatTargets = false;

    std::uint32_t seed = kDefaultSeed;
    std::uint32_t rngState = kDefaultSeed;

private:
    void resetChannelsToRest() noexcept;
    void clearField() noexcept;
    void depositTelemetrySplats (const PerformanceVisualTelemetryFrame& frame) noexcept;
};
} // namespace OMBRIX::UI::Genome
