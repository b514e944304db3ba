// How the waveform editor paints: the chrome background with its grid and
// time ruler, the waveform lanes from the peak cache, the play and loop
// regions, the four marker flags, the warnings for markers far from a zero
// crossing, the card shown while no sample is loaded and the overlay of a
// file dragged over it.
#include "ui/sampleeditor/SampleWaveformEditor.h"

#include "engine/ChangeHash.h"
#include "engine/samples/SampleAsset.h"
#include "ui/common/Fonts.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/SampleChrome.h"
#include "ui/sampleeditor/SamplePeakCache.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
using Marker = SampleWaveformEditor::Marker;

// Named entries of the chrome palette.
enum : int
{
    // Indices into the palette that chromeColour reads. The marker colours 30, 61, 62 and 32 also
    // appear as plain numbers in the marker table of SampleWaveformEditor.cpp, which colours the
    // readout.
    backgroundDeep = 21,
    backgroundRaised = 24,
    chromeRaised = 25,
    cardBottom = 27,
    chromeTop = 28,
    accentBright = 30,
    accentSecondary = 31,
    accentSecondaryBright = 32,
    accentPrimaryDeep = 61,
    traceColour = 62,
    traceWash = 69,
    markerOnLight = 71,
    warning = 72,
    error = 73
};

// Alpha runs from 0 to 255. The cast selects JUCE's byte overload of withAlpha; the other overload
// takes a float from 0 to 1.
juce::Colour named (int entry, int alphaByte)
{
    return chromeColour (entry).withAlpha ((juce::uint8) alphaByte);
}

// 9.5 gives "9.50s" and 12.34 gives "12.3s", the same switch of precision at 10 seconds as in the
// drag readout.
juce::String secondsText (double t)
{
    return juce::String (t, t < 10.0 ? 2 : 1) + "s";
}
} // namespace

// Layers go from back to front: panel and ruler, waveform, shaded regions with markers, crossing
// warnings, then the file-drag overlay above everything. Marker layers need a loaded sample;
// otherwise the status card fills their place.
void SampleWaveformEditor::paint (juce::Graphics& g)
{
    themePaletteFor (this);
    const auto a = area();
    drawBackground (g, a);
    if (isLoaded())
    {
        drawWaveform (g, a);
        drawRegionsAndMarkers (g, a);
        drawCrossingWarnings (g, a);
    }
    else
        drawStatusCard (g, a);

    if (dragOver)
    {
        const auto c = chromeColour (dragAcceptable ? traceColour : error);
        // The area is 20 pixels narrower and 16 lower than the component, so adding 16 to both
        // leaves 2 pixels at each side and covers the full height.
        const juce::Rectangle<float> r (2, 0, juce::jmax (a.getWidth() + 16, 0.0f), juce::jmax (a.getHeight() + 16, 0.0f));
        g.setColour (c.withAlpha ((juce::uint8) 0x1f));
        g.fillRoundedRectangle (r, 8);
        g.setColour (c.withAlpha ((juce::uint8) 0x8c));
        g.drawRoundedRectangle (r, 8, 1.4f);
    }
}

