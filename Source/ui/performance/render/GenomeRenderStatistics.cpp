/*
 * Turns one copied set of renderer figures into rows of text and paints them in a dark translucent
 * panel. drawRenderStatistics runs the whole path: it builds the lines, sizes the panel from their
 * count, paints the background, then draws one row per line. Nothing is kept between calls, so the
 * text depends only on the struct passed in. A new row needs no layout change, because the panel
 * grows upward from a fixed bottom margin.
 */
#include "ui/performance/render/GenomeRenderStatistics.h"

namespace OMBRIX::UI::Genome
{
namespace
{
// Shared by the panel height and the row step, so changing it moves both together.
constexpr int kLineHeight = 18;
constexpr int kPanelWidth = 480;

juce::String onOff (bool on)
{
    return on ? "on" : "off";
}

// 1, which is the preview summary's default, and every value outside 0, 2 and 3 read as
// "Structured".
juce::String structureClassName (int structureClass)
{
    switch (structureClass)
    {
        case 0:
            return "HeroSmooth";
        case 2:
            return "Dense";
        case 3:
            return "Turbulent";
        default:
            return "Structured";
    }
}

// Only 1 and 2 have their own names; the default 0 and anything else read as "missing".
juce::String atlasStateName (int state)
{
    return state == 1 ? "uploaded" : state == 2 ? "stale"
                                                : "missing";
}
} // namespace

juce::String qualityTierName (int tier)
{
    switch (tier)
    {
        case 0:
            return "Low";
        case 1:
            return "Standard";
        case 2:
            return "High";
        case 3:
            return "Ultra";
        default:
            return "Unknown";
    }
}

std::vector<juce::String> renderStatisticsLines (const GenomeRenderStatistics& s)
{
    std::vector<juce::String> lines;
    // 19 fixed rows plus the optional mesh row.
    lines.reserve (20);
    lines.push_back ("Performance render engine: root OpenGL surface");
    lines.push_back ("FPS " + juce::String (s.fps, 1) + "   frame " + juce::String (s.frameMs, 2) + " ms");
    lines.push_back ("update " + juce::String (s.updateMs, 2) + " ms   render " + juce::String (s.renderMs, 2) + " ms");
    lines.push_back ("particles " + juce::String (s.particles) + "   nodes " + juce::String (s.nodes));
    lines.push_back ("field " + juce::String (s.gridWidth) + "x" + juce::String (s.gridHeight));
    // Bloom and wide bloom read "on" only when the shared switch is on and that stage is ready, so
    // "off" can mean either one.
    lines.push_back ("quality " + qualityTierName (s.qualityTier) + "   HDR " + (s.floatTargets ? "on" : "fallback") + "   bloom "
                     + onOff (s.bloomEnabled && s.bloomReady) + "   wide " + onOff (s.bloomEnabled && s.wideBloomReady));
    lines.push_back ("DNA opts: orbit " + onOff (s.autoOrbit) + "   note-rungs " + onOff (s.noteRungs) + "   dof " + onOff (s.depthOfField)
                     + "   stage " + onOff (s.groundStage) + "   semantic " + onOff (s.semanticSurface));
    // The juce::String wrapper is needed because two plain C strings cannot be joined with +.
    lines.push_back (juce::String ("style ") + (s.renderMode == 1 ? "R5.2 genome-correct luxury" : "classic shader"));
    lines.push_back (juce::String ("R5.2 ") + (s.meshReady ? "mesh ready" : "fallback") + "   " + s.statusText.substring (0, 62));
    if (s.mesh.has_value())
        lines.push_back ("R5.2 bp " + juce::String (s.mesh->backboneSamples) + "   backbone v " + juce::String (s.mesh->backboneVertices)
                         + "   rung v " + juce::String (s.mesh->rungVertices) + "   glints " + juce::String (s.mesh->nodePoints));
    const auto& p = s.preview;
    // "real" needs both flags; a preview that is present without a real source reads "fallback",
    // and no preview reads "off" whatever realSource says.
    lines.push_back (juce::String ("atlas: ") + (p.present && p.realSource ? "real" : p.present ? "fallback"
                                                                                                : "off"));
    lines.push_back ("atlas proof: " + onOff (s.atlasPreviewHybrid));
    lines.push_back ("atlas dims: " + juce::String (p.frameCount) + " x " + juce::String (p.samplesPerFrame));
    lines.push_back ("atlas class: " + structureClassName (p.structureClass));
    lines.push_back ("atlas confidence: " + juce::String (p.confidence, 2));
    lines.push_back ("atlas active: " + juce::String (p.activeFrame) + " / " + juce::String (p.frameCount));
    lines.push_back ("atlas tex: " + atlasStateName (s.atlasState));
    lines.push_back ("GL " + s.glVersion.substring (0, 54));
    lines.push_back ("GLSL " + s.glslVersion.substring (0, 54));
    lines.push_back ("renderer " + s.renderer.substring (0, 54));
    return lines;
}

juce::Rectangle<float> statisticsPanelBounds (juce::Rectangle<int> bounds, int lineCount)
{
    // The extra 20 is padding above and below the rows: 20 lines give 20 x 18 + 20 = 380.
    const auto height = lineCount * kLineHeight + 20;
    // 500 is the 480 width plus the 20 margin. In a 1280 x 720 page at the origin, 20 lines put
    // the panel at x 780, y 272.
    return { (float) (bounds.getX() + bounds.getWidth() - 500), (float) (bounds.getY() + bounds.getHeight() - height - 68), (float) kPanelWidth,
             (float) height };
}

void drawStatisticsPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float alpha, juce::Colour accent)
{
    // Both ends share the same x, so the gradient runs straight down. The alpha argument sets only
    // the bottom colour; the top stays at 0.44.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.44f), area.getCentreX(), area.getY(),
                                             juce::Colour (6, 9, 12).withAlpha (alpha), area.getCentreX(), area.getBottom(), false));
    g.fillRoundedRectangle (area, cornerSize);
    g.setColour (accent.withAlpha (31.0f / 255.0f));
    // The inset keeps the one-pixel stroke inside the filled shape.
    g.drawRoundedRectangle (area.reduced (0.8f), cornerSize, 1.0f);
}

void drawRenderStatistics (juce::Graphics& g, juce::Rectangle<int> bounds, const GenomeRenderStatistics& statistics)
{
    const auto lines = renderStatisticsLines (statistics);
    const auto panel = statisticsPanelBounds (bounds, (int) lines.size());
    drawStatisticsPanel (g, panel, 12.0f, 0.36f, juce::Colour (80, 226, 255));
    g.setFont (juce::Font (11.5f));
    g.setColour (juce::Colour::fromFloatRGBA (0.86f, 0.92f, 0.96f, 0.74f));
    // 14 on the left and rows 452 wide leave 14 on the right of the 480 panel; 10 is half the
    // vertical padding.
    const auto left = (int) panel.getX() + 14, top = (int) panel.getY() + 10;
    for (size_t i = 0; i < lines.size(); ++i)
        g.drawText (lines[i], juce::Rectangle<int> (left, top + kLineHeight * (int) i, 452, kLineHeight), juce::Justification::centredLeft, false);
}
} // namespace OMBRIX::UI::Genome
