// How a sample bay places its children and paints itself: the status column
// and its card, the regions of the main column in classic and granular mode,
// and the hex veil over what cannot play while no sample is there.
#include "ui/sampleeditor/SampleEditorBay.h"

#include "engine/ChangeHash.h"
#include "ui/common/Fonts.h"
#include "ui/controls/SectionHeaderStrip.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/sampleeditor/PitchTimeControls.h"
#include "ui/sampleeditor/SampleChrome.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
// Cuts a length from what is left, never going below zero.
int cut (int& rest, int wanted)
{
    // What is left runs down towards zero and is then handed out as zero, so callers can chain
    // cuts without testing for space. With rest 100, a wish for 122 gets 100, and the next cut
    // gets 0. A negative rest also yields 0 and stays as it is.
    const auto got = juce::jmax (0, juce::jmin (wanted, rest));
    rest -= got;
    return got;
}

juce::Colour chromeAt (int entry, int alphaByte)
{
    // The cast picks the byte overload of withAlpha, where 250 means 250/255, about 0.98; the
    // float overload takes a proportion from 0 to 1. Keep alphaByte within 0 to 255, as the cast
    // wraps larger values.
    return chromeColour (entry).withAlpha ((juce::uint8) alphaByte);
}
} // namespace

juce::Colour SampleEditorBay::frameColour() const
{
    return chromeColour (selected ? 29 : 31);
}

// Margins of 8 surround the bay, and the status column takes its width before the main column. A
// bay 400 wide has 384 inside: 122 for the status column, a gap of 10, and 252 for the main
// column, starting at x 140.
void SampleEditorBay::resized()
{
    // Comes first so that knobs made in this pass get both their visibility and their bounds
    // below.
    ensureKnobs();
    const bool grain = isZerozizodaActive();
    const auto innerW = juce::jmax (0, getWidth() - 16), innerH = juce::jmax (0, getHeight() - 16);

    auto rest = innerW;
    const auto statusW = cut (rest, 122);
    const auto gap = cut (rest, 10);
    statusBounds = { 8, 8, statusW, innerH };
    mainBounds = { 8 + statusW + gap, 8, rest, innerH };

    const auto iw = juce::jmax (0, statusBounds.getWidth() - 14), ih = juce::jmax (0, statusBounds.getHeight() - 14);
    const auto bh = juce::jmin (ih, 23);
    const auto top = statusBounds.getY() + 7 + ih - bh;
    // An odd pixel goes to GRAIN: with an inner width of 108, CLASSIC gets 52, the gap 3 and GRAIN
    // 53. In a column too narrow for the gap, the limits keep the widths from going negative.
    const auto cw = juce::jmax (0, juce::jmin ((iw - 3) / 2, iw));
    const auto g = juce::jmin (iw - cw, 3);
    classicButton.setBounds (statusBounds.getX() + 7, top, cw, bh);
    grainButton.setBounds (statusBounds.getX() + 7 + cw + g, top, juce::jmax (0, iw - cw - g), bh);

    setClassicControlsVisible (! grain);
    waveform->setVisible (! grain);
    strip->setVisible (! grain);
    // layoutGranular does not set this rectangle, so it is cleared here; otherwise paintSurface
    // would go on drawing the pitch/time panel at its last classic position.
    pitchTimeBounds = {};
    if (grain)
        layoutGranular (mainBounds);
    else
        layoutClassic (mainBounds);
}

void SampleEditorBay::setClassicControlsVisible (bool visible)
{
    // The casts give the list's elements one common type, which the braced list needs because the
    // controls belong to different classes.
    for (juce::Component* c : { (juce::Component*) &modeBox, (juce::Component*) &reverseToggle, (juce::Component*) &rootSlider,
                                (juce::Component*) &modeCaption, (juce::Component*) &dirCaption, (juce::Component*) &rootCaption })
        c->setVisible (visible);
    for (auto& column : knobColumns)
    {
        column.caption.setVisible (visible);
        column.value.setVisible (visible);
        // The captions and value labels exist from the start, while a knob is null until the bay
        // is inside an editor.
        if (column.knob != nullptr)
            column.knob->setVisible (visible);
    }
    pitchTime->setVisible (visible);
}

