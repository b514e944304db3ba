// The Prism core's layout and painting: the framed body, the tab strip, the
// turning prism card over its hex lattice, and the Reforge pulse.
#include "ui/oscillators/VederIzurComponent.h"

#include "ui/common/ColourHelpers.h"

#include "ui/common/Fonts.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/visualisers/MandalaVisualizer.h"

namespace OMBRIX::UI
{
namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;
const juce::Colour kDnaViolet { 0xff8b7bff }, kLightViolet { 0xffb195ff }, kInk { 0xff0b0f14 }, kOrange { 0xffd86a00 };
const juce::Colour kWarpFace { 0xff081b2e }, kMutateFace { 0xff3a1b00 };

// Multiplies the colour's own alpha by k, where withAlpha would replace it: a hairline of alpha
// 200 at 0.9 ends at 180. The cap at 255 keeps the narrowing to uint8 from wrapping when k is
// above 1.
juce::Colour alphaScaled (juce::Colour c, float k)
{
    return c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) c.getAlpha() * k)));
}

/** The shape-row prefixes of the Mutate modes 3..7. */
const char* const kShapePrefixes[5][3] = {
    { "DENS ", "DECAY ", "GAIN " },
    { "SHIFT ", "HYBRID ", "STIFF " },
    { "DRIVE ", "STABL ", "RATE " },
    { "DENS ", "TILT ", "FOCUS " },
    { "CLUST ", "SPRED ", "BRITE " },
};
} // namespace

void drawHexLattice (juce::Graphics& g, juce::Rectangle<float> area)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;
    // The saved state undoes the clip on return. The clip is needed because the rows and columns
    // below start and end outside the area, so that cells cut by its edge still show their visible
    // part.
    const juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (area.toNearestInt());
    g.setColour (juce::Colour (0xff101015));
    g.fillRoundedRectangle (area, 4.0f);

    constexpr float r = 7.0f;
    const auto rs3 = r * std::sqrt (3.0f);
    juce::Path dark, light;
    for (int k = 0;; ++k)
    {
        // Row centres lie 10.5 px apart, which is 1.5 times the radius, the pitch at which rows of
        // pointed-top hexagons interlock. The first centre is 14 px above the area and the last
        // less than 14 px below it.
        const auto y = area.getY() - 14.0f + 10.5f * (float) k;
        if (y >= area.getBottom() + 14.0f)
            break;
        // A cell is r * sqrt(3), about 12.12 px, wide. Odd rows shift by half of that to
        // interlock. The step is two cell widths, so a row draws a cell, leaves a gap of one cell
        // and draws the next.
        for (auto x = area.getX() - rs3 + ((k & 1) != 0 ? rs3 / 2.0f : 0.0f); x < area.getRight() + rs3; x += 2.0f * rs3)
        {
            juce::Path hex;
            for (int i = 0; i < 6; ++i)
            {
                const auto a = (float) i * kPi / 3.0f;
                // Angle 0 gives (x, y - r), the top corner, and the others follow clockwise in
                // steps of 60 degrees.
                const juce::Point<float> v (x + r * std::sin (a), y - r * std::cos (a));
                i == 0 ? hex.startNewSubPath (v) : hex.lineTo (v);
            }
            hex.closeSubPath();
            dark.addPath (hex);
        }
    }
    // The same lattice moved by half a pixel is stroked after the dark one in very faint white,
    // which gives the grooves a lit edge.
    light = dark;
    light.applyTransform (juce::AffineTransform::translation (0.5f, 0.5f));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x4c));
    g.strokePath (dark, juce::PathStrokeType (1.0f));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0a));
    g.strokePath (light, juce::PathStrokeType (1.0f));
}

