// How a synapse draws itself: the card, the trace and tracer, the texts and the depth bar.
#include "ui/modulation/SynapseComponent.h"

#include "engine/modulation/ModulationSourceTable.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "ui/common/Fonts.h"
#include "ui/modulation/SynapseGeometry.h"

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
const juce::Colour white (0xffffffff), black (0xff000000), grey (0xff808080);
const juce::Colour cardFill (0xff131416);

juce::uint8 alphaByte (float alpha) noexcept
{
    // The negated test also catches NaN, which would otherwise reach the rounding below. An alpha
    // of 0.2 gives 51.
    if (! (alpha > 0.0f))
        return 0;
    return alpha >= 1.0f ? (juce::uint8) 255 : (juce::uint8) juce::roundToInt (alpha * 255.0f);
}

juce::Rectangle<int> textArea (juce::Rectangle<int> selector)
{
    // Takes 6 px off each side, 2 more on the left and 26 more on the right, each step stopping at
    // zero width. A selector 120 px wide leaves text 80 px wide that starts 8 px in; one 20 px
    // wide leaves no text width at all.
    const auto k = juce::jmax (0, selector.getWidth() - 12);
    const auto m = juce::jmin (k, 2);
    const auto u = k - m;
    return { selector.getX() + 6 + m, selector.getY() + 1, u - juce::jmin (u, 26), juce::jmax (0, selector.getHeight() - 2) };
}
} // namespace

//==============================================================================
void HexButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const juce::Colour accent (0xffd05c00);
    auto colour = down ? accent.darker (0.3f) : (highlighted ? accent.brighter (0.2f) : accent.withAlpha ((juce::uint8) 153));
    colour = colour.brighter (0.9f);

    // The halving is done in whole numbers so that the dots sit on whole pixels: widths 20 and 21
    // both give 10.
    const auto e = (float) (juce::jmax (0, getWidth() - 4) / 2 + 2);
    const auto f = (float) (juce::jmax (0, getHeight() - 4) / 2 + 2);
    g.setColour (colour);
    for (auto dy : { -4.0f, 0.0f, 4.0f })
        g.fillEllipse (e - 1.0f, f + dy - 1.0f + 1.0f, 2.0f, 2.0f);
}

//==============================================================================
void SynapseComponent::paint (juce::Graphics& g)
{
    // The trace's tracer and the depth bar share this one snapped depth. The curve itself is not
    // rebuilt here: rebuildTracePath has to run after a change of depth, samples or size, or the
    // tracer's dot no longer matches the curve it moves along.
    const auto d = snapModulationValue (shownDepth);
    const auto c = juce::Colour (modulationSourceColour (getSourceIndex()));

    paintFrame (g, c);
    paintTrace (g, c, d);
    // A tracer's tick repaints only a part of the trace strip: the texts and the depth bar (and the
    // parameter lookups behind the bar) are left alone when the repaint does not reach them.
    if (g.clipRegionIntersects (sourceSelector.getBounds().getUnion (destinationSelector.getBounds())))
        paintTexts (g);

    const auto bar = synapseDepthBar (getWidth(), getHeight());
    if (g.clipRegionIntersects (bar.expanded (4.0f).getSmallestIntegerContainer()))
    {
        // The count is kept apart from the sum because incoming routes can cancel out: 0.5 and
        // -0.5 sum to 0, yet the bar must still show its modulation marker.
        int count = 0;
        const auto sum = incomingDepthModulation (count);
        paintDepthBar (g, bar, d, sum, count, depthDropHover && canHostDepthModulation(), c);
    }
}

