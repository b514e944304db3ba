/*
    The pieces the genome stages share: the uniform block every mesh stage
    declares, the region and halo functions (the node stage needs only
    these) and the lighting library (noise, pulses, the hex lattice, the
    studio rig and physically based light). Each program's source is these
    pieces followed by its own main().
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::UI::Genome::Shaders
{
/** "#version 150" and the uniforms of the backbone, rung and node stages. */
juce::String genomeUniforms();

/** Palette, sat, region colour and activity, focus and selected halos, hash21. */
juce::String regionLibrary();

/** softNoise, narrowPulse, the hex lattice, the studio rig, physically based light and roleIs. */
juce::String lightingLibrary();

/** What the tube vertex stage hands the backbone and rung fragments: declared "out" by the one and
    "in" by the others, from one list so the stages cannot disagree. */
juce::String tubeVaryings (const char* storage);
} // namespace OMBRIX::UI::Genome::Shaders