void SampleWaveformEditor::drawBackground (juce::Graphics& g, juce::Rectangle<float> a) const
{
    const auto x = a.getX(), y = a.getY(), w = a.getWidth(), h = a.getHeight();
    drawChromePanel (g, a, chromeColour (active ? accentBright : traceColour), active, 7);

    // A darker strip, at most 22 pixels high, backs the time ruler along the top.
    const auto inner = a.reduced (1);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x3d));
    g.fillRoundedRectangle (inner.withHeight (juce::jmin (inner.getHeight(), 22.0f)).reduced (2), 4);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x05));
    // Eleven lines make twelve columns. Rounding x to whole pixels keeps the one-pixel lines
    // sharp.
    for (int i = 1; i <= 11; ++i)
        g.fillRect ((float) juce::roundToInt ((float) i * (w - 2) / 12 + x + 1), y + 9, 1.0f, juce::jmax (0.0f, h - 13));
    // The horizontal lines divide only the part below the ruler strip into quarters.
    const auto bodyTop = y + juce::jmin (inner.getHeight(), 22.0f), bodyH = juce::jmax (0.0f, y + h - bodyTop);
    g.setColour (named (traceColour, 0x08));
    for (int i = 1; i <= 3; ++i)
        g.drawLine (x + 2, bodyTop + bodyH * (float) i / 4, x + w - 2, bodyTop + bodyH * (float) i / 4, 1);

    // Without a rate and a length there is no duration to label, so the ruler is left out.
    if (isLoaded() && info.sourceSampleRate > 0.0 && info.lengthSamples > 0)
    {
        const auto duration = (double) info.lengthSamples / info.sourceSampleRate;
        g.setFont (ombrix::makeRajdhaniFont (9.5f, juce::Font::plain));
        // Five ticks label the visible range, not the whole sample: an 8 second sample viewed from
        // 0.5 to 1 reads 4.00s, 5.00s, 6.00s, 7.00s and 8.00s.
        for (int k = 0; k <= 4; ++k)
        {
            const auto tx = x + (float) k * w / 4;
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x29));
            g.drawLine (tx, y + 4, tx, y + 10, 1);
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x47));
            g.drawText (secondsText ((viewStart + (viewEnd - viewStart) * (float) k / 4) * duration), juce::Rectangle<float> (tx + 4, y + 4, 52, 12),
                        juce::Justification::centredLeft, false);
        }
    }
    if (active)
    {
        g.setColour (named (accentBright, 0x1f));
        g.drawLine (x + 9, y + 1.5f, x + w - 9, y + 1.5f, 1);
    }
}

// Everything drawWaveformLanes reads has to be represented in the key. A new input left out of it
// would leave the old image on screen after that input changes.
void SampleWaveformEditor::drawWaveform (juce::Graphics& g, juce::Rectangle<float> a)
{
    // The lanes change only with the levels, the view, the flags and the theme, while the markers
    // move over them at every step of a drag: they are drawn once into an image at the context's
    // pixel scale.
    ChangeHash key;
    for (const auto v : { a.getX(), a.getY(), a.getWidth(), a.getHeight(), viewStart, viewEnd })
        key.addFloat (v);
    key.addInt32 (getWidth());
    key.addInt32 (getHeight());
    // Three flags packed into separate bits, so each combination gives its own byte. The ready bit
    // makes the lanes redraw once the cache has its peaks.
    key.addByte ((std::uint8_t) ((reversed ? 1 : 0) | (active ? 2 : 0) | (cache.isReady() ? 4 : 0)));
    key.addInt32 (info.numChannels);
    // The address identifies the sample; its contents are not hashed.
    key.addUint64 ((std::uint64_t) reinterpret_cast<std::uintptr_t> (cache.getSample().get()));
    // The two palette colours the lanes use, which makes a theme change redraw them.
    for (const auto entry : { (int) traceColour, (int) accentSecondaryBright })
        key.addUint32 (chromeColour (entry).getARGB());
    lanes.draw (g, *this, key.get(), [this, a] (juce::Graphics& image)
                { drawWaveformLanes (image, a); });

    // The letters are drawn on every paint, outside the image. The buckets are those from the
    // latest lane drawing, so this check has to follow lanes.draw; when they are empty there are
    // no lanes to label.
    if (juce::jlimit (1, 2, info.numChannels) == 2 && ! buckets.empty())
    {
        // Same split as in drawWaveformLanes, and the two must stay equal: a height of 206 gives
        // two lanes of 100 with a gap of 6, the second starting 106 down.
        const auto laneH = (a.getHeight() - 6) / 2;
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x47));
        g.setFont (ombrix::makeRajdhaniFont (10.0f, juce::Font::plain));
        for (int lane = 0; lane < 2; ++lane)
            g.drawText (lane == 0 ? "L" : "R",
                        juce::Rectangle<float> (a.getX(), a.getY() + (laneH + 6) * (float) lane + 2, 18, juce::jmax (laneH - 4, 0.0f)),
                        juce::Justification::centred, false);
    }
}

