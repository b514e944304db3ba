/*
    ForgeSnapshot: what a Forge wavetable is bred from. Four corner recipes,
    each a recipe name with parameter overrides (tweaks), a position on the
    XY pad that blends the four corners, a Z range along which the table's
    frames sweep the recipes' morph position, and a finish mode that decides
    how the blended frames are conditioned.

    The Forge page edits it, the processor keeps the last one stored per
    oscillator and renders it on the Forge generator thread, and it travels
    as the JSON object "OmbrixForgePreset": in the state properties
    "OSC1_FORGE_JSON" and "OSC2_FORGE_JSON", in the init preset and in the
    Forge page's ".ombrixforge" files. toJson writes that object and
    parseForgeSnapshot reads it back; reading never fails, since whatever it
    cannot read keeps a default, so a damaged or older file still opens.
    Recipe names are stored unchecked and resolved only when a corner is
    built.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace OMBRIX::Forge
{
/** Finish modes: how the blended frames are conditioned. */
enum ForgeFinishMode : int
{
    forgeFinishRaw = 0,
    forgeFinishGentle = 1,
    forgeFinishStandard = 2
};

/** One corner of the pad: a recipe and the overrides applied to its graph after it is built. */
struct ForgeCorner
{
    juce::String recipe;                                       ///< recipe name; empty or unknown builds the Classic Saw
    std::vector<OMBRIX::Generators::ParameterSnapshot> tweaks; ///< applied with setParametersFromSnapshots
};

struct ForgeSnapshot
{
    /** The root property of the JSON form. */
    static constexpr const char* kJsonRoot = "OmbrixForgePreset";

    /** The tweak record version every snapshot made here carries. */
    static constexpr int kCurrentSchemaVersion = 2;

    juce::String presetName { "Untitled" };            ///< the name the Forge page shows
    std::array<ForgeCorner, 4> corners;                ///< corner 0 at pad (0, 0), 1 at (1, 0), 2 at (0, 1), 3 at (1, 1)
    float xyPadX = 0.5f;                               ///< pad position 0..1
    float xyPadY = 0.5f;                               ///< pad position 0..1
    int finishMode = forgeFinishStandard;              ///< 0 raw, 1 gentle, 2 standard
    float zStart = 0.0f;                               ///< one end of the Z range, 0..1
    float zEnd = 1.0f;                                 ///< the other end, 0..1 (either order)
    int snapshotSchemaVersion = kCurrentSchemaVersion; ///< version of the tweak records

    /** The root object { "OmbrixForgePreset": { ... } }, with the Z range ordered and clamped to 0..1. */
    juce::var toJson() const;
};

/** The snapshot a JSON value holds; anything missing or unreadable keeps a default, and a value
    that is not an object with an "OmbrixForgePreset" object gives the defaults. */
ForgeSnapshot parseForgeSnapshot (const juce::var& json);

/** The snapshot's JSON text as the processor and the init preset store it: the multi-line layout,
    at most 15 decimal places. */
juce::String writeForgeSnapshotText (const ForgeSnapshot& snapshot);
} // namespace OMBRIX::Forge