//==============================================================================
void VederIzurComponent::resized()
{
    // bh is the height left between the 24 px tab strip and the 65 px control band, never
    // negative. A panel 200 x 240 has 151 px; the size is used as an example throughout this file.
    const auto w = getWidth(), h = getHeight();
    const auto bh = juce::jmax (h - juce::jmin (h, 24) - 65, 0);
    if (auditionView != nullptr)
        auditionView->setBounds (4, 28, juce::jmax (w - 8, 0), juce::jmax (bh - 8, 0));

    // Whole-number divisions put the prism's centre on a whole pixel: (100, 99) in the example,
    // with a radius of 67.95. The centre of previewRect can differ by half a pixel, which
    // drawPreviewCard evens out.
    const auto cx = (float) (w / 2), cy = (float) (bh / 2 + 24), r = 0.45f * (float) juce::jmin (bh, w);
    prismOuterPath.clear();
    prismInnerPath.clear();
    // With no room the two paths stay empty. drawPreviewCard then draws no prism and
    // getHelpHotspotBounds ignores it, so both rely on the paths being cleared first.
    if (r > 0.0f)
    {
        prismOuterPath.addPolygon ({ cx, cy }, 6, r, kPi / 6.0f);
        prismInnerPath = prismOuterPath;
        prismInnerPath.applyTransform (juce::AffineTransform::scale (0.92f, 0.92f, cx, cy));
    }
    for (int i = 0; i < 6; ++i)
    {
        const auto a = (float) i * kPi / 3.0f;
        // Each spoke is 15 px long and starts 3 px further out than the one before, so the six
        // form a spiral. In the example spoke 0 runs from about 31.8 to 46.8 px from the centre
        // and spoke 5 starts at 46.8.
        const auto s = 0.35f * r + 8.0f + 3.0f * (float) i;
        prismSpokes[(size_t) i].clear();
        prismSpokes[(size_t) i].startNewSubPath (cx + std::cos (a) * s, cy + std::sin (a) * s);
        prismSpokes[(size_t) i].lineTo (cx + std::cos (a) * (s + 15.0f), cy + std::sin (a) * (s + 15.0f));
    }
    // The 97 px are the strip (24), the band (65) and 4 px of margin above and below. The example
    // gives 186 x 143 at (7, 28). Either side going negative makes the rectangle empty, which
    // paint and layoutAutoButton test for. It has to be set before layoutAutoButton runs, as that
    // method places the badge from it.
    previewRect = (w - 14 < 0 || h - 97 < 0) ? juce::Rectangle<float>() : juce::Rectangle<float> (7.0f, 28.0f, (float) (w - 14), (float) (h - 97));
    // Unlike auditionView, the terrain view is used without a null check, so it has to exist
    // before the first resize.
    terrain.view->setBounds (terrainRect());

    layoutCentralControls();
    layoutCornerToggles();
    updateAutoMutateButton();
}

// Gives the three shape sliders the names that belong to a Mutate mode, as a prefix of their value
// text. Modes 3..7 map to table rows 0..4 and others are clamped to the nearest row. In mode 4 the
// second slider at 0.5 reads "HYBRID 0.50".
void VederIzurComponent::installShapeTexts (int mode)
{
    const auto m = juce::jlimit (3, 7, mode) - 3;
    for (size_t i = 0; i < shapeRows.size(); ++i)
    {
        // The prefix is captured by value because the slider keeps the function long after this
        // call has returned.
        const juce::String prefix (kShapePrefixes[m][i]);
        shapeRows[i].slider->textFromValueFunction = [prefix] (double v)
        { return prefix + juce::String (v, 2); };
    }
}

