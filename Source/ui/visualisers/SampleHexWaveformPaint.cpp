/*
    How the sample view paints: the hexagonal frame with its honeycomb
    (from a cached image), the envelope with its trimmed regions, loop span,
    markers and drag readout, or the message panel when there is nothing to
    draw; the detail label, the two chip rows, the drop highlight and, over
    the grain display, the bubble.
*/
#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/common/Geometry.h"
#include "ui/lookandfeel/GlyphLibrary.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/SampleChrome.h"
#include "ui/visualisers/SampleHexWaveformComponent.h"
#include "ui/visualisers/VisualColours.h"

namespace OMBRIX::UI
{
namespace
{
using VisualColours::at;

// Replaces the colour's alpha with a value from 0 to 255. The clamp comes before the cast because
// a bare cast to uint8 would wrap, turning 256 into 0; the cast itself selects JUCE's integer
// overload instead of the one taking a 0 to 1 float.
juce::Colour byte (juce::Colour c, int alpha)
{
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
}

// The end inset follows the height until it reaches 5 px: a 10 px tall chip gets 3.8, a 20 px one
// gets 5 rather than 7.6.
juce::Path chipPath (juce::Rectangle<float> r)
{
    return stretchedHexagon (r, juce::jmin (0.38f * r.getHeight(), 5.0f));
}

const juce::PathStrokeType roundStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

// Expects the union of a row's chips and spreads past it by 5 px at each side, 1 px above and 3 px
// below. A 60 x 14 union at (10, 100) gives a 70 x 18 tray at (5, 99). It has to be drawn before
// its chips, which it would otherwise cover.
void drawChipTray (juce::Graphics& g, juce::Rectangle<int> u)
{
    const juce::Rectangle<float> t ((float) u.getX() - 5.0f, (float) u.getY() - 1.0f, (float) juce::jmax (0, u.getWidth() + 10),
                                    (float) juce::jmax (0, u.getHeight() + 4));
    const auto outer = makeChamferedRect (t.getX(), t.getY(), t.getWidth(), t.getHeight(), 6.0f);
    g.setColour (byte (juce::Colours::black, 46));
    g.fillPath (outer);
    const auto inner = makeChamferedRect (t.getX() + 0.7f, t.getY() + 0.5f, juce::jmax (0.0f, t.getWidth() - 1.4f), juce::jmax (0.0f, t.getHeight() - 1.0f), 5.0f);
    g.setGradientFill ({ byte (chromeColour (22).interpolatedWith (chromeColour (33), 0.08f), 71), t.getCentreX(), t.getY(),
                         byte (chromeColour (21), 133), t.getCentreX(), t.getBottom(), false });
    g.fillPath (inner);
    g.setColour (byte (juce::Colours::white, 6));
    g.strokePath (outer, juce::PathStrokeType (0.6f));
}

// Builds one chip from back to front: shadow, rim, body, colour wash, sheen, strokes, top
// highlight, glyph. The active flag changes opacities, colour mixes and one stroke width, but not
// the geometry, so toggling a chip does not move it.
void drawChip (juce::Graphics& g, juce::Rectangle<int> r, int glyph, juce::Colour c, bool active)
{
    const juce::Rectangle<float> f ((float) r.getX() + 0.45f, (float) r.getY() + 0.45f, juce::jmax (0.0f, (float) r.getWidth() - 0.9f),
                                    juce::jmax (0.0f, (float) r.getHeight() - 0.9f));
    const auto outer = chipPath (f);
    // The inner shape is 1.1 px narrower at each side and 1 px shorter at top and bottom, which
    // leaves the outer fill showing as a rim.
    const auto inner = chipPath ({ f.getX() + 1.1f, f.getY() + 1.0f, juce::jmax (0.0f, f.getWidth() - 2.2f), juce::jmax (0.0f, f.getHeight() - 2.0f) });
    const auto pick = [active] (float on, float off)
    { return active ? on : off; };

    g.setColour (at (juce::Colours::black, pick (0.28f, 0.18f)));
    g.fillPath (outer, juce::AffineTransform::translation (0.0f, 0.9f));

    g.setGradientFill ({ byte (chromeColour (21), 97), f.getCentreX(), f.getY(), byte (chromeColour (22), 184), f.getCentreX(), f.getBottom(), false });
    g.fillPath (outer);

    juce::ColourGradient body (at (chromeColour (25).interpolatedWith (chromeColour (33), 0.08f), pick (0.9f, 0.8f)), f.getCentreX(), f.getY(),
                               byte (chromeColour (21), 250), f.getCentreX(), f.getBottom(), false);
    body.addColour (0.46, at (chromeColour (23).interpolatedWith (c, pick (0.16f, 0.08f)), pick (0.88f, 0.78f)));
    body.addColour (0.78, byte (chromeColour (22).interpolatedWith (c, pick (0.1f, 0.04f)), 235));
    g.setGradientFill (body);
    g.fillPath (inner);

    g.setColour (at (c, pick (0.11f, 0.05f)));
    g.fillPath (inner);

    {
        // The sheen is a plain rectangle, so the clip trims it to the chip's slanted ends. The
        // block ends the saved state before the strokes below, whose outer halves would otherwise
        // be cut off.
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (inner);
        // The sheen covers the top 42% of the chip; the other limit, the height less 2.4 px, takes
        // over only for chips under about 4 px tall.
        const juce::Rectangle<float> sheen (f.getX() + 1.6f, f.getY() + 1.2f, juce::jmax (0.0f, f.getWidth() - 3.2f),
                                            juce::jmin (juce::jmax (0.0f, f.getHeight() - 2.4f), 0.42f * f.getHeight()));
        g.setGradientFill ({ at (juce::Colours::white, pick (0.12f, 0.07f)), sheen.getX(), sheen.getY(), juce::Colours::white.withAlpha ((juce::uint8) 0),
                             sheen.getX(), sheen.getBottom(), false });
        g.fillRect (sheen);
    }

    g.setColour (byte (juce::Colours::black, 107));
    g.strokePath (outer, roundStroke (1.35f));
    g.setColour (at (juce::Colours::white, pick (0.042f, 0.026f)));
    g.strokePath (inner, roundStroke (0.52f));
    g.setColour (at (c, pick (0.52f, 0.28f)));
    g.strokePath (inner, roundStroke (pick (0.9f, 0.72f)));
    // Pulls the highlight in from the slanted ends by 17% of the width, up to 4.5 px, a limit
    // reached at a width of about 26.5 px.
    const auto m = juce::jmin (0.17f * f.getWidth(), 4.5f);
    g.setColour (at (c, pick (0.18f, 0.11f)));
    g.drawLine (f.getX() + m, f.getY() + 2.65f, f.getRight() - m, f.getY() + 2.65f, 0.72f);

    const auto glyphColour = juce::Colour (0xffbed5df).interpolatedWith (c, pick (0.28f, 0.16f));
    // The two factors multiply to about 0.81 for an active chip and 0.53 for an inactive one.
    drawGlyph (g, { f.getX() + 3.2f, f.getY() + 2.0f, juce::jmax (0.0f, f.getWidth() - 6.4f), juce::jmax (0.0f, f.getHeight() - 4.0f) }, glyph,
               glyphColour, pick (0.88f, 0.68f) * pick (0.92f, 0.78f), 0.0f);
}
} // namespace

// Statuses 3 and 4, which paintMessage words as MISSING and ERROR, have their own slots; the other
// statuses share slot 12. The message panel and the detail label both take their colour from here,
// so they agree.
juce::Colour SampleHexWaveformComponent::accent() const
{
    const auto& c = palette.colours;
    return viewState.status == 4 ? c[15] : viewState.status == 3 ? c[14]
                                                                 : c[12];
}

// An envelope that is present stays on view in statuses 1 and 4 as well as 2, while statuses 0 and
// 3 show the message panel even if one is held. paintWaveform is reached only through this test,
// so it can count on at least one column.
bool SampleHexWaveformComponent::waveformDrawable() const noexcept
{
    return asset != nullptr && ! envelope.empty() && (viewState.status == 1 || viewState.status == 2 || viewState.status == 4);
}

// Hashes what paintBackground depends on, by xor and multiply, into the key that paint compares
// with the cached one. Whatever new input paintBackground comes to read must be mixed in here too,
// or the old image stays on screen after that input changes.
juce::int64 SampleHexWaveformComponent::backgroundKey (float scale) const
{
    std::uint64_t h = 0x14650fb0739d0383ull;
    const auto mix = [&h] (std::uint64_t v)
    {
        h ^= v;
        h *= 0x100000001b3ull;
    };
    mix ((std::uint64_t) getWidth());
    mix ((std::uint64_t) getHeight());
    // The scale counts in hundredths, so 1.25 becomes 125 and differences too small to change the
    // rounded figure do not force a redraw.
    mix ((std::uint64_t) juce::roundToInt (scale * 100.0f));
    // The same condition picks the honeycomb's opacity in paintBackground; the two must stay
    // alike.
    mix (zerozizoda || waveformDrawable() ? 1u : 0u);
    for (const auto& c : palette.colours)
        mix (c.getARGB());
    // This chrome colour ends the frame's gradient but is not read from the view's own palette, so
    // the loop above does not cover it.
    mix (chromeColour (22).getARGB());
    return (juce::int64) h;
}

// Draws in the component's logical coordinates; the caller's transform supplies the pixel scale.
// Since the result is cached, nothing that changes from one paint to the next, such as hover or
// drag state, belongs here.
void SampleHexWaveformComponent::paintBackground (juce::Graphics& g) const
{
    const auto& c = palette.colours;
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The radius is 41% of the shorter side plus 18 px, so a 200 x 200 component gets about 89.4.
    // paint clips its content with the same formula, and changing only one of them would let
    // content spill over the frame or stop short of it.
    const auto outer = flatTopHexagon ({ w * 0.5f, h * 0.5f }, (juce::jmin (w, h) + 18.0f) * 0.41f);
    const auto box = outer.getBounds();
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (outer);

    juce::ColourGradient frame (c[0], box.getCentreX(), box.getY(), at (chromeColour (22), 0.975f), box.getCentreX(), box.getBottom(), false);
    frame.addColour (0.16, c[1]);
    frame.addColour (0.52, c[2]);
    frame.addColour (0.84, VisualColours::scaled (c[3], 0.9259259f));
    g.setGradientFill (frame);
    g.fillPath (outer);

    g.setColour (at (c[4], 0.02f));
    g.fillPath (outer);
    // The honeycomb is fainter behind a waveform or the grain display than behind the message
    // panel.
    const auto n = zerozizoda || waveformDrawable() ? 0.05f : 0.07f;
    const auto l = box.getX() + 0.075f * box.getWidth(), wPrime = box.getWidth() * 0.85f;
    const auto t = box.getY() + 0.085f * box.getHeight(), hPrime = box.getHeight() * 0.83f;
    // shift is half of pitch, so a row moved by it has its cells midway between those of an
    // unmoved row.
    constexpr float step = 11.4f, shift = 12.990381f, pitch = 25.980762f;
    juce::Path first, second;
    // The rows and columns start and end outside the box so that no bare strip shows at its edges;
    // the hexagonal clip set above trims the excess.
    for (auto y = t - 15.0f; y < t + hPrime + 15.0f; y += step)
    {
        const auto odd = ((int) ((y - t) / step)) % 2 != 0;
        for (auto x = l - shift + (odd ? shift : 0.0f); x < l + wPrime + shift; x += pitch)
        {
            first.addPath (pointyTopHexagon ({ x, y }, 7.2f));
            second.addPath (pointyTopHexagon ({ x + 0.45f, y + 0.45f }, 7.2f));
        }
    }
    g.setColour (at (c[4], n));
    g.strokePath (first, juce::PathStrokeType (0.62f));
    // The second honeycomb lies 0.45 px down and to the right of the first, at 22% of its opacity:
    // 0.011 when the first is drawn at 0.05.
    g.setColour (at (c[5], 0.22f * n));
    g.strokePath (second, juce::PathStrokeType (0.48f));
}

void SampleHexWaveformComponent::paint (juce::Graphics& g)
{
    themePaletteFor (this);
    // A context scale under 1 is raised to 1, so the cached image is not made smaller than the
    // component.
    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto key = backgroundKey (scale);
    // The validity test covers the first paint, when there is no image yet, whatever the stored
    // key happens to be.
    if (key != cachedBackgroundKey || ! background.isValid())
    {
        // The frame and its honeycomb change only with the size, the colours and whether a waveform
        // shows: drawn once into an image at the context's pixel scale.
        background = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) getWidth() * scale)),
                                  juce::jmax (1, juce::roundToInt ((float) getHeight() * scale)), true);
        juce::Graphics layer (background);
        // With this transform paintBackground can use logical sizes: at scale 2 a 200 px wide
        // component fills a 400 px wide image, which drawImage below fits back into the local
        // bounds.
        layer.addTransform (juce::AffineTransform::scale (scale));
        paintBackground (layer);
        cachedBackgroundKey = key;
    }
    g.drawImage (background, getLocalBounds().toFloat());

    const auto w = (float) getWidth(), h = (float) getHeight();
    juce::Graphics::ScopedSaveState state (g);
    // From here to the end of paint everything, chips and drop highlight included, is cut to the
    // frame's hexagon.
    g.reduceClipRegion (flatTopHexagon ({ w * 0.5f, h * 0.5f }, (juce::jmin (w, h) + 18.0f) * 0.41f));

    const auto area = getWaveformArea();
    // While zerozizoda is set, the centre line, waveform, markers, message and detail are skipped,
    // and only the chips and the drop highlight are drawn over the background.
    if (! zerozizoda)
    {
        if (area.getWidth() > 0.0f)
        {
            g.setColour (byte (juce::Colours::white, 7));
            // The cast drops the fraction, 40.7 becoming 40, so the 1 px line starts on a whole
            // logical pixel instead of blurring across two.
            g.fillRect (area.getX(), (float) (int) (area.getY() + area.getHeight() / 2.0f), area.getWidth(), 1.0f);
        }
        if (waveformDrawable())
        {
            paintWaveform (g, area);
            paintMarkers (g, area);
        }
        else
            paintMessage (g, area);
        // Comes after either branch because the label can lie over a waveform as well as over the
        // message panel.
        paintDetail (g);
    }
    paintChips (g);

    // Painted last so that the tint covers the chips too. Slot 12 marks a drop that would be
    // accepted, slot 15 one that would not.
    if (dragHover)
    {
        const auto tint = dragAccepted ? palette.colours[12] : palette.colours[15];
        const auto b = getHexagonBounds();
        g.setColour (byte (tint, 31));
        g.fillPath (flatTopHexagon (b.getCentre(), b.getWidth() * 0.5f));
        g.setColour (byte (tint, 102));
        g.drawRoundedRectangle (area.getX() - 8.0f, area.getY() - 10.0f, area.getWidth() + 16.0f, area.getHeight() + 20.0f, 8.0f, 1.0f);
    }
}