void SynapseComponent::paintFrame (juce::Graphics& g, juce::Colour c)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto header = (float) synapseHeaderHeight (getHeight());

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Stroking a path costs far more than filling one, so the outlines are kept as fillable shapes
    // and built again only when the card's size or the pixel scale changes. Anything new that
    // alters these shapes has to join this test.
    if (frameShape.bounds != getLocalBounds() || frameShape.scale != scale)
    {
        frameShape.bounds = getLocalBounds();
        frameShape.scale = scale;
        // Adding a rectangle appends to a path, so the fill is emptied by hand; createStrokedPath
        // replaces what its target held.
        frameShape.fill.clear();
        frameShape.fill.addRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);
        const auto outline = [scale] (juce::Path& stroke, juce::Rectangle<float> r, float corner)
        {
            juce::Path p;
            p.addRoundedRectangle (r, corner);
            // The scale is passed as extra accuracy, so that the corners stay smooth on a high
            // density display.
            juce::PathStrokeType (1.0f).createStrokedPath (stroke, p, {}, scale);
        };
        // A 1 px stroke centred on 0.5 covers exactly the outermost pixel row; the inner outline
        // at 1.5 covers the row next to it, with a corner smaller by the same 1 px.
        outline (frameShape.outer, { 0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f) }, 6.0f);
        outline (frameShape.inner, { 1.5f, 1.5f, juce::jmax (0.0f, w - 3.0f), juce::jmax (0.0f, h - 3.0f) }, 5.0f);
    }
    g.setColour (cardFill);
    g.fillPath (frameShape.fill);
    g.setColour (white.withAlpha ((juce::uint8) 18));
    g.fillPath (frameShape.outer);
    g.setColour (black.withAlpha ((juce::uint8) 153));
    g.fillPath (frameShape.inner);

    // The header holds no part of the trace: a tracer's tick does not reach it.
    if (! g.clipRegionIntersects (juce::Rectangle<float> (0.0f, 0.0f, w, header + 4.0f).getSmallestIntegerContainer()) && ! (hovered || dragHover))
        return;

    // The strip is filled 2 px past the header's height, and the clip test above allows 4 px, so a
    // repaint that touches only that overlap still draws it.
    g.setGradientFill (juce::ColourGradient (cardFill.brighter (0.05f), 0.0f, 0.0f, cardFill.darker (0.1f), 0.0f, header, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, header + 2.0f, 6.0f);

    g.setColour (white.withAlpha ((juce::uint8) 10));
    for (auto dy : { -2.0f, 0.0f, 2.0f })
        g.drawLine (4.0f, header / 2.0f + dy, w - 4.0f, header / 2.0f + dy, 1.0f);

    g.setColour (white.withAlpha ((juce::uint8) 64));
    g.setFont (ombrix::makeRajdhaniFont (9.0f, juce::Font::bold));
    g.drawText (synapseSlotLabel (slotIndex), juce::Rectangle<float> (6.0f, 0.0f, juce::jmax (0.0f, w - 12.0f), header),
                juce::Justification::centredLeft, false);

    // This ring runs round the whole card, while the fill above has just covered whatever part is
    // being repainted. That is why the early return is not taken while hovered: a tracer's tick
    // would otherwise wipe the ring along the trace strip.
    if (hovered || dragHover)
    {
        g.setColour (c.withAlpha (alphaByte (0.3f)));
        g.drawRoundedRectangle (0.0f, 0.0f, w, h, 6.0f, 1.5f);
    }
}