// Lays out the band at the bottom and decides which controls the current tab shows. It depends on
// aspect, dnaFluxEnabled and the selected Mutate mode, so a change of one of these needs a new
// call and not just a repaint.
void VederIzurComponent::layoutCentralControls()
{
    const auto w = getWidth(), h = getHeight();
    const auto W = juce::jmax (w - 8, 0);
    // The band shrinks on a low panel instead of running into the tab strip. In the example it is
    // 65 px high, top is 179, and the 112 x 17 box lands at (44, 180).
    const auto band = juce::jmin (h - juce::jmin (h, 24), 65);
    const auto top = h + 4 - band;
    const auto bw = juce::jmin (W, 112);
    const juce::Rectangle<int> boxBounds (4 + (W - bw) / 2, top + (juce::jmin (juce::jmax (band - 8, 0), 20) - 17) / 2, bw, 17);
    // Both mode boxes get the same place, so only one of them can be visible at a time. This
    // method leaves their visibility alone.
    warpModeBox.setBounds (boxBounds);
    mutateModeBox.setBounds (boxBounds);

    const auto c = juce::jmax (band - 8, 0), c20 = juce::jmin (c, 20);
    // Below the 20 px box row and a 4 px gap, the 28 px knobs are centred in what is left: y0 is
    // 203, kh is 33 and y is 205 in the example. When kh is under 28 the offset turns negative and
    // the knobs move up towards the box.
    const auto y0 = top + c20 + 4, kh = c - c20 < 5 ? 0 : c - c20 - 4;
    const auto y = y0 + (kh - 28) / 2;

    // Hiding comes first, so that nothing from the other tab or a former mode stays on screen; the
    // branches below show what they need. autoButton is hidden too and no branch shows it, so
    // updateAutoMutateButton has to run after this loop or the loop would undo what it sets.
    for (juce::Component* child : std::initializer_list<juce::Component*> { warpAmountKnob.get(), dnaFluxAmountKnob.get(), &mutationAmountSlider,
                                                                            &auditionButton, &qualityButton, &reforgeButton, &dnaFluxButton, &autoButton })
        if (child != nullptr)
            child->setVisible (false);
    for (auto& row : shapeRows)
    {
        row.slider->setVisible (false);
        row.label->setVisible (false);
    }

    if (aspect == 1)
    {
        // The DNA Flux knob replaces the plain slider only when the switch is on and the knob
        // exists. The casts give both arms of the conditional the same pointer type, and the code
        // below then places either one the same way.
        juce::Component* amount = dnaFluxEnabled && dnaFluxAmountKnob != nullptr ? static_cast<juce::Component*> (dnaFluxAmountKnob.get())
                                                                                 : &mutationAmountSlider;
        for (auto* child : { amount, static_cast<juce::Component*> (&auditionButton), static_cast<juce::Component*> (&qualityButton),
                             static_cast<juce::Component*> (&reforgeButton), static_cast<juce::Component*> (&dnaFluxButton) })
            child->setVisible (true);
        const auto m = mutateModeBox.getSelectedItemIndex();
        // Only modes 3..7 have shape knobs. The other modes, and the index -1 of a box without a
        // selection, take the branch with a single centred amount knob.
        if (m >= 3 && m <= 7)
        {
            installShapeTexts (m);
            // Four 28 px knobs with 6 px gaps. The offsets are centred on W / 2 + 4 because W
            // leaves out the 4 px margin on the left: a width of 200 gives 35, 69, 103 and 137,
            // with the last knob ending at 165, as far from the right edge as the first is from
            // the left.
            const int xs[] = { W / 2 - 61, W / 2 - 27, W / 2 + 7, W / 2 + 41 };
            amount->setBounds (xs[0], y, 28, 28);
            for (size_t i = 0; i < shapeRows.size(); ++i)
            {
                // The row labels stay hidden, since the slider's own text carries the name through
                // installShapeTexts.
                shapeRows[i].slider->setVisible (true);
                shapeRows[i].slider->setBounds (xs[i + 1], y, 28, 28);
            }
        }
        else
            amount->setBounds ((W - 28) / 2 + 4, y, 28, 28);
    }
    else
    {
        if (warpAmountKnob != nullptr)
        {
            warpAmountKnob->setVisible (true);
            warpAmountKnob->setBounds ((W - 28) / 2 + 4, y, 28, 28);
        }
        auditionButton.setVisible (true);
        qualityButton.setVisible (true);
    }
    updateAutoMutateButton();
}

// Places the corner toggles whether or not they are visible; layoutCentralControls decides what
// shows. The positions follow the panel size only and do not move with the tab.
void VederIzurComponent::layoutCornerToggles()
{
    const auto w = getWidth(), h = getHeight();
    const auto strip = juce::jmin (h, 24);
    // The 32 px are the 22 px toggle plus a 10 px gap above the control band, matching the 10 px
    // gap below the tab strip. In the example the lower row runs from 143 to 165 and the band
    // starts at 175.
    const auto yb = h - juce::jmin (h - strip, 65) - 32;
    auditionButton.setBounds (12, strip + 10, 22, 22);
    flipButton.setBounds (38, strip + 10, 22, 22); // the card's turn, beside the audition it flips
    reforgeButton.setBounds (w - 34, strip + 10, 22, 22);
    qualityButton.setBounds (12, yb, 22, 22);
    dnaFluxButton.setBounds (w - 34, yb, 22, 22);
}