// Each column holds four values: entries 1 and 3 are averaged for the upper edge, 0 and 2 for the
// lower. In an area 100 px tall starting at y = 0, the column {-0.6, 0.8, -0.4, 0.6} averages to
// 0.7 and -0.5, giving a top at 18.5 and a bottom at 72.5.
void SampleHexWaveformComponent::paintWaveform (juce::Graphics& g, juce::Rectangle<float> a) const
{
    const auto& c = palette.colours;
    const auto n = (int) envelope.size();
    // A scale of 45% of the height leaves a 5% margin above and below for values within -1 to 1.
    const auto cy = a.getY() + a.getHeight() / 2.0f, s = 0.45f * a.getHeight();
    juce::Path upper, lower, fill;
    std::vector<juce::Point<float>> bottoms ((size_t) n);
    for (int j = 0; j < n; ++j)
    {
        // Reversing changes only which column is read, not the x order: with five columns, j = 0
        // reads column 4. The stored envelope is left as it is.
        const auto& column = envelope[(size_t) (viewState.reverse ? n - 1 - j : j)];
        // The lower limit of 1 avoids dividing by zero when there is a single column, which then
        // sits at the left edge.
        const auto x = a.getX() + (float) j / (float) juce::jmax (1, n - 1) * a.getWidth();
        const juce::Point<float> top (x, cy - (column[1] + column[3]) / 2.0f * s), bottom (x, cy - (column[0] + column[2]) / 2.0f * s);
        bottoms[(size_t) j] = bottom;
        if (j == 0)
        {
            upper.startNewSubPath (top);
            lower.startNewSubPath (bottom);
            fill.startNewSubPath (top);
        }
        else
        {
            upper.lineTo (top);
            lower.lineTo (bottom);
            fill.lineTo (top);
        }
    }
    // The outline ran left to right along the tops; returning right to left along the stored
    // bottoms closes it round the body without crossing itself from side to side.
    for (auto j = n - 1; j >= 0; --j)
        fill.lineTo (bottoms[(size_t) j]);
    fill.closeSubPath();

    g.setGradientFill ({ byte (c[6], 51), a.getX(), a.getY(), byte (c[4], 18), a.getRight(), a.getBottom(), false });
    g.fillPath (fill);
    g.setColour (byte (c[5], 199));
    g.strokePath (upper, roundStroke (1.15f));
    g.setColour (byte (c[4], 117));
    g.strokePath (lower, roundStroke (0.85f));
    g.setColour (byte (c[5], 51));
    g.drawLine (a.getX(), cy, a.getRight(), cy, 0.85f);
}