// Draws one lane for mono or two for stereo from min/max buckets that span the whole sample, using
// only those inside the view. Each lane gets a filled outline, its stroke, and a vertical bar per
// bucket on top.
void SampleWaveformEditor::drawWaveformLanes (juce::Graphics& g, juce::Rectangle<float> a)
{
    const auto x = a.getX(), y = a.getY(), w = a.getWidth(), h = a.getHeight();
    cache.copyLevel ((int) w, buckets);
    const auto count = (int) buckets.size();
    if (count == 0)
        return;
    // First and one-past-last visible bucket, rounded outwards so that partly visible ones are
    // included: 1000 buckets viewed from 0.25 to 0.5 give 250 to 500. At least one bucket is kept,
    // which the outline needs for its starting point.
    const auto i0 = juce::jlimit (0, count - 1, (int) std::floor ((float) count * viewStart));
    const auto i1 = juce::jmax (i0 + 1, juce::jmin (count, (int) std::ceil ((float) count * viewEnd)));
    const auto span = juce::jmax (viewEnd - viewStart, 1.0e-4f);
    // The x of a bucket's left edge, scaled like positionToX but without mirroring, since bucketAt
    // handles reversal through the index.
    const auto X = [&] (int k)
    { return ((float) k / (float) count - viewStart) / span * w + x; };
    // Files with more than two channels show two lanes, and a channel count of zero still gives
    // one.
    const auto lanes = juce::jlimit (1, 2, info.numChannels);

    for (int lane = 0; lane < lanes; ++lane)
    {
        float top, depth;
        if (lanes == 2)
        {
            const auto laneH = (h - 6) / 2;
            top = y + (laneH + 6) * (float) lane + 2;
            depth = juce::jmax (laneH - 4, 0.0f);
        }
        else
        {
            // The single lane takes the middle 64 % of the height, with 18 % left free above and
            // below.
            top = y + 0.18f * h + 2;
            depth = juce::jmax (0.64f * h - 4, 0.0f);
        }
        // A peak of 1 reaches 48 % of the depth from the centre, leaving a small margin in the
        // lane. Larger values are held at the lane's edge by toY.
        const auto centre = top + depth / 2, scale = 0.48f * depth;
        const auto toY = [&] (float v)
        { return juce::jlimit (top, top + depth, centre - scale * v); };

        g.setColour (atAlpha (chromeColour (traceColour), active ? 0.052f : 0.03f));
        g.fillRoundedRectangle (x, top, w, depth, 4);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x08));
        g.drawLine (x, centre, x + w, centre, 1);

        // Takes an index in display order. When reversed, index 0 of 1000 buckets reads bucket
        // 999.
        const auto bucketAt = [&] (int i) -> const PeakBucket&
        { return buckets[(size_t) (reversed ? count - 1 - i : i)]; };
        const auto hi = [&] (int i)
        { return lane == 0 ? bucketAt (i).max0 : bucketAt (i).max1; };
        const auto lo = [&] (int i)
        { return lane == 0 ? bucketAt (i).min0 : bucketAt (i).min1; };
        const auto cx = [&] (int i)
        { return (X (i) + X (i + 1)) / 2; };

        // Runs left to right along the maxima and back along the minima, so that one closed path
        // serves both the fill and the stroke.
        juce::Path outline;
        outline.startNewSubPath (cx (i0), toY (hi (i0)));
        for (int i = i0 + 1; i < i1; ++i)
            outline.lineTo (cx (i), toY (hi (i)));
        for (int i = i1 - 1; i >= i0; --i)
            outline.lineTo (cx (i), toY (lo (i)));
        outline.closeSubPath();
        g.setColour (atAlpha (chromeColour (traceColour), active ? 0.24f : 0.15f));
        g.fillPath (outline);
        g.setColour (atAlpha (chromeColour (accentSecondaryBright), active ? 0.78f : 0.55f));
        g.strokePath (outline, juce::PathStrokeType (active ? 1.15f : 0.9f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        g.setColour (atAlpha (chromeColour (traceColour), active ? 0.62f : 0.42f));
        for (int i = i0; i < i1; ++i)
        {
            const auto yTop = toY (hi (i)), yBottom = toY (lo (i));
            // Buckets without visible height, such as silence, get no bar.
            if (yBottom > yTop)
                g.fillRect ((float) juce::roundToInt (cx (i)), yTop, 1.0f, yBottom - yTop);
        }
    }
}