void VederIzurComponent::layoutAutoButton()
{
    const auto w = getWidth(), h = getHeight();
    const auto pw = previewRect.getWidth(), ph = previewRect.getHeight();
    const auto empty = previewRect.isEmpty();
    const auto pcx = empty ? 0.0f : 7.0f + pw / 2.0f, pcy = empty ? 0.0f : 28.0f + ph / 2.0f;
    // An estimate of the prism's top: 0.45 of the card's shorter side above its centre, 35.15 in
    // the example. It is taken from previewRect and not from the prism path.
    const auto ht = pcy - 0.45f * juce::jmin (pw, ph);
    const auto stripH = (float) (juce::jmin (h, 24) - 8);
    const auto sb = (w - 14 > 0 && stripH > 0.0f) ? 6.0f + stripH : 24.0f;
    // Centres the 12 px badge between 4 px below the strip and 2 px above that estimate. Here the
    // space is 26 to 33.15, too small by 4.85 px, so the badge moves up by half of this and u
    // becomes 24.
    const auto u = juce::roundToInt (sb + 4.0f + (ht - 2.0f - (sb + 4.0f) - 12.0f) * 0.5f);
    const auto y = u <= 1 ? 2 : juce::jmin (u, juce::jmax (h - 16, 0) + 2);
    // Half of the 38 px width to the left of the card's centre: 81 in the example. The limits keep
    // a 4 px margin on both sides, and the left one wins on a narrow panel.
    const auto x = (int) pcx < 23 ? 4 : juce::jmin ((int) pcx - 19, juce::jmax (w - 46, 0) + 4);
    autoButton.setBounds (x, y, juce::jmin (juce::jmax (w - 8, 0), 38), juce::jmin (juce::jmax (h - 4, 0), 12));
}

juce::Rectangle<int> VederIzurComponent::getHelpHotspotBounds() const
{
    const auto w = getWidth(), h = getHeight();
    if (w < 9 || h - 24 < 74)
        return {};
    // m and r are the width and height the button may use, 188 and 139 in the example. Down to the
    // clamps, x and y stand for the button's centre; subtracting 12 there turns them into its top
    // left corner.
    const auto m = juce::jmax (w - 12, 0), r = juce::jmax (h - 24 - 73 - 4, 0);
    const auto hex = prismOuterPath.getBounds();
    const auto hexOk = hex.getWidth() > 0.0f && hex.getHeight() > 0.0f;
    auto x = m - 6;
    if (hexOk)
        x = juce::jmax (x, juce::roundToInt (hex.getX()) + juce::roundToInt (hex.getWidth()) + 11);
    x = juce::jlimit (6, m >= 25 ? m - 18 : 6, x - 12);
    // Reads the DNA toggle's bounds, so the result is right only after layoutCornerToggles has run
    // for the current size. A centre 16 px above the toggle leaves 4 px between the two: with the
    // toggle at y 143 the button spans 115 to 139.
    const auto dna = dnaFluxButton.getBounds();
    auto y = std::numeric_limits<int>::min();
    if (! dna.isEmpty())
        y = juce::jmin (dna.getY() - 16, r + 18);
    // Keeps the centre at least 12 px below the prism's middle. The smallest int marks that no
    // toggle was found, so in that case the prism alone sets y; if neither exists, a fixed 42 is
    // used.
    if (hexOk)
        y = juce::jmax (y, juce::roundToInt (hex.getY()) + juce::roundToInt (hex.getHeight()) / 2 + 12);
    if (y == std::numeric_limits<int>::min())
        y = 30 + 12;
    y = juce::jlimit (30, (r >= 25 ? r - 24 : 0) + 30, y - 12);
    return { x, y, juce::jmin (m, 24), juce::jmin (r, 24) };
}

//==============================================================================
juce::AffineTransform VederIzurComponent::flipTransform (float minimumScale) const
{
    // A turn runs from 0 to 1. The scale falls from 1 to nothing at 0.5 and returns to 1, so both
    // ends show the card at full width. At 0.25 it is about 0.71 with a shear of -0.11.
    const auto theta = flipPosition * kPi;
    const auto sx = juce::jmax (std::abs (std::cos (theta)), minimumScale);
    auto sh = 0.16f * std::sin (theta);
    // The shear changes sign halfway, where a card drawn with a minimum scale of 0 has no width,
    // so the jump does not show.
    if (flipPosition < 0.5f)
        sh = -sh;
    const auto c = previewRect.getCentre();
    return juce::AffineTransform::scale (sx, 1.0f, c.x, c.y).followedBy (juce::AffineTransform::shear (sh, 0.0f));
}

bool VederIzurComponent::isFaceShown() const
{
    // True means the WARP colour. Below 0.5 the card shows the face of the current aspect and
    // above it the other one, so aspect 0 at 0.2 and aspect 1 at 0.7 are both true. Exactly 0.5 is
    // false for either aspect.
    return (aspect == 0 && flipPosition < 0.5f) || (aspect == 1 && flipPosition > 0.5f);
}

