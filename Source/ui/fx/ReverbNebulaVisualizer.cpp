/*
 * Keeps level profiles in a ring and paints them as traces on a card. A pushed frame is converted
 * straight into the slot at writeIndex, and getEntry reads the ring back by age. Painting goes in
 * a fixed order: paintCard first, since it also sets the plotArea that the traces and the border
 * use, then the compact or expanded traces, then the border. Card and shadow come from cached
 * layers and the column positions from a small cache of their own, so a new entry mostly costs
 * only its paths.
 */
#include "ui/fx/ReverbNebulaVisualizer.h"

#include "ui/fx/FxVisualizerSkin.h"
#include "ui/lookandfeel/PaletteLookup.h"

namespace Vavavovuz
{
// Filled by position in coloursOf, so the order of these fields must match both lists there.
struct ReverbNebulaVisualizer::Colours
{
    juce::Colour shadow, frameTop, frameBottom, outline, wellTop, wellBottom, border, ghostBase, ghostTarget, mainTrace;
    float ghostBlend = 0.7f; ///< how far mix takes the ghosts toward their target colour
};

ReverbNebulaVisualizer::Colours ReverbNebulaVisualizer::coloursOf (const FxVisualizerSkin& skin, bool expanded)
{
    // A light skin supplies its own colours, the same for both views; the fixed ones below differ
    // between compact and expanded.
    if (skin.light)
        return { skin.shade, skin.frameTop, skin.frameBottom, skin.outline, skin.wellCentre, skin.well, skin.line.withAlpha ((juce::uint8) 0x80),
                 skin.panelAccent, skin.trace, skin.traceAlt, 0.45f };
    const juce::Colour accent (0xff384272);
    return { juce::Colours::black,
             juce::Colour (expanded ? 0xff131721 : 0xff151821),
             juce::Colour (expanded ? 0xff222837 : 0xff202534),
             expanded ? accent.interpolatedWith (juce::Colour (0xff00dcff), 0.35f) : accent,
             juce::Colour (0xff040507),
             juce::Colour (0xff0a0b0e),
             juce::Colours::white.withAlpha ((juce::uint8) 0x14),
             juce::Colour (0xffff8c00),
             juce::Colour (0xff00dcff),
             expanded ? juce::Colour (0xff00ffff) : juce::Colours::white,
             0.7f };
}

namespace
{
// Maps 0 dB to the top of the plot and -60 dB to the bottom, so -30 dB lies halfway. Columns reach
// down to -100 dB, and everything below -60 rests on the bottom edge.
float levelToY (juce::Rectangle<float> plot, float db) noexcept
{
    return plot.getY() + (-juce::jlimit (-60.0f, 0.0f, db) / 60.0f) * plot.getHeight();
}

juce::Path profilePath (const std::array<float, NebulaColumns::kNumColumns>& levels, const std::array<float, NebulaColumns::kNumColumns>& x,
                        juce::Rectangle<float> plot, int step)
{
    juce::Path p;
    // Each point takes three floats in the path: a marker, x and y. With a step of 2 the points
    // are columns 0, 2 and so on up to 126.
    p.preallocateSpace (3 * (NebulaColumns::kNumColumns / step) + 3);
    for (int i = 0; i < NebulaColumns::kNumColumns; i += step)
    {
        const juce::Point<float> point (x[(size_t) i], levelToY (plot, levels[(size_t) i]));
        if (i == 0)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }
    return p;
}

void strokeRound (juce::Graphics& g, const juce::Path& p, juce::Colour c, float width)
{
    g.setColour (c);
    g.strokePath (p, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

ReverbNebulaVisualizer::ReverbNebulaVisualizer() = default;
ReverbNebulaVisualizer::~ReverbNebulaVisualizer() = default;

void ReverbNebulaVisualizer::setExpandedView (bool shouldBeExpanded)
{
    if (expandedView == shouldBeExpanded)
        return;
    expandedView = shouldBeExpanded;
    repaint();
}

void ReverbNebulaVisualizer::setBypassed (bool shouldBeBypassed)
{
    if (bypassed == shouldBeBypassed)
        return;
    bypassed = shouldBeBypassed;
    repaint();
}

void ReverbNebulaVisualizer::setMacroValues (float newSize, float newTone, float newMix)
{
    if (newSize == size && newTone == tone && newMix == mix)
        return;
    size = newSize;
    tone = newTone;
    mix = newMix;
    repaint();
}

void ReverbNebulaVisualizer::pushTelemetryFrame (const ReverbTelemetryFrame& frame)
{
    // Once every entry of a full ring is the same, the ghosts are the trace's twins: another alike
    // changes no pixel.
    const bool ringWasUniform = historyCount == kHistorySize && sameEntries == kHistorySize;
    // In a full ring this slot holds the oldest entry, which is overwritten in place.
    auto& entry = history[(size_t) writeIndex];
    nebulaColumnsFromFrame (frame, entry);
    // Looked up before writeIndex moves on. Adding the ring size keeps the remainder from going
    // negative: at writeIndex 0 the previous slot is 63.
    const auto& previous = history[(size_t) ((writeIndex - 1 + kHistorySize) % kHistorySize)];
    const bool asBefore = historyCount > 0 && entry.input == previous.input && entry.output == previous.output
                          && entry.sampleRate == previous.sampleRate;
    // Counts the run of equal entries and starts again at 1 on any difference. The 64th equal push
    // fills the ring but still repaints, because the check above was made before it; from the 65th
    // on nothing is repainted.
    sameEntries = asBefore ? juce::jmin (sameEntries + 1, kHistorySize) : 1;
    writeIndex = (writeIndex + 1) % kHistorySize;
    historyCount = juce::jmin (historyCount + 1, kHistorySize);
    ++framesPushed;
    if (! (ringWasUniform && asBefore))
        repaint();
}

const NebulaColumns& ReverbNebulaVisualizer::getEntry (int age) const noexcept
{
    // Ages out of range are held to the oldest or newest entry. With an empty history this still
    // returns a valid slot, holding the entry's defaults.
    const int clamped = juce::jlimit (0, juce::jmax (0, historyCount - 1), age);
    // With writeIndex 1 in a full ring, age 0 is slot 0 and age 3 is (1 - 1 - 3 + 128) % 64 = slot
    // 61.
    return history[(size_t) ((writeIndex - 1 - clamped + 2 * kHistorySize) % kHistorySize)];
}

void ReverbNebulaVisualizer::resized()
{
    cacheValid = false;
}

const std::array<float, NebulaColumns::kNumColumns>& ReverbNebulaVisualizer::columnPositions (juce::Rectangle<float> plot, double sampleRate)
{
    // The logarithms are worked out again only when the plot or the sample rate differs. The array
    // returned is the member itself, so a call with other arguments overwrites what an earlier
    // caller still refers to.
    if (! cacheValid || plot != cachedPlotArea || sampleRate != cachedSampleRate)
    {
        nebulaColumnPositions (plot, sampleRate, columnX);
        cachedPlotArea = plot;
        cachedSampleRate = sampleRate;
        cacheValid = true;
    }
    return columnX;
}

void ReverbNebulaVisualizer::paintCard (juce::Graphics& g, const Colours& colours, bool light, juce::Rectangle<float> card)
{
    juce::Path body;
    body.addRoundedRectangle (card, expandedView ? 7.0f : 6.0f);
    const auto shadow = expandedView ? juce::DropShadow (colours.shadow.withAlpha ((juce::uint8) (light ? 0x38 : 0xcc)), light ? 6 : 8, { 0, light ? 3 : 4 })
                                     : juce::DropShadow (colours.shadow.withAlpha ((juce::uint8) (light ? 0x33 : 0xbf)), light ? 5 : 6, { 0, light ? 2 : 3 });
    OMBRIX::UI::CachedLayer::Key key;
    // The key has to name whatever the drawing depends on. The light flag is covered by the
    // colour, radius and offset it selects, and the body's shape by the bounds and the view.
    key.add (getLocalBounds()).add (expandedView).add (shadow.colour).add (shadow.radius).add (shadow.offset.y);
    shadowLayer.paint (g, getLocalBounds(), key, [&shadow, &body] (juce::Graphics& layer)
                       { shadow.drawForPath (layer, body); });
    // Kept in the member because the trace painters and the border read it after this call.
    plotArea = card.reduced (8.0f);
    const juce::uint8 outlineAlpha = expandedView ? (light ? 0xbd : 0x8c) : (light ? 0xad : 0x99);
    const auto plot = plotArea;
    const auto paintBody = [&] (juce::Graphics& layer)
    {
        layer.setGradientFill (juce::ColourGradient (colours.frameTop, card.getTopLeft(), colours.frameBottom, card.getBottomRight(), false));
        layer.fillPath (body);
        layer.setColour (colours.outline.withAlpha (outlineAlpha));
        layer.strokePath (body, juce::PathStrokeType (expandedView ? 1.3f : 1.1f));
        layer.setGradientFill (juce::ColourGradient (colours.wellTop, plot.getTopLeft(), colours.wellBottom, plot.getBottomRight(), false));
        layer.fillRect (plot);
    };
    // The rim (rounded corners, outline) blends with the ground: it is painted directly, the inside from the image.
    const auto outer = card.getSmallestIntegerContainer();
    juce::RectangleList<int> rim (outer);
    // Nine pixels take in the rounded corners, of radius 7 at most, and the inner half of the
    // outline, so what is left inside is opaque fill away from the edge.
    rim.subtract (card.reduced (9.0f).getSmallestIntegerContainer());
    OMBRIX::UI::CachedLayer::Key cardKey;
    cardKey.add (outer).add (expandedView).add (light).add ((int) outlineAlpha).add (colours.frameTop).add (colours.frameBottom).add (colours.outline).add (colours.wellTop).add (colours.wellBottom);
    cardLayer.paint (g, outer, cardKey, paintBody, rim);
}

void ReverbNebulaVisualizer::paintCompactTraces (juce::Graphics& g, const Colours& colours)
{
    // One set of x positions serves the whole paint, taken from the newest entry's sample rate.
    const auto& x = columnPositions (plotArea, getEntry (0).sampleRate);
    const int n = juce::jmin (historyCount, 6);
    // In the dark skin a mix of 0.5 gives 0.5 * 0.7 + 0.3 = 0.65 of the way to the target, and a
    // mix of 1 reaches it.
    const auto ghostColour = colours.ghostBase.interpolatedWith (colours.ghostTarget, mix * colours.ghostBlend + 0.3f);
    for (int j = 0; j < n; ++j)
    {
        // A lone entry counts as newest, which also avoids dividing by zero. With six entries t
        // runs 0, 0.2 up to 1, and at a mix of 0.5 the alphas fall from 0.7 to 0, so the sixth is
        // skipped below.
        const float t = n > 1 ? (float) j / (float) (n - 1) : 0.0f;
        const float a = nebulaCompactGhostAlpha (mix, t, bypassed);
        if (a <= 0.02f)
            continue;
        strokeRound (g, profilePath (getEntry (j).output, x, plotArea, 2), ghostColour.withAlpha (nebulaAlphaByte (a)), 1.4f);
    }
    // Drawn last, so the input trace lies over the ghosts.
    strokeRound (g, profilePath (getEntry (0).input, x, plotArea, 2), colours.mainTrace.withAlpha (nebulaAlphaByte (bypassed ? 0.35f : 0.9f)), 1.3f);
}

void ReverbNebulaVisualizer::paintExpandedTraces (juce::Graphics& g, const Colours& colours)
{
    const auto& x = columnPositions (plotArea, getEntry (0).sampleRate);
    std::array<int, 16> ages {};
    const int numAges = nebulaExpandedAges (historyCount, ages);
    const auto ghostColour = colours.ghostBase.interpolatedWith (colours.ghostTarget, mix * colours.ghostBlend + 0.3f);
    for (int i = 0; i < numAges; ++i)
    {
        const int d = ages[(size_t) i];
        // Relative to the entries held so far, not to the ring's size, so a short history already
        // spans the whole fade.
        const float t = historyCount > 1 ? (float) d / (float) (historyCount - 1) : 0.0f;
        const float a = nebulaExpandedGhostAlpha (mix, size, t, bypassed);
        if (a <= 0.01f)
            continue;
        const auto path = profilePath (getEntry (d).output, x, plotArea, 1);
        // The newest ghost is turned by 0.04 of the colour circle, and the turn shrinks to none at
        // the oldest.
        const auto c = ghostColour.withRotatedHue ((1.0f - t) * 0.04f).withAlpha (nebulaAlphaByte (a));
        strokeRound (g, path, c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (c.getAlpha() * 0.8f))), 1.2f);
        // The four newest ghosts also get a wide, faint halo, at 0.3, 0.225, 0.15 and 0.075 of
        // their alpha.
        if (i < 4)
            strokeRound (g, path, c.withAlpha (nebulaAlphaByte ((1.0f - 0.25f * (float) i) * 0.3f * a)), 4.0f);
    }
    strokeRound (g, profilePath (getEntry (0).input, x, plotArea, 1), colours.mainTrace.withAlpha (nebulaAlphaByte (bypassed ? 0.4f : 0.9f)), 1.6f);
}

void ReverbNebulaVisualizer::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // Looked up at each paint, so a changed palette shows with the next one.
    const FxVisualizerSkin skin (OMBRIX::UI::skinPaletteFor (this));
    const auto colours = coloursOf (skin, expandedView);
    const float inset = expandedView ? 3.0f : 2.0f;
    // The sizes are held at 0 or more, since a component narrower than its two insets would give a
    // negative card.
    paintCard (g, colours, skin.light, { inset, inset, juce::jmax (0.0f, W - 2.0f * inset), juce::jmax (0.0f, H - 2.0f * inset) });
    if (historyCount > 0)
    {
        if (expandedView)
            paintExpandedTraces (g, colours);
        else
            paintCompactTraces (g, colours);
    }
    // Over the traces, and drawn even while the history is empty.
    g.setColour (colours.border);
    g.drawRect (plotArea.toNearestInt(), 1);
}
} // namespace Vavavovuz