// Darkens what lies outside the play region and tints the loop. Every x is clamped to the area,
// because zooming can put markers far outside it.
void SampleWaveformEditor::drawRegionsAndMarkers (juce::Graphics& g, juce::Rectangle<float> a) const
{
    const auto clampX = [&a] (float v)
    { return juce::jlimit (a.getX(), a.getRight(), v); };
    const auto xs = clampX (positionToX (getMarkerValue (Marker::start))), xe = clampX (positionToX (getMarkerValue (Marker::end)));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x70));
    // With a reversed display Start lies to the right of End, so the shading works from the
    // smaller and larger x rather than from the marker names.
    g.fillRect (a.getX(), a.getY(), juce::jmin (xs, xe) - a.getX(), a.getHeight());
    g.fillRect (juce::jmax (xs, xe), a.getY(), a.getRight() - juce::jmax (xs, xe), a.getHeight());

    const auto xls = clampX (positionToX (getMarkerValue (Marker::loopStart))), xle = clampX (positionToX (getMarkerValue (Marker::loopEnd)));
    const auto l0 = juce::jmin (xls, xle), l1 = juce::jmax (xls, xle);
    // A loop wholly outside the view has both ends clamped to the same edge and is skipped: with a
    // view of 0.4 to 0.6, a loop of 0.1 to 0.3 collapses onto the left edge.
    if (l1 > l0)
    {
        g.setColour (chromeColour (traceWash));
        g.fillRect (l0, a.getY(), l1 - l0, a.getHeight());
        g.setColour (atAlpha (chromeColour (accentSecondary), chromeIsLight() ? 0.42f : 0.28f));
        g.drawLine (l0, a.getY() + 2, l1, a.getY() + 2, 1);
        g.drawLine (l0, a.getBottom() - 2, l1, a.getBottom() - 2, 1);
    }

    drawMarker (g, a, Marker::start, chromeColour (accentBright), 18);
    drawMarker (g, a, Marker::end, chromeColour (accentPrimaryDeep), 18);
    drawMarker (g, a, Marker::loopStart, chromeColour (traceColour), 17);
    drawMarker (g, a, Marker::loopEnd, chromeColour (accentSecondaryBright), 17);
}