// Works from the bottom up: the control row takes its height first, then the pitch/time panel,
// then the strip, and the waveform gets the rest. A shrinking bay therefore loses waveform height
// first. With a main height of 284, the controls start at y 233, pitch/time at 158, the strip at
// 124 and the waveform region at 8, 116 high.
void SampleEditorBay::layoutClassic (juce::Rectangle<int> main)
{
    // The grain views are put away by empty bounds rather than by setVisible, so layoutGranular
    // brings them back merely by giving them an area.
    grainView->setBounds ({});
    grainDeck->setBounds ({});

    const auto H = main.getHeight();
    const auto b = juce::jmin (H, 60);
    controlBounds = { main.getX(), H - b + 9, main.getWidth(), juce::jmax (0, b - 2) };
    // rem is a height measured from the top of the main column, not a y position. The 8, 9, 12 and
    // 15 added below already contain the bay's top margin of 8, so they must change together with
    // the margin in resized.
    auto rem = H - b;
    cut (rem, 5);
    const auto p = cut (rem, 70);
    pitchTimeBounds = { main.getX(), rem + 9, main.getWidth(), juce::jmax (0, p - 2) };
    pitchTime->setBounds (main.getX() + 14, rem + 15, juce::jmax (0, main.getWidth() - 28), juce::jmax (0, pitchTimeBounds.getHeight() - 12));
    cut (rem, 5);
    const auto s = juce::jmin (rem, 28);
    stripBounds = { main.getX(), rem - s + 8, main.getWidth(), s };
    waveBounds = { main.getX(), 8, main.getWidth(), juce::jmax (0, rem - s) };
    waveform->setBounds (waveBounds.getX() + 5, 12, juce::jmax (0, main.getWidth() - 10), juce::jmax (0, rem - s - 8));
    strip->setBounds (stripBounds.reduced (5));

    layoutControlRow();
}

// Hands out the row from left to right through cut, so a shortage falls on the last columns. In a
// row 700 wide with the four knobs present, the narrow table still gives XFADE its full 96 but
// leaves VAR nothing.
void SampleEditorBay::layoutControlRow()
{
    // The action buttons stand first, then the columns, with widths that follow the row's width:
    // LOAD, REPLACE, LOCATE, CLEAR, spacer, MODE, DIR, ROOT, START, GAIN, XFADE, VAR.
    static constexpr int narrow[] = { 46, 54, 48, 42, 4, 72, 52, 70, 82, 88, 96, 96 };
    static constexpr int middle[] = { 46, 54, 48, 42, 4, 76, 56, 76, 90, 96, 106, 106 };
    static constexpr int wide[] = { 52, 60, 54, 46, 8, 82, 66, 88, 98, 106, 116, 116 };
    const auto row = controlBounds.reduced (12, 6);
    const auto rw = row.getWidth(), rh = juce::jmax (0, row.getHeight());
    // The width tested is that of the row after its 12 pixel insets, so the wide table needs a
    // control panel at least 904 wide.
    const int* widths = rw >= 880 ? wide : rw >= 840 ? middle
                                                     : narrow;
    auto left = juce::jmax (0, rw);
    auto x = row.getX();
    const auto buttonH = juce::jmax (0, rh - 10);
    // Walks the width table in step with the controls, spacer included. A control added or moved
    // here needs its entry at the same place in the three tables, or later controls take their
    // neighbours' widths.
    int i = 0;
    for (auto* button : { &loadButton, &replaceButton, &locateButton, &clearButton })
    {
        const auto w = cut (left, widths[i++]);
        button->setBounds (x, controlBounds.getY() + 11, w, buttonH);
        x += w + cut (left, 5);
    }
    x += cut (left, widths[i++]);

    const auto c = juce::jmin (rh, 12);
    const auto y = row.getY();
    // Places a caption with its control underneath and moves x and left on for the next column.
    // With a row height of 46 and a caption of 12, a gap of 1 leaves the mode box 32 high, and a
    // gap of 0 leaves the others 34.
    const auto labelled = [&] (juce::Label& caption, juce::Component& control, int wanted, int controlGap)
    {
        const auto w = cut (left, wanted);
        caption.setBounds (x, y, w, c);
        control.setBounds (x, y + c + controlGap, w, juce::jmax (0, rh - c - 2 * controlGap));
        x += w + cut (left, 5);
    };
    labelled (modeCaption, modeBox, widths[i++], 1);
    labelled (dirCaption, reverseToggle, widths[i++], 0);
    labelled (rootCaption, rootSlider, widths[i++], 0);

    for (auto& column : knobColumns)
    {
        // Taken before the null test so that a missing knob still uses up its table entry. The
        // missing column takes no room, so the row closes up over it.
        const auto wanted = widths[i++];
        if (column.knob == nullptr)
        {
            column.caption.setBounds ({});
            column.value.setBounds ({});
            continue;
        }
        const auto cw = cut (left, wanted);
        column.caption.setBounds (x, y, cw, c);
        // The value label takes half the column, held between 34 and 44, and the knob is the
        // largest square that fits beside it. A column of 82 in a row 46 high gives a label of 41,
        // leaves 38 for the knob after the gap of 3, and makes the knob 34 square.
        const auto vw = juce::jmin (cw, juce::jlimit (34, 44, cw / 2));
        const auto ka = cw - vw - juce::jmin (cw - vw, 3);
        const auto bh = rh - c;
        const auto k = juce::jmax (0, juce::jmin (bh, ka));
        column.knob->setBounds (x + (ka - k) / 2, y + c + (bh - k) / 2, k, k);
        column.value.setBounds (x + cw - vw, y + c + 8, vw, juce::jmax (0, bh - 16));
        x += cw + cut (left, 5);
    }
}