// With status 2 the layers go down in order: dimmed ends, kept region, loop span, marker lines,
// readout. The fills come first so that they do not tint the lines.
void SampleHexWaveformComponent::paintMarkers (juce::Graphics& g, juce::Rectangle<float> a) const
{
    const auto& c = palette.colours;
    if (viewState.status != 2)
    {
        // Passive lines: without a loaded sample nothing can be dragged.
        g.setColour (at (c[8], 0.45f));
        g.drawLine (markerX (startMarker, a), a.getY(), markerX (startMarker, a), a.getBottom(), 1.0f);
        g.setColour (at (c[9], 0.35f));
        g.drawLine (markerX (endMarker, a), a.getY(), markerX (endMarker, a), a.getBottom(), 0.85f);
        return;
    }

    const auto xs = markerX (startMarker, a), xe = markerX (endMarker, a);
    // The edges are sorted because the start may lie to the right of the end: 180 and 60 give lo =
    // 60 and hi = 180. The jlimit calls below also need lo to be no greater than hi.
    const auto lo = juce::jmin (xs, xe), hi = juce::jmax (xs, xe);
    g.setColour (byte (juce::Colours::black, 46));
    if (lo > a.getX())
        g.fillRect (juce::Rectangle<float> (a.getX(), a.getY(), lo - a.getX(), a.getHeight()));
    if (hi < a.getRight())
        g.fillRect (juce::Rectangle<float> (hi, a.getY(), a.getRight() - hi, a.getHeight()));
    if (lo < hi)
    {
        g.setColour (at (c[8], dragging ? 0.17f : 0.12f));
        g.fillRect (juce::Rectangle<float> (lo, a.getY(), hi - lo, a.getHeight()));
        g.setColour (byte (c[8], 46));
        g.drawRoundedRectangle (lo - 0.5f, a.getY() - 2.0f, hi - lo + 1.0f, a.getHeight() + 4.0f, 3.0f, 0.7f);
    }
    const auto loop = viewState.mode == 2;
    if (loop)
    {
        const auto l1 = markerX (loopStartMarker, a), l2 = markerX (loopEndMarker, a);
        // The loop's ends are sorted and then held inside the kept region. With lo = 60 and hi =
        // 180, a loop from 200 to 240 collapses to 180 at both ends, and the test below skips it.
        const auto from = juce::jlimit (lo, hi, juce::jmin (l1, l2)), to = juce::jlimit (lo, hi, juce::jmax (l1, l2));
        if (to > from)
        {
            g.setColour (at (c[7], dragging ? 0.16f : 0.10f));
            g.fillRect (juce::Rectangle<float> (from, a.getY(), to - from, a.getHeight()));
        }
    }

    // The emphasis flag matters only for a marker at rest. Dragging is tested before hover, so a
    // marker that is both gets the drag look: a 6 px halo under a thicker, nearly opaque line.
    const auto line = [&] (MarkerKind k, juce::Colour colour, bool emphasised)
    {
        const auto x = markerX (k, a);
        auto alpha = emphasised ? 0.68f : 0.52f, thickness = emphasised ? 1.25f : 0.95f;
        if (dragging && k == dragKind)
        {
            g.setColour (byte (colour, 41));
            g.drawLine (x, a.getY() - 4.0f, x, a.getBottom() + 4.0f, 6.0f);
            alpha = 0.96f;
            thickness = 2.15f;
        }
        else if (k == hoverMarker)
        {
            alpha = 0.84f;
            thickness = 1.75f;
        }
        g.setColour (at (colour, alpha));
        g.drawLine (x, a.getY() - 2.0f, x, a.getBottom() + 2.0f, thickness);
    };
    line (startMarker, c[8], true);
    line (endMarker, c[9], true);
    // The loop lines follow the start and end lines and so lie on top where they coincide.
    if (loop)
    {
        line (loopStartMarker, c[10], false);
        line (loopEndMarker, c[11], false);
    }
    paintDragReadout (g, a);
}