juce::Colour VederIzurComponent::accentColour() const
{
    auto b = kWarpFace;
    if (! isFaceShown())
    {
        // The violet overlay uses the same alpha, 19, as the face in drawPreviewCard; change both
        // together.
        b = kMutateFace;
        if (aspect == 1 && dnaFluxEnabled)
            b = b.overlaidWith (kDnaViolet.withAlpha ((juce::uint8) 19));
    }
    // Black at 153 of 255 leaves 40% of each channel, so a value of 46 becomes about 18. It is the
    // same black as in the face shadow of drawPreviewCard.
    return b.overlaidWith (juce::Colours::black.withAlpha ((juce::uint8) 153)).withAlpha (1.0f);
}

juce::Colour VederIzurComponent::baseColour() const
{
    return skinPalette.isLight() ? skinPalette.surface.panel : themeColours.panel;
}

void VederIzurComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;
    const auto light = skinPalette.isLight();
    const auto base = baseColour();
    const auto dnaMode = aspect == 1 && dnaFluxEnabled;
    const auto& surface = skinPalette.surface;

    // Body and inner frame.
    const juce::Rectangle<float> body (4.0f, 3.0f, juce::jmax (w - 8.0f, 0.0f), juce::jmax (h - 6.0f, 0.0f));
    g.setGradientFill (light ? juce::ColourGradient (surface.panelRaised, 4.0f, 3.0f, surface.panel, w - 4.0f, h - 3.0f, false)
                             : juce::ColourGradient (juce::Colours::black.withAlpha ((juce::uint8) 242), 4.0f, 3.0f,
                                                     juce::Colours::black.withAlpha ((juce::uint8) 217), w - 4.0f, h - 3.0f, false));
    g.fillRoundedRectangle (body, 6.0f);
    g.setColour (light ? alphaScaled (surface.hairline, 0.9f) : base.brighter (0.1f).withAlpha (0.25f));
    g.drawRoundedRectangle (body, 6.0f, 1.0f);
    const juce::Rectangle<float> inner (7.0f, 6.0f, juce::jmax (w - 14.0f, 0.0f), juce::jmax (h - 12.0f, 0.0f));
    g.setColour (light ? surface.panel : base.darker (0.45f));
    g.fillRoundedRectangle (inner, 5.0f);
    g.setColour (light ? alphaScaled (surface.hairline, 0.78f) : juce::Colours::white.withAlpha ((juce::uint8) 15));
    g.drawRoundedRectangle (inner, 5.0f, 0.9f);

    paintTabs (g, w, h, light, base, dnaMode);

    // The card only changes with the theme, the aspect and the turn: it is kept as an image
    // (one hexagon lattice and two shadows cost more than the rest of the panel). Its lattice and
    // plate do not turn, so a frame of the turn draws only the prism over a kept plate.
    const auto R = previewRect;
    if (! R.isEmpty())
    {
        // The images hold physical pixels, so they stay sharp on a scaled display. At scale 2 the
        // example's area of 190 x 147 becomes 380 x 294. The extra 2 px around the card leave room
        // for the half of its outline that lies outside.
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto area = R.expanded (2.0f);
        const auto toImage = juce::AffineTransform::translation (-area.getX(), -area.getY()).scaled (scale);
        const auto newImage = [&]
        { return juce::Image (juce::Image::ARGB, juce::roundToInt (area.getWidth() * scale), juce::roundToInt (area.getHeight() * scale), true); };
        // The plate itself does not depend on terrainShown, but the prism does; it is in this key
        // because a new plate also discards the card image. Anything else that paintCardPlate or
        // drawPreviewCard comes to depend on has to enter one of the two keys, or the old image
        // stays.
        const auto plateKey = std::make_tuple (getWidth(), getHeight(), scale, light, base.getARGB(), dnaMode, terrainShown);
        if (! cardPlate.isValid() || plateKey != cardPlateKey)
        {
            cardPlate = newImage();
            juce::Graphics pg (cardPlate);
            pg.addTransform (toImage);
            paintCardPlate (pg, light, base, dnaMode);
            cardPlateKey = plateKey;
            // Forces the card to be redrawn on the new plate even when the turn and the aspect are
            // unchanged.
            cardImage = {};
        }
        const auto key = std::make_tuple (flipPosition, aspect);
        if (! cardImage.isValid() || key != cardKey)
        {
            cardImage = newImage();
            juce::Graphics cg (cardImage);
            // The plate is already in physical pixels, so it is copied before the transform is
            // added; afterwards it would be moved and scaled a second time.
            cg.drawImageAt (cardPlate, 0, 0);
            cg.addTransform (toImage);
            drawPreviewCard (cg, R, light, base, dnaMode);
            cardKey = key;
        }
        g.drawImageTransformed (cardImage, juce::AffineTransform::scale (1.0f / scale).translated (area.getX(), area.getY()));
    }

    if (reforgePulseActive)
    {
        const auto t = juce::jlimit (0.0f, 1.0f, (float) ((juce::Time::getMillisecondCounterHiRes() * 0.001 - reforgePulseStartSeconds) / reforgePulseDurationSeconds));
        // The pulse ends here, in painting: the flag falls on the first paint after the duration
        // has passed. The rings are drawn over the kept card image and never become part of it.
        if (t >= 1.0f)
            reforgePulseActive = false;
        else
            drawReforgePulseRings (g, R.getCentre(), 0.6f * juce::jmin (R.getWidth(), R.getHeight()), t, dnaMode);
    }
}