// The control panel takes up to 158 of the height and the grain field gets what is above it, less
// a gap of 5. With a main height of 284, the field's region is 121 high and the panel starts at y
// 135.
void SampleEditorBay::layoutGranular (juce::Rectangle<int> main)
{
    const auto H = main.getHeight();
    const auto b = juce::jmin (H, 158);
    controlBounds = { main.getX(), H - b + 9, main.getWidth(), juce::jmax (0, b - 2) };
    const auto above = H - b;
    waveBounds = { main.getX(), 8, main.getWidth(), juce::jmax (0, above - juce::jmin (above, 5)) };
    // An empty strip also tells the painting code that this is the granular layout: the mesh and
    // the veil then start at the top of the wave region instead of below the strip.
    stripBounds = {};
    pitchTime->setBounds ({});
    waveform->setBounds ({});
    strip->setBounds ({});
    grainView->setBounds (waveBounds.reduced (5, 4));

    // LOAD and REPLACE over LOCATE and CLEAR in a block at the left of the control panel.
    const auto inner = controlBounds.reduced (8, 5);
    auto widthLeft = juce::jmax (0, inner.getWidth());
    const auto block = cut (widthLeft, 108);
    const auto deckGap = cut (widthLeft, 6);
    grainDeck->setBounds (inner.getX() + block + deckGap, inner.getY(), widthLeft, juce::jmax (0, inner.getHeight()));
    auto heightLeft = juce::jmax (0, inner.getHeight());
    // After the two cuts heightLeft is the height of the second row, just as blockLeft becomes the
    // width of the second column below. An inner height of 146 gives rows of 71 and 71 around the
    // gap of 4; an odd pixel would go to the lower row.
    const auto r1 = cut (heightLeft, (inner.getHeight() - 4) / 2);
    const auto rowGap = cut (heightLeft, 4);
    auto blockLeft = block;
    const auto c1 = cut (blockLeft, (block - 4) / 2);
    const auto colGap = cut (blockLeft, 4);
    const auto place = [] (juce::Button& button, int x, int y, int w, int rowH)
    {
        // Buttons stop growing at 44 and are centred in their row: in a row of 71 the button
        // starts 13 down.
        const auto h = juce::jmin (rowH, 44);
        button.setBounds (x, y + (rowH - h) / 2, w, h);
    };
    place (loadButton, inner.getX(), inner.getY(), c1, r1);
    place (replaceButton, inner.getX() + c1 + colGap, inner.getY(), blockLeft, r1);
    place (locateButton, inner.getX(), inner.getY() + r1 + rowGap, c1, heightLeft);
    place (clearButton, inner.getX() + c1 + colGap, inner.getY() + r1 + rowGap, blockLeft, heightLeft);
}

// Paints in two layers: shapes from the cached image, then the card's texts. Anything paintSurface
// starts to depend on must also go into surfaceKey, or the old image stays on screen; the live
// texts need no more than a repaint.
void SampleEditorBay::paint (juce::Graphics& g)
{
    themePaletteFor (this);
    // The bay's own drawing changes only with what surfaceKey hashes, while the grain field above it
    // repaints with every grain frame.
    surface.draw (g, *this, surfaceKey(), [this] (juce::Graphics& image)
                  { paintSurface (image); });
    // The card's texts are drawn live, as texts, over the image.
    if (! statusBounds.isEmpty())
        drawStatusCard (g, statusBounds.toFloat(), true);
}