// Shows a label 82 px wide, centred on the dragged marker and held within 8 px of the area's
// sides.
void SampleHexWaveformComponent::paintDragReadout (juce::Graphics& g, juce::Rectangle<float> a) const
{
    if (! dragging || dragKind == noMarker)
        return;
    const auto m = markerX (dragKind, a) - 41.0f;
    // For an area from x = 50 to 250, a marker at 60 would put the box at 19, which becomes 42; a
    // marker at 245 would put it at 204, which becomes 176.
    const auto x = m < a.getX() - 8.0f ? a.getX() - 8.0f : juce::jmin (m, a.getX() + a.getWidth() - 82.0f + 8.0f);
    const juce::Rectangle<float> box (x, a.getY() - 22.0f, 82.0f, 16.0f);
    g.setColour (byte (juce::Colours::black, 184));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (byte (palette.colours[12], 166));
    g.drawRoundedRectangle (box, 4.0f, 0.8f);
    g.setColour (byte (juce::Colours::white, 230));
    g.setFont (ombrix::makeRajdhaniFont (9.0f, juce::Font::bold));
    g.drawFittedText (dragReadoutText(), juce::Rectangle<float> (box.getX() + 3.0f, box.getY(), 76.0f, 16.0f).toNearestInt(),
                      juce::Justification::centred, 1);
}