void SynapseComponent::paintTrace (juce::Graphics& g, juce::Colour c, float d)
{
    const auto width = getWidth();
    const auto strip = synapseTraceStrip (width, getHeight());
    const auto L = (float) strip.getY(), F = (float) strip.getHeight(), W = (float) width;

    // The clip keeps the glow, the tracer's dot and its side streaks inside the strip. The saved
    // state gives the full clip back on return, which the texts and the depth bar need.
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (strip);
    g.setColour (black.withAlpha ((juce::uint8) 128));
    g.fillRect (0.0f, L, W, F);

    const juce::PathStrokeType glow (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const juce::PathStrokeType core (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    if (! tracePath.isEmpty())
    {
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        // The stroked outlines are reused from tick to tick. rebuildTracePath sets the stored
        // scale to 0, which no real scale equals, so a new path is stroked again at the next
        // paint.
        if (scale != traceOutlineScale)
        {
            glow.createStrokedPath (traceGlowOutline, tracePath, {}, scale);
            core.createStrokedPath (traceCoreOutline, tracePath, {}, scale);
            traceOutlineScale = scale;
        }
        g.setColour (c.withAlpha ((juce::uint8) 51));
        g.fillPath (traceGlowOutline);
        g.setColour (c.brighter (0.3f).withAlpha ((juce::uint8) 178));
        g.fillPath (traceCoreOutline);
    }

    // A source with a phase reads its height from the buffer and needs at least one sample: with
    // none, the index range below would end at -1. A source without a phase uses only its value
    // and may have an empty buffer.
    if (hasSource && tracersEnabled && ! (sourceHasPhase && traceBuffer.getNumSamples() < 1))
    {
        const auto n = traceBuffer.getNumSamples();
        const auto bottom = L + F;
        const auto x = tracerX();
        // Without a phase the value maps straight to height, 0 at the bottom and 1 at the top:
        // with the strip at y 32 and 40 high, 0.25 gives 62.
        auto y = bottom - sourceValue * F;
        // These members describe the last tracer drawn; a paint that skips the tracer leaves them
        // as they were.
        paintedTracerX = x;
        paintedSourceValue = sourceValue;
        tracerPainted = true;
        if (sourceHasPhase)
        {
            const auto index = juce::jlimit (0, n - 1, (int) std::floor ((float) (n - 1) * sourcePhase));
            const auto s = traceBuffer.getSample (0, index);
            // The depth scales the sample about the middle of the strip and a negative depth flips
            // it. With the strip at y 32 and 40 high, depth 0.5 and sample 1 give 52 - 9 = 43.
            y = L + F / 2.0f - d * (std::isfinite (s) ? s : 0.0f) * F * 0.45f;
        }
        // Clamping alone would let a NaN through, so a source value that is not finite puts the
        // dot in the middle.
        y = std::isfinite (y) ? juce::jlimit (L, bottom, y) : L + F / 2.0f;

        paintedTracerPulse = tracerPulseAlpha();
        g.setColour (c.withAlpha (paintedTracerPulse));
        g.drawLine (x, L, x, bottom, 1.0f);
        g.setColour (c.brighter (0.5f).withAlpha (0.9f));
        g.fillEllipse (x - 3.5f, y - 3.5f, 7.0f, 7.0f);
        // One gradient can't fade out both ways from the dot, so the streak is two 15 px halves
        // that meet at x with equal alpha.
        g.setGradientFill (juce::ColourGradient (c.withAlpha ((juce::uint8) 0), x - 15.0f, y, c.withAlpha ((juce::uint8) 128), x, y, false));
        g.fillRect (x - 15.0f, y - 1.0f, 15.0f, 2.0f);
        g.setGradientFill (juce::ColourGradient (c.withAlpha ((juce::uint8) 128), x, y, c.withAlpha ((juce::uint8) 0), x + 15.0f, y, false));
        g.fillRect (x, y - 1.0f, 15.0f, 2.0f);
    }

    if (width > 0)
    {
        g.setColour (white.withAlpha ((juce::uint8) 13));
        // Rounded to a whole pixel, or the 1 px line would blur over two rows.
        g.fillRect (0.0f, (float) juce::roundToInt (L + F / 2.0f), W, 1.0f);
    }
}

void SynapseComponent::paintTexts (juce::Graphics& g)
{
    g.setFont (ombrix::makeRajdhaniFont (12.0f));
    g.setColour (white.withAlpha ((juce::uint8) 209));
    g.drawText (sourceSelector.getText(), textArea (sourceSelector.getBounds()), juce::Justification::centredLeft, true);

    // The selector's own text is only the fallback. EQ and forge live destinations leave the
    // selector on item 0, so it can't name them.
    auto destination = shownDestinationText;
    if (destination.isEmpty())
        destination = destinationSelector.getText();
    g.drawText (destination, textArea (destinationSelector.getBounds()), juce::Justification::centredRight, true);
}

void SynapseComponent::paintDepthBar (juce::Graphics& g, juce::Rectangle<float> r, float d, float incomingSum,
                                      int incomingCount, bool highlight, juce::Colour c)
{
    // Drawn from back to front: track, depth fill, modulation span and marker, drop highlight,
    // centre line, thumb, text. The thumb therefore covers the marker where the two meet.
    const auto track = synapseDepthTrack (r);
    const auto tx = track.getX(), ty = track.getY(), tw = track.getWidth(), th = track.getHeight();

    g.setColour (black.withAlpha ((juce::uint8) 230));
    g.fillRoundedRectangle (track, 2.0f);

    // The inverse of synapseDepthAtX, apart from its snapping: in a card 100 px wide the centre is
    // 50 and half the track is 42, so depth 0.5 lands on x 71, and a press at 71 gives 0.5 again.
    const auto cx = r.getX() + r.getWidth() / 2.0f, hw = tw / 2.0f, px = cx + hw * d;
    if (std::abs (px - cx) > 1.0f)
    {
        g.setColour (c.withAlpha (0.4f));
        g.fillRect (juce::jmin (px, cx), ty, std::abs (px - cx), th);
    }

    // Stays equal to the set depth when no route comes in.
    auto m = d;
    if (incomingCount >= 1)
    {
        // The sum may leave the range, so it is limited before it becomes a position: depth 0.8
        // with 0.5 coming in stops at 1.
        m = snapModulationValue (juce::jlimit (-1.0f, 1.0f, d + incomingSum));
        const auto mx = cx + hw * m;
        if (std::abs (mx - px) > 1.0f)
        {
            g.setColour (white.withAlpha ((juce::uint8) 33));
            g.fillRect (juce::jmin (mx, px), ty - 1.0f, std::abs (mx - px), th + 2.0f);
        }
        // The marker is 5 px wide and centred on its value. The inner jmax keeps the upper limit
        // from falling below the lower one, which jlimit requires.
        const auto mq = juce::jlimit (tx - 2.5f, juce::jmax (tx - 2.5f, tx + tw - 2.5f), mx - 2.5f);
        g.setColour (c.brighter (0.6f).withAlpha ((juce::uint8) 191));
        g.drawRoundedRectangle (mq, r.getY() + r.getHeight() / 2.0f - 5.0f, 5.0f, 10.0f, 1.5f, 1.0f);
        g.setColour (c.brighter (0.7f).withAlpha ((juce::uint8) 204));
        g.setFont (ombrix::makeRajdhaniFont (8.0f, juce::Font::bold));
        const auto labelWidth = juce::jmin (r.getWidth(), 24.0f);
        g.drawText ("MOD", juce::Rectangle<float> (r.getRight() - labelWidth, r.getY(), labelWidth, r.getHeight()),
                    juce::Justification::centredRight, false);
    }

    if (highlight)
    {
        g.setColour (c.brighter (0.7f).withAlpha ((juce::uint8) 166));
        g.drawRoundedRectangle (tx - 3.0f, ty - 4.0f, juce::jmax (0.0f, tw + 6.0f), juce::jmax (0.0f, th + 8.0f), 4.0f, 1.5f);
    }

    g.setColour (white.withAlpha ((juce::uint8) 38));
    g.fillRect (cx - 0.5f, ty - 2.0f, 1.0f, th + 4.0f);

    // The 8 px thumb is centred on the depth, so at either end it reaches 4 px past the track. In
    // a card 100 px wide it spans 4 to 12 at depth -1 and 88 to 96 at depth 1, which are exactly
    // the bar's edges.
    const auto qx = juce::jlimit (tx - 4.0f, juce::jmax (tx - 4.0f, tx + tw - 4.0f), px - 4.0f);
    const auto qy = r.getY() + 0.5f, qh = r.getHeight() - 1.0f;
    juce::ColourGradient thumb (grey.darker (0.7f), qx, qy, black, qx, qy + qh, false);
    thumb.addColour (0.3, grey.darker (0.5f));
    g.setGradientFill (thumb);
    g.fillRoundedRectangle (qx, qy, 8.0f, qh, 1.5f);
    g.setColour (black);
    g.drawRoundedRectangle (qx, qy, 8.0f, qh, 1.5f, 1.0f);
    g.setColour (c.darker (0.4f));
    g.fillRect (qx + 3.5f, qy + 3.0f, 1.0f, qh - 6.0f);

    // Both the global switch and this card's own must be on. With routes coming in, the text shows
    // the set depth and then the modulated one.
    if (valuesShownGlobally && showValuesHere)
    {
        g.setColour (white.withAlpha ((juce::uint8) 204));
        g.setFont (ombrix::makeRajdhaniFont (10.0f, juce::Font::bold));
        const auto text = incomingCount < 1 ? depthValueText (d) : depthValueText (d) + " -> " + depthValueText (m);
        g.drawText (text, r, juce::Justification::centred, false);
    }
}

void SynapseComponent::rebuildTracePath()
{
    tracePath.clear();
    // Marks the stroked outlines as stale. This comes before the early return, so that no exit
    // leaves old outlines passing for current ones.
    traceOutlineScale = 0.0f;
    const auto n = traceBuffer.getNumSamples();
    const auto height = getHeight();
    // The same strip as synapseTraceStrip, less a 2 px margin on every side. A card 86 px high has
    // its strip at y 32 with height 40, so the curve runs from 34 over 36 px, and its middle at 52
    // is also the strip's.
    const auto b = (float) juce::jmax (0, getWidth() - 4);
    const auto top = juce::jmin (height, 32);
    const auto q = (float) juce::jmax (0, height - top - juce::jmin (height - top, 14) - 4);
    const auto e = (float) (top + 2);
    const auto yc = e + q / 2.0f;
    if (n < 1 || b <= 0.0f || q <= 0.0f)
        return;

    // Must be the same snapping as in paint, since the tracer's dot is placed with that value.
    const auto t = snapModulationValue (shownDepth);
    const auto* samples = traceBuffer.getReadPointer (0);
    for (int k = 0; k < n; ++k)
    {
        const auto s = std::isfinite (samples[k]) ? samples[k] : 0.0f;
        // Spreads the samples from x 2 to 2 px before the right edge. A lone sample sits at the
        // left, as n - 1 would divide by zero.
        const auto x = n > 1 ? (float) k / (float) (n - 1) * b + 2.0f : 2.0f;
        // At full depth a sample of 1 uses 45% of the height, which leaves some headroom; the
        // clamp only matters for samples beyond about 1.1.
        const auto y = juce::jlimit (e, e + q, yc - t * s * q * 0.45f);
        if (k == 0)
            tracePath.startNewSubPath (x, y);
        else
            tracePath.lineTo (x, y);
    }
}
} // namespace OMBRIX::UI