std::uint64_t SampleEditorBay::surfaceKey() const
{
    ChangeHash h;
    const auto addRect = [&h] (juce::Rectangle<int> r)
    {
        for (const auto v : { r.getX(), r.getY(), r.getWidth(), r.getHeight() })
            h.addInt32 (v);
    };
    const auto addText = [&h] (const juce::String& text)
    { h.addUint32 ((std::uint32_t) text.hashCode()); };
    addRect (getLocalBounds());
    h.addByte (chromeIsLight() ? 1 : 0);
    // Hashes the palette by value, so a theme change that alters one of these colours renders the
    // image again. A colour that the surface takes from outside this range would need adding here.
    for (int entry = 21; entry <= 75; ++entry)
        if (entry != 44)
            h.addUint32 (chromeColour (entry).getARGB());
    h.addFloat (chromeStrength());
    h.addByte (selected ? 1 : 0);
    h.addByte (isZerozizodaActive() ? 1 : 0);
    h.addInt32 ((int) snapshot.status);
    addText (snapshot.displayName);
    addText (sampleInfoText());
    // The engine buttons paint themselves, but their top edge places the mini peak band in the
    // image, so their bounds belong to the key.
    for (const auto& r : { statusBounds, mainBounds, waveBounds, stripBounds, controlBounds, pitchTimeBounds, classicButton.getBounds(),
                           grainButton.getBounds() })
        addRect (r);
    // The mini peak view draws the cache's levels of its sample.
    h.addUint64 ((std::uint64_t) reinterpret_cast<std::uintptr_t> (peaks.getSample().get()));
    // The address hashed above stays the same while the peaks of one sample are being prepared.
    // This flag changes the key when they become ready, so the band is drawn again with its bars.
    h.addByte (peaks.isReady() ? 1 : 0);
    return h.get();
}

// Draws from back to front: outer glow, body, mesh, selection tint, then the card and the region
// panels, which cover what lies beneath them. The child components are painted later, on top of
// this image.
void SampleEditorBay::paintSurface (juce::Graphics& g) const
{
    const bool light = chromeIsLight();
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto f = selected ? 0.92f : 0.66f;

    drawGlowFrame (g, { 1, 1, juce::jmax (0.0f, w - 2), juce::jmax (0.0f, h - 2) }, frameColour(), selected, 12, selected ? 0.98f : 0.78f);

    const juce::Rectangle<float> inner (4, 4, juce::jmax (0.0f, w - 8), juce::jmax (0.0f, h - 8));
    const auto body = makeChamferedRectPath (inner, 13);
    juce::ColourGradient fill;
    if (light)
    {
        fill = { atAlpha (chromeColour (45), selected ? 0.96f : 0.88f), 0, inner.getY(), chromeAt (46, 250), 0, inner.getBottom(), false };
        fill.addColour (0.58, chromeAt (41, 214));
    }
    else
    {
        fill = { atAlpha (chromeColour (24), selected ? 0.74f : 0.54f), 0, inner.getY(), chromeAt (21, 245), 0, inner.getBottom(), false };
        fill.addColour (0.58, chromeAt (22, 224));
    }
    g.setGradientFill (fill);
    g.fillPath (body);
    if (light)
    {
        g.setColour (atAlpha (chromeColour (43), selected ? 0.3f : 0.18f));
        g.strokePath (body, juce::PathStrokeType (0.9f));
    }

    // Here the mesh lies beneath the panels and the children; paintOverChildren lays a second one
    // above them. In a classic bay 300 high, it fills y 155 to 230, between the strip's bottom at
    // 152 and the controls at 233.
    if (placeholderShown() && stripBounds.getBottom() + 3 < controlBounds.getY() - 3)
    {
        juce::Graphics::ScopedSaveState saved (g);
        // Keeps the mesh inside the chamfered body; the saved state lifts the clip again at the
        // end of this block, before the card and the panels are drawn.
        g.reduceClipRegion (body);
        const auto upper = (float) (stripBounds.isEmpty() ? waveBounds.getY() : stripBounds.getBottom());
        const juce::Rectangle<float> gap ((float) mainBounds.getX() + 3, upper + 3, (float) mainBounds.getWidth() - 6,
                                          (float) controlBounds.getY() - 3 - (upper + 3));
        if (gap.getWidth() >= 10 && gap.getHeight() >= 10)
            drawHexMesh (g, gap, f * 0.82f, 14);
    }

    if (selected)
    {
        g.setColour (chromeAt (29, 14));
        g.fillPath (body);
        g.setColour (chromeAt (29, 128));
        g.drawLine (15, 2.5f, w - 15, 2.5f, 1.2f);
    }

    if (! statusBounds.isEmpty())
        drawStatusCard (g, statusBounds.toFloat(), false);
    if (! waveBounds.isEmpty())
        drawWaveRegionFrame (g, waveBounds.toFloat());
    // The panel reaches one pixel above and below the strip's bounds, so a strip of 28 gets a
    // panel of 30.
    if (! stripBounds.isEmpty())
        drawChromePanel (g, stripBounds.toFloat().withY ((float) stripBounds.getY() - 1).withHeight ((float) stripBounds.getHeight() + 2),
                         frameColour(), selected, 5);
    for (const auto& r : { controlBounds, pitchTimeBounds })
        if (! r.isEmpty())
            drawInsetPanel (g, r.toFloat());
}

