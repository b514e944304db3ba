/*
    ForgeSnapshot: the description of one Forge wavetable: four corner
    recipes, each a recipe name with parameter overrides ("tweaks"), a
    position on the XY pad that blends them, a Z range along which the
    table's frames sweep the recipes' morph position, and a finish mode. The
    processor keeps one per oscillator and stores it in the sound as JSON
    ("OSC1_FORGE_JSON", "OSC2_FORGE_JSON"), wrapped in an "OmbrixForgePreset"
    object, the same form the Forge page's preset files use.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

struct ForgeSnapshot
{
    /** One corner of the pad: a recipe name (empty builds the Classic Saw) and its tweaks. */
    struct Corner
    {
        juce::String recipe;
        std::vector<OMBRIX::Generators::ParameterSnapshot> tweaks;
    };

    juce::String presetName { "Untitled" };
    std::array<Corner, 4> corners;
    float xyPadX = 0.5f;           ///< pad position 0..1
    float xyPadY = 0.5f;           ///< pad position 0..1
    int finishMode = 2;            ///< 0 raw, 1 gentle, 2 standard
    float zStart = 0.0f;           ///< one end of the Z range, 0..1
    float zEnd = 1.0f;             ///< the other end, 0..1
    int snapshotSchemaVersion = 2; ///< version of the tweak records; tweaks read from JSON carry it

    /** The snapshot as {"OmbrixForgePreset": {...}}, the Z range ordered and clamped to 0..1. */
    juce::var toJson() const;
};

/** Reads a snapshot from a parsed JSON value; never fails: what it cannot read keeps a default. A value
    without the "OmbrixForgePreset" wrapper gives the defaults. */
ForgeSnapshot parseForgeSnapshot (const juce::var& json);