void VederIzurComponent::paintCardPlate (juce::Graphics& g, bool light, juce::Colour base, bool dnaMode) const
{
    const auto R = previewRect;
    // The lattice goes down first and the translucent tint over it, so the tint's alpha sets how
    // much lattice remains visible: about 0.35 in a dark skin and up to 0.72 in a light one.
    drawHexLattice (g, { R.getX() + 2.0f, R.getY() + 2.0f, juce::jmax (R.getWidth() - 4.0f, 0.0f), juce::jmax (R.getHeight() - 4.0f, 0.0f) });
    const auto tint = dnaMode ? (light ? skinPalette.surface.backgroundDeep : kInk) : base;
    g.setColour (light ? tint.withAlpha (dnaMode ? 0.62f : 0.72f) : tint.darker (dnaMode ? 0.05f : 0.7f).withAlpha (dnaMode ? 0.38f : 0.35f));
    g.fillRoundedRectangle (R, 6.0f);
    if (dnaMode)
    {
        g.setColour (kDnaViolet.withAlpha ((juce::uint8) 14));
        g.fillRoundedRectangle (R, 6.0f);
        g.setColour (kOrange.withAlpha ((juce::uint8) 26));
        g.drawRoundedRectangle (R, 6.0f, 1.05f);
    }
    g.setColour (light ? alphaScaled (skinPalette.surface.hairline, 0.9f) : juce::Colours::black.withAlpha ((juce::uint8) 76));
    g.drawRoundedRectangle (R, 6.0f, 1.5f);
}

