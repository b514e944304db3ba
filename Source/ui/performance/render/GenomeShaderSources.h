/*
    The GLSL sources of the genome renderer's programs, all "#version 150"
    for the 3.2 core context the page asks for. The shared full-screen
    vertex stage draws one attribute-less triangle over the viewport; the
    genome library (palette, region colours, halos, noise, the studio rig
    and physically based light) is prepended to the backbone, rung and node
    stages so every part of the helix is lit by one rig. Colours leave the
    fragment stages in linear HDR; only the composite encodes for display.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::UI::Genome::Shaders
{
/** The attribute-less full-screen triangle: writes "vUv" 0..1 across the viewport. */
juce::String fullScreenVertex();

/** Backbone tubes and their nerve fibres. */
juce::String backboneVertex();
juce::String backboneFragment();

/** Rung hardware, glass and plasma, with the semantic rungs' value display. */
juce::String rungVertex();
juce::String rungFragment();

/** Beads and ambient motes, drawn as points. */
juce::String nodeVertex();
juce::String nodeFragment();

/** The dark studio behind the helix. */
juce::String backgroundFragment();

/** Highlight extraction for bloom. */
juce::String brightFragment();

/** The separable 9-tap Gaussian in five bilinear taps. */
juce::String blurFragment();

/** Scene, bloom, depth and backdrop to the display image. */
juce::String compositeFragment();

/** The classic full-screen strand picture. */
juce::String classicSceneFragment();
} // namespace OMBRIX::UI::Genome::Shaders
