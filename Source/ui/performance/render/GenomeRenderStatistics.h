/*
    The renderer's developer read-out: frame rate and timings, quality and
    post-processing state, the option switches, the mesh status and density,
    the wavetable preview's state and the driver strings, as lines of text
    drawn in a panel in the page's bottom-right corner with juce::Graphics.
    The renderer hands a copy of what it shows, so the page never reads the
    render thread's own fields.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace OMBRIX::UI::Genome
{
struct GenomeMeshDensity
{
    int backboneSamples = 0, backboneVertices = 0, rungVertices = 0, nodePoints = 0;
};

struct GenomePreviewSummary
{
    bool present = false, realSource = false;
    int frameCount = 0, samplesPerFrame = 0, structureClass = 1, activeFrame = -1;
    float confidence = 0.0f;
};

struct GenomeRenderStatistics
{
    double fps = 0.0, frameMs = 0.0, updateMs = 0.0, renderMs = 0.0;
    int particles = 0, nodes = 0, gridWidth = 80, gridHeight = 45;
    int qualityTier = 1;
    bool floatTargets = false, bloomEnabled = true, bloomReady = false, wideBloomReady = false;
    bool autoOrbit = false, noteRungs = true, depthOfField = false, groundStage = false, semanticSurface = false;
    int renderMode = 1;
    bool meshReady = false;
    juce::String statusText;
    std::optional<GenomeMeshDensity> mesh; ///< only while a mesh pass exists
    GenomePreviewSummary preview;
    bool atlasPreviewHybrid = false;
    int atlasState = 0;
    juce::String glVersion = "unknown", glslVersion = "unknown", renderer = "unknown";
};

/** "Low", "Standard", "High", "Ultra", else "Unknown". */
juce::String qualityTierName (int tier);

/** The overlay's lines, in order (19 without a mesh, else 20). */
std::vector<juce::String> renderStatisticsLines (const GenomeRenderStatistics& statistics);

/** The panel for n lines inside bounds: 480 wide, 20 from the right edge and 68 from the bottom. */
juce::Rectangle<float> statisticsPanelBounds (juce::Rectangle<int> bounds, int lineCount);

/** The panel's background and border. */
void drawStatisticsPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float alpha, juce::Colour accent);

/** Builds the lines and draws the panel with them. */
void drawRenderStatistics (juce::Graphics& g, juce::Rectangle<int> bounds, const GenomeRenderStatistics& statistics);
} // namespace OMBRIX::UI::Genome