// Draws the vertical line first and the tab over its upper end. Being dragged outranks being
// hovered, which outranks the editor being active, in choosing strength and thickness.
void SampleWaveformEditor::drawMarker (juce::Graphics& g, juce::Rectangle<float> a, Marker m, juce::Colour c, float tabW) const
{
    const auto x = positionToX (getMarkerValue (m));
    // The 20 pixel margin still draws markers just past the edge, whose tabs are pushed back
    // inside.
    if (x < a.getX() - 20 || x > a.getRight() + 20)
        return;
    const bool light = chromeIsLight();
    const bool isDragged = dragging && dragged == m, isHovered = hovered == m;
    const bool emphasised = isDragged || isHovered;
    const auto emphasis = isDragged ? 1.0f : (isHovered ? 0.88f : (active ? 0.74f : 0.52f));
    const auto thickness = isDragged ? 2.0f : (isHovered ? 1.45f : 1.0f);
    // Light themes use one colour for all markers in place of the one passed in, so there the
    // letter tells them apart.
    if (light)
        c = chromeColour (markerOnLight);
    const auto baseAlpha = light ? 0.68f : 0.46f;
    const auto y = a.getY(), h = a.getHeight();

    g.setColour (atAlpha (c, baseAlpha * emphasis));
    g.drawLine (x, y + 15, x, y + h - 2, thickness + (light ? 0.35f : 0.0f));
    g.setColour (atAlpha (juce::Colours::black, light ? 0.52f : 0.42f));
    g.drawLine (x + 1, y + 18, x + 1, y + h - 2, 1);

    const auto tabH = emphasised ? 18.0f : 16.0f;
    // Both tab sizes start 1 pixel below the area's top, so an emphasised tab grows downwards
    // only.
    const auto tabTop = y + (emphasised ? 10.0f : 9.0f) - tabH / 2;
    // Keeps the tab inside the area while its line sits at the edge: with the area starting at 10
    // and a marker at x 10, an 18 pixel tab starts at 11 instead of 1. The inner jmax keeps the
    // limits in order when the area is narrower than the tab.
    const auto tabLeft = juce::jlimit (a.getX() + 1, juce::jmax (a.getX() + 1, a.getRight() - tabW - 1), x - tabW / 2);
    const juce::Rectangle<float> tab (tabLeft, tabTop, tabW, tabH);
    const auto shape = makeChamferedRectPath (tab, 3.5f);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x8f));
    g.fillPath (shape, juce::AffineTransform::translation (0, 1.25f));
    juce::ColourGradient body (named (chromeRaised, 0xeb), 0, tab.getY(), named (backgroundDeep, 0xfa), 0, tab.getBottom(), false);
    body.addColour (0.55, named (backgroundRaised, 0xd1));
    g.setGradientFill (body);
    g.fillPath (shape);
    g.setColour (atAlpha (c, light ? (emphasised ? 0.24f : 0.15f) : (emphasised ? 0.16f : 0.08f)));
    g.fillPath (shape);
    g.setColour (light ? atAlpha (c, 0.34f) : atAlpha (juce::Colours::white, 0.055f));
    g.strokePath (shape, juce::PathStrokeType (light ? 1.05f : 0.8f));
    g.setColour (atAlpha (c, light ? (emphasised ? 0.9f : 0.66f) : (emphasised ? 0.76f : 0.42f)));
    g.drawLine (tab.getX() + 3, tab.getBottom() - 1, tab.getRight() - 3, tab.getBottom() - 1, light ? 1.15f : 1.0f);
    juce::Path pointer;
    // The base is centred on the tab but the tip sits at the marker's true x, so a tab that was
    // pushed inwards still points to its line.
    pointer.addTriangle (tab.getCentreX() - 3.5f, tab.getBottom() - 1, tab.getCentreX() + 3.5f, tab.getBottom() - 1, x, tab.getBottom() + 4);
    g.setColour (atAlpha (c, (light ? 0.46f : 0.32f) * emphasis));
    g.fillPath (pointer);

    g.setFont (ombrix::makeRajdhaniFont (10.5f, juce::Font::bold));
    // In enum order from Start, like the marker table behind the readout, so tab and readout show
    // the same letter.
    static const char* const letters[] = { "S", "E", "L", "R" };
    const auto letter = letters[juce::jlimit (0, 3, (int) m - 1)];
    if (light)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x6b));
        g.drawText (letter, tab.translated (0, 1), juce::Justification::centred, false);
    }
    g.setColour (atAlpha (c, emphasised ? 0.98f : (light ? 0.9f : 0.76f)));
    g.drawText (letter, tab, juce::Justification::centred, false);
}