// Fills the waveform's place whenever waveformDrawable is false, which includes status 2 with no
// asset or an empty envelope.
void SampleHexWaveformComponent::paintMessage (juce::Graphics& g, juce::Rectangle<float> a) const
{
    // Indexed by status, so the order matters. The entry for status 2 is blank because the display
    // name, or SAMPLE if there is none, replaces it below; an acceptable drag overrides the
    // wording in every status.
    static const char* const byStatus[] = { "DROP SAMPLE", "LOADING", "", "MISSING", "ERROR" };
    juce::String text = dragHover && dragAccepted ? "DROP TO LOAD" : byStatus[juce::jlimit (0, 4, viewState.status)];
    if (! (dragHover && dragAccepted) && viewState.status == 2)
        text = viewState.displayName.isEmpty() ? juce::String ("SAMPLE") : viewState.displayName;

    const auto colour = accent();
    const juce::Rectangle<float> p (a.getX() + 2.0f, a.getY() + 6.0f, juce::jmax (0.0f, a.getWidth() - 4.0f), juce::jmax (0.0f, a.getHeight() - 12.0f));
    g.setColour (byte (colour, 19));
    g.fillRoundedRectangle (p, 6.0f);
    drawHexMesh (g, p.reduced (3.0f, 2.0f), dragHover ? 0.72f : 0.44f, 10.5f);
    g.setColour (byte (juce::Colours::black, 56));
    g.fillRoundedRectangle ({ p.getX() + 10.0f, p.getY() + 0.28f * p.getHeight(), juce::jmax (0.0f, p.getWidth() - 20.0f), 0.44f * p.getHeight() }, 5.0f);
    // The words lie on the dark band over the frame's middle: where the accent does not read there (the light
    // skin's crimson on its dark hexagon), its nearest shade that does.
    const auto band = [&] (juce::Colour frame)
    { return frame.withAlpha ((juce::uint8) 255).overlaidWith (byte (colour, 19)).overlaidWith (byte (juce::Colours::black, 56)); };
    // band repeats the fills above, the accent at 19 and then black at 56, over an opaque frame
    // colour, so a change to either alpha must be made in both places. Slots 1 and 2 are the frame
    // gradient's stops at 0.16 and 0.52.
    g.setColour (OMBRIX::UI::readableOver (byte (colour, 224), { band (palette.colours[1]), band (palette.colours[2]) }));
    g.setFont (ombrix::makeRajdhaniFont (text == "DROP SAMPLE" ? 13.0f : 14.0f, juce::Font::bold));
    const auto box = juce::Rectangle<float> (a.getX() + 2.0f, a.getY(), juce::jmax (0.0f, a.getWidth() - 4.0f), juce::jmax (0.0f, a.getHeight())).toNearestInt();
    g.drawFittedText (text, box, juce::Justification::centred, 2);
}