// Runs after the children have painted, so the mesh lies over their pixels. It does not block the
// mouse: the controls beneath still receive their events. Unlike the mesh in paintSurface, it is
// not part of the cached image and is drawn again on each paint.
void SampleEditorBay::paintOverChildren (juce::Graphics& g)
{
    if (! placeholderShown())
        return;
    // Veils the pitch/time panel (or the grain view's area) while nothing is playable.
    const auto upper = (float) (stripBounds.isEmpty() ? waveBounds.getY() : stripBounds.getBottom());
    const juce::Rectangle<float> gap ((float) mainBounds.getX() + 1, upper + 3, (float) mainBounds.getWidth() - 2,
                                      (float) controlBounds.getY() - 3 - (upper + 3));
    // In a bay too small for its regions the gap can come out with a negative size, which this
    // test rejects as well.
    if (gap.getWidth() >= 14 && gap.getHeight() >= 8)
        drawHexMesh (g, gap, 0.82f, 13);
}

void SampleEditorBay::drawWaveRegionFrame (juce::Graphics& g, juce::Rectangle<float> r) const
{
    const auto grown = r.expanded (1);
    drawChromePanel (g, grown, frameColour(), selected, 7);
    g.setColour (atAlpha (chromeColour (31), selected ? 0.052f : 0.028f));
    for (int i = 1; i <= 9; ++i)
    {
        // Rounded to whole pixels so that the one pixel wide bars stay sharp. With the frame at x
        // 139 and 254 wide, the first bar falls at 164.4 and is drawn at 164.
        const auto x = (float) juce::roundToInt ((float) i * grown.getWidth() / 10 + grown.getX());
        if (grown.getHeight() - 18 > 0)
            g.fillRect (x, grown.getY() + 9, 1.0f, grown.getHeight() - 18);
    }
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 6));
    for (int i = 1; i <= 3; ++i)
    {
        const auto y = grown.getY() + (float) i * grown.getHeight() / 4;
        g.drawLine (grown.getX() + 8, y, grown.getRight() - 8, y, 1);
    }
}

void SampleEditorBay::drawInsetPanel (juce::Graphics& g, juce::Rectangle<float> r) const
{
    const auto panel = r.translated (0.5f, 0.5f).reduced (1);
    // Passes false for the selected state even in the selected bay, so these panels show the
    // selection through the frame colour and the stronger line along their top.
    drawGlowFrame (g, panel, frameColour(), false, 8, 0.66f);
    const auto inset = panel.reduced (6, 4);
    g.setColour (juce::Colours::black.withAlpha (kInsetShadeAlpha));
    g.fillRoundedRectangle (inset, 6);
    g.setColour (selected ? chromeAt (29, 31) : chromeAt (31, 14));
    g.drawLine (inset.getX() + 7, inset.getY() + 1, inset.getRight() - 7, inset.getY() + 1, 1);
}