void VederIzurComponent::paintTabs (juce::Graphics& g, float w, float h, bool light, juce::Colour base, bool dnaMode) const
{
    const auto W = w - 14.0f, H = juce::jmin (h, 24.0f) - 8.0f;
    if (W <= 0.0f || H <= 0.0f)
        return;
    const auto& skin = skinPalette;
    const juce::Rectangle<float> strip (7.0f, 6.0f, W, H);
    g.setGradientFill (light ? juce::ColourGradient (skin.surface.background, 7.0f, 6.0f, skin.surface.panel, 7.0f + W, 6.0f + H, false)
                             : juce::ColourGradient (juce::Colours::black.withAlpha ((juce::uint8) 242), 7.0f, 6.0f,
                                                     juce::Colours::black.withAlpha ((juce::uint8) 217), 7.0f + W, 6.0f + H, false));
    g.fillRoundedRectangle (strip, 5.0f);
    g.setColour (light ? alphaScaled (skin.surface.hairline, 0.86f) : juce::Colours::white.withAlpha ((juce::uint8) 20));
    g.drawRoundedRectangle (strip, 5.0f, 1.0f);

    for (int i = 0; i < 2; ++i)
    {
        // In the example W is 186 and H is 16, so the tabs are 91 x 12 px at x 8 and 101.
        const juce::Rectangle<float> tab (8.0f + (float) i * W / 2.0f, 8.0f, W / 2.0f - 2.0f, H - 4.0f);
        const auto active = aspect == i, dnaTab = active && i == 1 && dnaMode, hovered = ! active && hoveredTab == i;
        auto c = light ? (active ? skin.surface.panelRaised : skin.surface.panel) : (active ? base.brighter (0.12f) : base.darker (0.25f));
        if (dnaTab)
            c = (light ? skin.surface.panelRaised : base.brighter (0.06f)).interpolatedWith (kInk, 0.26f);
        if (hovered)
            c = c.brighter (0.1f);
        g.setGradientFill (juce::ColourGradient::vertical (c.brighter (dnaTab ? 0.04f : 0.05f), tab.getY(), c.darker (0.24f), tab.getBottom()));
        g.fillRoundedRectangle (tab, 4.0f);
        juce::Colour outline;
        if (light)
            outline = active ? skin.controls.accent.withAlpha (dnaTab ? 0.3f : 0.36f) : alphaScaled (skin.surface.hairline, 0.82f);
        else
            outline = (dnaTab ? kDnaViolet.interpolatedWith (kLightViolet, 0.28f) : base.brighter (0.2f)).withAlpha (dnaTab ? 0.3f : (active ? 0.4f : 0.2f));
        g.setColour (outline);
        g.drawRoundedRectangle (tab, 4.0f, 1.0f);
        if (dnaTab)
        {
            const juce::Rectangle<float> bar (tab.getX() + 5.0f, 12.0f, juce::jmax (W / 2.0f - 12.0f, 0.0f), juce::jmax (H - 12.0f, 0.0f));
            g.setColour (kDnaViolet.withAlpha ((juce::uint8) 26));
            g.fillRoundedRectangle (bar, 3.0f);
            g.setColour (kLightViolet.withAlpha ((juce::uint8) 46));
            g.drawRoundedRectangle (bar, 3.0f, 0.8f);
        }

        juce::Colour text;
        if (dnaTab)
            text = kLightViolet.withAlpha ((juce::uint8) 245);
        else if (active)
            text = light ? skin.controls.text : skin.controls.accent;
        else
            text = light ? skin.list.textDim : skin.controls.text.withAlpha ((juce::uint8) 153);
        // The skin's tab text, or the nearest shade of it that reads on the tab's fill from end to end.
        g.setColour (readableOn (readableOn (text, c.brighter (0.05f)), c.darker (0.24f)));
        g.setFont (ombrix::makeRajdhaniFont (dnaTab ? 10.8f : 11.5f, active ? juce::Font::bold : juce::Font::plain));
        g.drawText (i == 0 ? "WARP" : (dnaMode ? "DNA FLUX" : "MUTATE"), tab, juce::Justification::centred, false);

        if (active)
        {
            const auto k = i == 0 ? juce::Colour (VederIzurLookAndFeel::warpCyan) : (dnaTab ? VederIzurLookAndFeel::dnaFluxViolet() : kOrange);
            // Three circles around one centre make a lamp on the active tab: halo, core and glint.
            // The fixed y of 14 is the tab's middle at the full strip height of 24 px.
            const auto xl = tab.getRight() - 6.0f;
            g.setColour (k.withAlpha ((juce::uint8) 102));
            g.fillEllipse (xl - 4.0f, 10.0f, 8.0f, 8.0f);
            g.setColour (k.withAlpha ((juce::uint8) 242));
            g.fillEllipse (xl - 2.0f, 12.0f, 4.0f, 4.0f);
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 153));
            g.fillEllipse (xl - 1.0f, 13.0f, 2.0f, 2.0f);
        }
    }
}

