/*
    What the function inspector shows of the renderer's scene: a plain copy
    of the drives, the intake and the derived envelopes as the last frame
    left them. The render thread copies it out with its statistics, so the
    page never reads the render thread's own fields. Values by the
    inspector's row names; 0 for a name it does not know.
*/
#pragma once

#include "ui/performance/genome/GenomeSceneState.h"

namespace OMBRIX::UI::Genome
{
struct GenomeSceneReadings
{
    // drives
    float morph = 0.0f, energy = 0.0f, texture = 0.0f, space = 0.0f, pulse = 0.0f, chaos = 0.0f;
    float exposure = 0.0f, bloomStrength = 0.0f, shimmer = 0.0f, glintEnergy = 0.0f, pulseEnergy = 0.0f;
    float stereoActivity = 0.0f, depth = 0.0f;
    // slow intake
    float level = 0.0f, brightness = 0.0f, voiceA = 0.0f, voiceC = 0.0f, reservedLevel = 0.0f;
    float unisonSpread = 0.0f, width = 0.0f, modWheel = 0.0f;
    // fast intake
    float transient = 0.0f, voiceB = 0.0f, voiceCMotion = 0.0f, mutateMotion = 0.0f, fractureLevel = 0.0f, capturePulse = 0.0f;
    // derived
    float attack = 0.0f, activity = 0.0f;
};

/** The readings of a scene. */
GenomeSceneReadings readingsOf (const GenomeSceneState& scene) noexcept;

/** The reading behind an inspector row ("morph01", "amplitude", "flowDrive", ...); 0 for any other label. */
float sceneReadingFor (const GenomeSceneReadings& readings, const juce::String& label) noexcept;
} // namespace OMBRIX::UI::Genome