// Called twice for one card: from paintSurface for the shapes and from paint for the texts. Both
// passes compute the same geometry, which keeps the texts on their shapes, so a measure that both
// need must stay outside the branches on texts.
void SampleEditorBay::drawStatusCard (juce::Graphics& g, juce::Rectangle<float> r, bool texts) const
{
    const bool light = chromeIsLight();
    const auto frame = frameColour();
    const auto c = r.translated (0.5f, 0.5f).reduced (1);
    const auto card = makeChamferedRectPath (c, 10);

    if (! texts)
    {
        g.setColour (juce::Colours::black.withAlpha (light ? 0.16f : 0.58f));
        g.fillPath (card, juce::AffineTransform::translation (0, 1.8f));
        juce::ColourGradient fill;
        if (light)
        {
            fill = { atAlpha (chromeColour (45), selected ? 0.98f : 0.92f), 0, c.getY(), atAlpha (chromeColour (46), 0.98f), 0, c.getBottom(), false };
            fill.addColour (0.55, atAlpha (chromeColour (41), 0.62f));
        }
        else
        {
            fill = { atAlpha (chromeColour (25), selected ? 0.78f : 0.56f), 0, c.getY(), atAlpha (chromeColour (21), 0.98f), 0, c.getBottom(), false };
            fill.addColour (0.46, atAlpha (chromeColour (24), 0.66f));
            fill.addColour (0.82, atAlpha (chromeColour (22), 0.96f));
        }
        g.setGradientFill (fill);
        g.fillPath (card);
        g.setColour (light ? atAlpha (chromeColour (43), 0.22f) : atAlpha (juce::Colours::white, 0.04f));
        g.strokePath (card, juce::PathStrokeType (0.9f));
        g.setColour (atAlpha (frame, selected ? 0.18f : 0.07f));
        g.strokePath (card, juce::PathStrokeType (1.0f));
        g.setColour (atAlpha (frame, selected ? 0.42f : 0.22f));
        g.drawLine (c.getX() + 11, c.getY() + 1, c.getRight() - 11, c.getY() + 1, 1);
    }

    // The emblem: a hexagon with the oscillator's letter.
    const auto content = c.reduced (10, 9);
    const auto ew = juce::jmin (content.getWidth(), 42.0f), eh = juce::jmin (content.getHeight(), 48.0f);
    const juce::Rectangle<float> hexArea (content.getX() + 1, content.getY() + 1, juce::jmax (0.0f, ew - 2), juce::jmax (0.0f, eh - 2));
    juce::Path hex;
    // The radius follows the shorter side: a card 122 wide leaves the emblem an area 40 wide and,
    // given enough height, 46 high, so the radius is 18.8. The first corner is at 90 degrees,
    // which points down on screen, so the hexagon stands on a corner.
    const auto radius = 0.47f * juce::jmin (hexArea.getWidth(), hexArea.getHeight());
    for (int i = 0; i < 6; ++i)
    {
        const auto angle = juce::MathConstants<float>::halfPi + juce::degreesToRadians (60.0f * (float) i);
        const juce::Point<float> p (hexArea.getCentreX() + radius * std::cos (angle), hexArea.getCentreY() + radius * std::sin (angle));
        if (i == 0)
            hex.startNewSubPath (p);
        else
            hex.lineTo (p);
    }
    hex.closeSubPath();
    // Built in the text pass too, though only the shape pass fills with it: the letter's colour is
    // worked out from this gradient.
    juce::ColourGradient hexFill = light ? juce::ColourGradient (atAlpha (chromeColour (51), selected ? 0.78f : 0.56f), 0, hexArea.getY(),
                                                                 atAlpha (chromeColour (50), 0.96f), 0, hexArea.getBottom(), false)
                                         : juce::ColourGradient (atAlpha (chromeColour (25), selected ? 0.44f : 0.22f), 0, hexArea.getY(),
                                                                 atAlpha (chromeColour (21), 0.92f), 0, hexArea.getBottom(), false);
    hexFill.addColour (0.62, atAlpha (frame, light ? (selected ? 0.16f : 0.072f) : (selected ? 0.115f : 0.052f)));
    if (! texts)
    {
        g.setColour (juce::Colours::black.withAlpha (light ? 0.18f : 0.52f));
        g.fillPath (hex, juce::AffineTransform::translation (0, 1.5f));
        g.setGradientFill (hexFill);
        g.fillPath (hex);
        g.setColour (atAlpha (frame, selected ? 0.18f : 0.07f));
        // Scaled about the hexagon's own centre, which gives a faint inner ring at 76 per cent of
        // its size.
        g.strokePath (hex, juce::PathStrokeType (0.72f),
                      juce::AffineTransform::scale (0.76f, 0.76f, hexArea.getCentreX(), hexArea.getCentreY()));
        g.setColour (atAlpha (frame, selected ? 0.88f : 0.48f));
        g.strokePath (hex, juce::PathStrokeType (selected ? 1.35f : 1.05f));
        g.setColour (atAlpha (juce::Colours::white, selected ? 0.08f : 0.035f));
        g.strokePath (hex, juce::PathStrokeType (0.55f), juce::AffineTransform::translation (0.45f, 0.45f));
    }
    if (texts)
    {
        // The letter lies on the middle of the emblem's fill, over its shadow and the top of the card.
        const auto cardTop = light ? chromeColour (45) : chromeColour (21).overlaidWith (atAlpha (chromeColour (25), selected ? 0.78f : 0.56f));
        // The card, shadow and emblem fill are partly transparent, so the colour behind the letter
        // is found by laying them over one another in painting order. Change the emblem's shadow
        // or fill and these values must follow, or the contrast is checked against a ground that
        // is not there.
        const auto shadowed = cardTop.overlaidWith (atAlpha (juce::Colours::black, light ? 0.18f : 0.52f));
        auto letter = atAlpha (selected ? chromeColour (30) : chromeColour (light ? 48 : 35), selected ? 0.98f : 0.78f);
        for (int pass = 0; pass < 2; ++pass)               // a shade found for one ground may lose another
            for (const auto position : { 0.62, 0.5, 0.4 }) // where the glyph lies, lightest first
                letter = readableOn (letter, shadowed.overlaidWith (hexFill.getColourAtPosition (position)), kLargeTextContrast);
        g.setFont (ombrix::makeRajdhaniFont (18.5f, juce::Font::bold));
        g.setColour (letter);
        g.drawText (oscillator == 1 ? "A" : "B", hexArea, juce::Justification::centred, false);
    }

    // The title block: the oscillator's name, its lamp and ACTIVE or STANDBY.
    const auto tx = content.getX() + ew + 4, tw = juce::jmax (0.0f, content.getWidth() - ew - 8);
    const auto th = juce::jmin (eh, 20.0f);
    const auto la = juce::jmin (tw, 8.0f);
    if (! texts)
        drawIndicatorLamp (g, { tx + tw - la / 2 - 2.5f, content.getY() + th + (eh - th) / 2 - 2.5f, 5, 5 }, frame, selected);
    if (texts)
    {
        g.setFont (ombrix::makeRajdhaniFont (16.0f, juce::Font::bold));
        g.setColour (chromeColour (light ? 48 : 34));
        g.drawText (oscillator == 1 ? "OSC A" : "OSC B", juce::Rectangle<float> (tx, content.getY(), tw, th), juce::Justification::centredLeft, false);
        g.setFont (ombrix::makeRajdhaniFont (9.5f, juce::Font::bold));
        g.setColour (readableChromeText (atAlpha (selected ? chromeColour (30) : chromeColour (light ? 49 : 36), selected ? 0.82f : 0.52f)));
        g.drawText (selected ? "ACTIVE" : "STANDBY", juce::Rectangle<float> (tx, content.getY() + th, tw - la, juce::jmin (eh - th, 14.0f)),
                    juce::Justification::centredLeft, false);
    }

    // The rows under the emblem, each cut from the height that is left.
    auto y = content.getY() + eh;
    auto left = juce::jmax (0.0f, content.getHeight() - eh);
    // Returns only a y and a height; callers set x and width themselves. In a low card the last
    // rows shrink to nothing first.
    const auto row = [&y, &left] (float wanted)
    {
        const auto got = juce::jlimit (0.0f, left, wanted);
        const juce::Rectangle<float> r (0, y, 0, got);
        y += got;
        left -= got;
        return r;
    };
    // The rows are cut in both passes, although the shape pass draws none of them, because the y
    // and left that remain place the mini peak band. Together they take 109.
    row (6);
    const auto caption = row (14);
    const auto statusRow = row (20);
    row (6);
    const auto nameRow = row (30);
    const auto infoRow = row (33);
    if (texts)
    {
        g.setColour (readableChromeText (chromeAt (31, 122)));
        g.drawText (isZerozizodaActive() ? "SAMPLE / ZEROZIZODA" : "SAMPLE BAY", caption.withX (content.getX()).withWidth (content.getWidth()),
                    juce::Justification::centredLeft, false);

        static const char* const words[] = { "EMPTY", "LOADING", "LOADED", "MISSING", "ERROR" };
        // The clamp keeps the index inside both arrays. The words and colours run parallel in the
        // order of the status values, so a new status needs an entry in each and a higher limit
        // here.
        const auto status = juce::jlimit (0, 4, (int) snapshot.status);
        const juce::Colour colours[] = { juce::Colours::white.withAlpha ((juce::uint8) 107), chromeColour (30), chromeColour (31), chromeColour (72),
                                         chromeColour (73) };
        drawSectionHeaderStrip (g, { content.getX(), statusRow.getY() + 2, content.getWidth(), juce::jmax (0.0f, statusRow.getHeight() - 4) },
                                words[status], colours[status], status != 0);
        g.setFont (ombrix::makeRajdhaniFont (11.0f, juce::Font::bold));
        g.setColour (readableChromeText (atAlpha (chromeColour (light ? 48 : 35), status == 0 ? 0.48f : 0.78f)));
        // A long name may use two lines and be squeezed to 82 per cent of its width before it is
        // shortened.
        g.drawFittedText (snapshot.displayName.isEmpty() ? juce::String ("No sample loaded") : snapshot.displayName,
                          nameRow.withX (content.getX()).withWidth (content.getWidth()).toNearestInt(), juce::Justification::topLeft, 2, 0.82f);
        g.setFont (ombrix::makeRajdhaniFont (10.0f, juce::Font::plain));
        g.setColour (readableChromeText (chromeColour (light ? 49 : 36)));
        g.drawFittedText (sampleInfoText(), infoRow.withX (content.getX()).withWidth (content.getWidth()).toNearestInt(), juce::Justification::topLeft,
                          2, 0.78f);
        return;
    }

    // The mini peak view fills what is left above the engine buttons.
    const auto u = (float) classicButton.getBounds().getUnion (grainButton.getBounds()).getY();
    // The band is at most 20 high and ends 6 above the buttons. With the buttons at y 262 and the
    // rows ending at 175.5, it runs from 236 to 256 and is drawn 16 high at 238. With 12 or less
    // between the rows and the buttons it is left out.
    const auto bandTop = juce::jmax (y, u - 26), bandBottom = juce::jmin (y + left, u - 6);
    if (bandBottom - bandTop > 12)
        drawMiniPeaks (g, { content.getX(), bandTop + 2, content.getWidth(), bandBottom - bandTop - 4 });
}