void VederIzurComponent::drawPreviewCard (juce::Graphics& g, juce::Rectangle<float> R, bool light, juce::Colour base, bool dnaMode)
{
    if (R.isEmpty() || prismOuterPath.isEmpty())
        return;
    const juce::Graphics::ScopedSaveState save (g);
    // The clip is set before the turn is added, so it stays the upright card rectangle while the
    // prism is squeezed and sheared inside it.
    g.reduceClipRegion (R.toNearestInt());
    g.addTransform (flipTransform (0.0f));

    // Moves the prism onto the exact centre of the card, by (0, 0.5) in the example, on copies of
    // the paths. The members stay as resized left them for getPrismBounds and the help button.
    const auto offset = R.getCentre() - prismOuterPath.getBounds().getCentre();
    const auto move = juce::AffineTransform::translation (offset);
    auto outer = prismOuterPath, innerPath = prismInnerPath;
    outer.applyTransform (move);
    innerPath.applyTransform (move);

    prismShadow.drawForPath (g, outer, juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 153), 5, { 0, 2 }));
    const auto box = outer.getBounds();
    g.setGradientFill (light ? juce::ColourGradient (skinPalette.surface.panelRaised, box.getTopLeft(), skinPalette.surface.panel, box.getBottomRight(), false)
                             : juce::ColourGradient (base.brighter (0.1f), box.getTopLeft(), base.darker (0.3f), box.getBottomRight(), false));
    g.fillPath (outer);

    const auto face = isFaceShown();
    g.setColour (face ? kWarpFace : kMutateFace);
    g.fillPath (innerPath);
    if (! face && dnaMode)
    {
        g.setColour (kDnaViolet.withAlpha ((juce::uint8) 19));
        g.fillPath (innerPath);
        g.setColour (kLightViolet.withAlpha ((juce::uint8) 41));
        g.strokePath (innerPath, juce::PathStrokeType (0.85f));
    }
    // Drawn after the face and therefore darkening it; drawn before, its inner part would vanish
    // under the opaque fill.
    faceShadow.drawForPath (g, innerPath, juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 153), 4, { 0, 2 }));

    if (terrainShown) // the terrain view lies on the face: give it the face's colour
    {
        g.setColour (accentColour());
        g.fillPath (innerPath);
        // The fill above covers the inner half of the outline stroked earlier, so it is stroked
        // again. The return then leaves out the spokes.
        if (! face && dnaMode)
        {
            g.setColour (kLightViolet.withAlpha ((juce::uint8) 41));
            g.strokePath (innerPath, juce::PathStrokeType (0.85f));
        }
        return;
    }
    g.setColour (light ? alphaScaled (skinPalette.surface.textSoft, 0.18f) : juce::Colours::white.withAlpha ((juce::uint8) 5));
    // Each spoke is copied by value; moving the member itself would shift it a little further on
    // each redraw.
    for (auto spoke : prismSpokes)
    {
        spoke.applyTransform (move);
        g.strokePath (spoke, juce::PathStrokeType (0.8f));
    }
}

void drawReforgePulseRings (juce::Graphics& g, juce::Point<float> centre, float size, float t, bool dnaMode)
{
    // Growth is quick at first and then slows, and is shared by the rings, while d gives each ring
    // its own start and fade. At t = 0.5, e is 0.875: ring 0 is 0.35 of size at half its alpha,
    // ring 2 is about 0.79 of size and nearly at full alpha, and ring 3 waits until 0.54.
    const auto e = 1.0f - std::pow (1.0f - t, 3.0f);
    for (int i = 0; i < 4; ++i)
    {
        const auto d = juce::jmin (t - 0.18f * (float) i, 1.0f);
        if (d <= 0.0f)
            continue;
        const auto diameter = (0.4f + 0.25f * (float) i) * e * size;
        const auto colour = dnaMode ? ((i & 1) != 0 ? juce::Colour (0xffd08a33) : kDnaViolet).withAlpha ((1.0f - d) * 0.36f)
                                    : kOrange.withAlpha ((1.0f - d) * 0.45f);
        g.setColour (colour);
        g.drawEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre), 2.0f);
    }
}

// Chooses the audition view's two colours from the skin, the aspect and the DNA Flux state, so it
// has to run again after one of these changes. In a dark skin both tabs share blue and orange
// unless DNA Flux is shown; a light skin derives separate pairs from its own trace colour.
void VederIzurComponent::updateAuditionViewColours()
{
    if (auditionView == nullptr)
        return;
    auditionView->applySkinPalette (skinPalette);
    const auto dnaMode = aspect == 1 && dnaFluxEnabled;
    juce::Colour p { 0xff20a0e0 }, q { 0xffd05c00 };
    if (dnaMode)
    {
        p = kDnaViolet;
        q = juce::Colour (0xffd08a33);
    }
    if (skinPalette.isLight())
    {
        const auto primary = skinPalette.visualizer.trace, bright = primary.brighter (0.35f);
        const auto trace = skinPalette.visualizer.trace, text = skinPalette.visualizer.highlight;
        if (dnaMode)
        {
            p = skinPalette.controls.accent.interpolatedWith (bright, 0.6f).brighter (0.08f);
            q = bright.interpolatedWith (text, 0.22f);
        }
        else if (aspect == 1)
        {
            p = primary;
            q = trace.interpolatedWith (bright, 0.5f);
        }
        else
        {
            p = primary.darker (0.22f).interpolatedWith (trace, 0.2f);
            q = primary;
        }
    }
    // The colours are set only when the pair differs, but the repaint is unconditional because the
    // skin applied above may have changed without changing the pair.
    if (auditionView->getFirstColour() != p || auditionView->getSecondColour() != q)
        auditionView->setColours (p, q);
    auditionView->repaint();
}
} // namespace OMBRIX::UI
