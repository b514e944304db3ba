/*
    ForgeSnapshot: the XY-pad Forge state of one oscillator: the preset name,
    the four corner recipes with their tweaks, the pad position, the finish
    mode and the Z range. The processor keeps one per oscillator and stores it
    in the state.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <array>

struct ForgeSnapshot
{
    /** One corner of the pad: a recipe name and its tweak values. */
    struct Corner
    {
        juce::String recipeName;
        juce::Array<float> tweaks;
    };

    juce::String presetName { "Untitled" };
    std::array<Corner, 4> corners;
    float padX = 0.0f; ///< pad position 0..1
    float padY = 0.0f; ///< pad position 0..1
    int finishMode = 0;
    float zStart = 0.0f; ///< Z domain start 0..1
    float zEnd = 0.0f;   ///< Z domain end 0..1
};