// Puts a small triangle at the bottom edge under a marker when the crossing the cache returns is
// more than 48 samples from the marker's own index. From index 1000, a returned 1060 is marked and
// 1040 is not. Nothing is drawn until the cache is ready.
void SampleWaveformEditor::drawCrossingWarnings (juce::Graphics& g, juce::Rectangle<float> a) const
{
    if (! cache.isReady())
        return;
    g.setColour (named (warning, 0xb8));
    for (const auto m : { Marker::start, Marker::end, Marker::loopStart, Marker::loopEnd })
    {
        const auto i = positionToSampleIndex (getMarkerValue (m));
        const auto x = positionToX (getMarkerValue (m));
        // Markers scrolled out of the view get no triangle.
        if (std::abs (cache.snapToZeroCrossing (i, 48) - i) > 48 && x >= a.getX() && x <= a.getRight())
        {
            juce::Path triangle;
            triangle.addTriangle (x - 4, a.getBottom() - 8, x + 4, a.getBottom() - 8, x, a.getBottom() - 1);
            g.fillPath (triangle);
        }
    }
}

// Drawn whenever isLoaded is false. That includes a status of Loaded whose sample has not arrived,
// which keeps the default text just as Empty does.
void SampleWaveformEditor::drawStatusCard (juce::Graphics& g, juce::Rectangle<float> a) const
{
    juce::String title = "DROP OR LOAD SAMPLE", detail = juce::String ("OSC ") + (oscillator == 1 ? "A" : "B") + " sample slot is empty";
    auto accent = chromeColour (traceColour);
    switch (info.status)
    {
        case OscSampleStatus::Loading:
            title = "LOADING SAMPLE";
            detail = info.displayName;
            break;
        case OscSampleStatus::Missing:
            title = "MISSING SAMPLE";
            detail = info.originalPath;
            accent = chromeColour (warning);
            break;
        case OscSampleStatus::Error:
            title = "SAMPLE ERROR";
            detail = info.statusMessage;
            accent = chromeColour (error);
            break;
        case OscSampleStatus::Empty:
        case OscSampleStatus::Loaded: break;
    }

    const auto card = a.reduced (18);
    g.setGradientFill (juce::ColourGradient (named (chromeTop, 0xd1), 0, card.getY(), named (cardBottom, 0xeb), 0, card.getBottom(), false));
    g.fillRoundedRectangle (card, 9);
    g.setColour (accent.withAlpha ((juce::uint8) 0x94));
    g.drawRoundedRectangle (card, 9, 1.1f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x21));
    g.drawLine (card.getX() + 18, card.getY() + 1, card.getRight() - 18, card.getY() + 1, 1);

    // The title takes the nearest shade of the accent that reads over the card, as it lies over the
    // dark waveform field or as if opaque.
    const auto black = juce::Colours::black;
    // All four backgrounds are passed because the card is a translucent gradient: its top and
    // bottom colours, each as opaque and as laid over black.
    g.setColour (readableOver (accent.withAlpha ((juce::uint8) 0xe6), { named (chromeTop, 0xff), named (cardBottom, 0xff), black.overlaidWith (named (chromeTop, 0xd1)), black.overlaidWith (named (cardBottom, 0xeb)) },
                               kLargeTextContrast));
    g.setFont (ombrix::makeRajdhaniFont (18.0f, juce::Font::bold));
    const auto titleW = juce::jmax (a.getWidth() - 40, 0.0f);
    g.drawText (title, juce::Rectangle<float> (a.getCentreX() - titleW / 2, a.getCentreY() - 14, titleW, 28), juce::Justification::centred, false);
    // The path or message can be empty, and then only the title is drawn. A long one is fitted
    // into at most two lines.
    if (detail.isNotEmpty())
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xb2));
        g.setFont (ombrix::makeRajdhaniFont (11.0f, juce::Font::plain));
        g.drawFittedText (detail, juce::Rectangle<int> ((int) a.getX() + 32, (int) a.getY() + 60, juce::jmax ((int) a.getWidth() - 64, 0), juce::jmax ((int) a.getHeight() - 64, 0)),
                          juce::Justification::centred, 2);
    }
}
} // namespace OMBRIX::UI