void SampleEditorBay::drawMiniPeaks (juce::Graphics& g, juce::Rectangle<float> band) const
{
    drawChromePanel (g, band, frameColour(), selected, 4);
    // Asks for a number of buckets between 12 and 48 according to the width; a band 100 wide asks
    // for 48. The buffer is a mutable member, so this const method can reuse it between renders.
    peaks.copyLevel (juce::jlimit (12, 48, (int) band.getWidth()), miniBuckets);
    if (miniBuckets.empty())
        return;
    const auto n = (float) miniBuckets.size();
    const auto ph = band.getHeight(), y0 = band.getCentreY();
    g.setColour (atAlpha (chromeColour (31), selected ? 0.58f : 0.32f));
    for (size_t j = 0; j < miniBuckets.size(); ++j)
    {
        const auto& b = miniBuckets[j];
        // Merges the bucket's two ranges into one bar. The factor 0.38 lets values from -1 to 1
        // fill 76 per cent of the band, so in a band 16 high a peak of 1 rises about 6 pixels
        // above the middle.
        const auto top = y0 - juce::jmax (b.max0, b.max1) * ph * 0.38f;
        const auto bottom = y0 - juce::jmin (b.min0, b.min1) * ph * 0.38f;
        // A bucket without any extent, as in silence, draws nothing. The bars are one pixel wide
        // whatever their spacing: 48 buckets over 100 pixels stand about 2 apart.
        if (top < bottom)
            g.fillRect ((float) juce::roundToInt ((float) j / n * band.getWidth() + band.getX()), top, 1.0f, bottom - top);
    }
}
} // namespace OMBRIX::UI