// Only statuses 1, 3 and 4 show a detail; in 0 and 2 the text is ignored even if it is set.
void SampleHexWaveformComponent::paintDetail (juce::Graphics& g) const
{
    const auto s = viewState.status;
    if ((s != 1 && s != 3 && s != 4) || viewState.detail.isEmpty())
        return;
    const auto b = getHexagonBounds();
    const juce::Rectangle<float> r (b.getX() + 0.2f * b.getWidth(), b.getY() + 0.23f * b.getHeight(), 0.6f * b.getWidth(), 18.0f);
    g.setColour (byte (juce::Colours::black, 107));
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (byte (accent(), 219));
    g.setFont (ombrix::makeRajdhaniFont (9.5f, juce::Font::plain));
    // The height is set again after rounding so that the text box stays 18 px tall.
    g.drawFittedText (viewState.detail, r.toNearestInt().withHeight (18), juce::Justification::centred, 1);
}

// Draws the upper pair, of which zerozizoda lights exactly one, and then a lower row of two chips
// when it is set or three when it is not. The count passed to getChipBounds must match the row
// being drawn, since it takes part in the layout.
void SampleHexWaveformComponent::paintChips (juce::Graphics& g) const
{
    const auto& c = palette.colours;
    drawChipTray (g, getUpperChipBounds (0).getUnion (getUpperChipBounds (1)));
    drawChip (g, getUpperChipBounds (0), 1, c[4], ! zerozizoda);
    drawChip (g, getUpperChipBounds (1), 12, c[12], zerozizoda);

    const auto count = zerozizoda ? 2 : 3;
    drawChipTray (g, getChipBounds (0, count).getUnion (getChipBounds (count - 1, count)));
    if (! zerozizoda)
    {
        drawChip (g, getChipBounds (2, 3), 3, pitchTimeAccent ? c[12] : c[4], pitchTimeAccent);
        const auto loop = viewState.mode == 2;
        // Modes 0, 1 and 2 map to glyphs 17, 18 and 19. This chip is drawn active in every mode
        // because it shows a choice rather than an on or off state.
        drawChip (g, getChipBounds (0, 3), 17 + viewState.mode, loop ? c[10] : c[12], true);
        drawChip (g, getChipBounds (1, 3), viewState.reverse ? 21 : 20, viewState.reverse ? c[12] : c[4], viewState.reverse);
        return;
    }

    // Indexed by grainDirection, which must therefore be from 0 to 3.
    static const int directionGlyphs[] = { 20, 21, 19, 12 };
    drawChip (g, getChipBounds (0, 2), directionGlyphs[grainDirection], c[12], true);
    drawChip (g, getChipBounds (1, 2), 18, grainFreeze ? c[12] : c[4], grainFreeze);
    g.setColour (byte (c[17], 194));
    // At the smallest size that reads (the grain state's 6.8 px did not), narrowed to fit the chips' width.
    g.setFont (ombrix::makeRajdhaniFontKerned (OMBRIX::UI::kSmallestFigureTextHeight, juce::Font::plain, 0.04f));
    g.drawFittedText (grainView.grainStateText(), getGrainStatusBounds(), juce::Justification::centred, 1);
}

// JUCE calls this after the child components have painted, so the bubble lies over them. The
// hexagonal clip from paint has ended by then and does not cut it.
void SampleHexWaveformComponent::paintOverChildren (juce::Graphics& g)
{
    paintToast (g);
}

void SampleHexWaveformComponent::paintToast (juce::Graphics& g) const
{
    if (! toastActive || toastText.isEmpty())
        return;
    const auto count = zerozizoda ? 2 : 3;
    // An anchor without area falls back to the first chip of the lower row.
    const auto anchor = toastAnchor.getWidth() > 0 && toastAnchor.getHeight() > 0 ? toastAnchor : getChipBounds (0, count);
    const auto u = getChipBounds (0, count).getUnion (getChipBounds (1, count));
    const auto font = ombrix::makeRajdhaniFontKerned (10.5f, juce::Font::bold, 0.06f);
    // Rounds the text width up and adds 12 px of padding, within 54 to 78: a 50 px text gives 62,
    // a 30 px one gives 54, and a longer one is fitted into 78.
    const auto bw = juce::jlimit (54, 78, (int) std::ceil (ombrix::measuredTextWidth (font, toastText)) + 12);
    const auto top = juce::jmax (u.getY() - 20, 6);
    const auto m = u.getX() + u.getWidth() / 2 - bw / 2;
    // Keeps 4 px free at both sides: in a 200 px wide component a 62 px bubble starts at 134 at
    // the furthest and ends at 196.
    const auto left = m < 4 ? 4 : juce::jmin (m, juce::jmax (getWidth() - 8, 0) + 4 - bw);
    // The pointer aims at the anchor's centre but stays 10 px from the bubble's ends, so its 10 px
    // wide base clears the rounded corners.
    const auto px = (float) juce::jlimit (left + 10, left + bw - 10, anchor.getX() + anchor.getWidth() / 2);

    juce::Path bubble;
    bubble.addRoundedRectangle ((float) left, (float) top, (float) bw, 18.0f, 4.5f);
    // The base starts half a pixel inside the 18 px tall body, so no gap shows between the two
    // shapes.
    bubble.addTriangle (px - 5.0f, (float) top + 17.5f, px, (float) top + 23.0f, px + 5.0f, (float) top + 17.5f);
    g.setColour (byte (juce::Colours::black, 76));
    g.fillPath (bubble, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (palette.colours[16]);
    g.fillPath (bubble);
    g.setColour (byte (toastColour, 163));
    g.strokePath (bubble, roundStroke (0.85f));
    g.setColour (byte (juce::Colours::white, 11));
    g.strokePath (bubble, roundStroke (0.45f));
    g.setColour (byte (toastColour.interpolatedWith (palette.colours[17], 0.18f), 240));
    g.setFont (font);
    g.drawFittedText (toastText, { left + 5, top + 1, juce::jmax (0, bw - 10), 16 }, juce::Justification::centred, 1);
}
} // namespace OMBRIX::UI
