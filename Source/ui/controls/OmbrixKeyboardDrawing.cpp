// What the on-screen keyboard draws: the keys with their activity lights,
// the Note DNA pulse and marks, the sample range marks and the control
// column with the two strips. Every colour comes from the keyboard colours
// of the governing skin, looked up afresh on each paint; key outlines are
// the paths resized() built. Each key is drawn from its look (lookOf), the
// record a frame compares to decide which keys to repaint; keys outside the
// area being repainted are not drawn at all.
#include "ui/controls/OmbrixKeyboard.h"

#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/SkinPaletteNames.h"
#include "platform/NumericHelpers.h"

namespace OMBRIX::UI
{
namespace
{
using K = size_t;
namespace KC = KeyboardColour;

using OMBRIX::Math::clampUnitSaturating;

/** sqrt (0.241 r^2 + 0.691 g^2 + 0.068 b^2), channels 0..1. */
float perceivedBrightness (juce::Colour c)
{
    // The weights add up to 1, so white gives 1, black gives 0 and a grey gives its own level. The
    // 0.62 threshold and the contrast margins below are on this scale. Alpha is ignored.
    const auto r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

// Scales the colour down step by step until it is at least margin darker than reference. Eight
// steps leave roughly 30 % of each channel, and that is returned even if the margin was not
// reached. With reference 0.62 and margin 0.66 even black falls short, so all eight steps run.
juce::Colour darkenForContrast (juce::Colour colour, float reference, float margin)
{
    for (int i = 0; i < 8; ++i)
    {
        if (reference - perceivedBrightness (colour) >= margin)
            break;
        // The cast drops the fraction, so a channel of 142 becomes 122 after one step. Alpha is
        // carried over unchanged.
        colour = juce::Colour ((juce::uint8) (colour.getRed() * 0.862069f), (juce::uint8) (colour.getGreen() * 0.862069f),
                               (juce::uint8) (colour.getBlue() * 0.862069f), colour.getAlpha());
    }
    return colour;
}

// Colours and alpha limits of the armed pulse for one paint. The low and high alphas are the two
// ends that the phase blends between. They have no initial values, so makeArmedPulseStyle must set
// all eight in both of its branches.
struct ArmedPulseStyle
{
    bool light = false;
    juce::Colour whiteBandColour, whiteAccentColour, blackBandColour, blackLineColour;
    float whiteBandAlphaLow, whiteBandAlphaHigh, whiteAccentAlphaLow, whiteAccentAlphaHigh;
    float blackBandAlphaLow, blackBandAlphaHigh, blackLineAlphaLow, blackLineAlphaHigh;
};

ArmedPulseStyle makeArmedPulseStyle (const KeyboardColours& colours)
{
    const auto B = perceivedBrightness (colours[KC::whiteKey]);
    ArmedPulseStyle s;
    // paintNoteDnaMarks tests the white key against the same 0.62; change both together, or the
    // pulse and the marks will disagree on whether the keys are light.
    s.light = B >= 0.62f;
    s.blackBandColour = s.blackLineColour = juce::Colour (0xfff6ae3e);
    if (s.light)
    {
        // On a white key of brightness 1 this colour (about 0.31) already clears the 0.58 margin
        // and stays as it is. At 0.85 the gap is only about 0.54, so one darkening step is taken,
        // which brings it to about 0.585.
        s.whiteBandColour = darkenForContrast (juce::Colour (0xff8e1a72), B, 0.58f);
        s.whiteAccentColour = darkenForContrast (juce::Colour (0xff4a0c3c), B, 0.66f);
        s.whiteBandAlphaLow = 0.145f, s.whiteBandAlphaHigh = 0.285f;
        s.whiteAccentAlphaLow = 0.22f, s.whiteAccentAlphaHigh = 0.42f;
        s.blackBandAlphaLow = 0.06f, s.blackBandAlphaHigh = 0.125f;
        s.blackLineAlphaLow = 0.13f, s.blackLineAlphaHigh = 0.285f;
    }
    else
    {
        s.whiteBandColour = juce::Colour (0xfff4ae3a);
        s.whiteAccentColour = juce::Colour (0xffffbe52);
        s.whiteBandAlphaLow = 0.05f, s.whiteBandAlphaHigh = 0.115f;
        s.whiteAccentAlphaLow = 0.105f, s.whiteAccentAlphaHigh = 0.245f;
        s.blackBandAlphaLow = 0.06f, s.blackBandAlphaHigh = 0.145f;
        s.blackLineAlphaLow = 0.13f, s.blackLineAlphaHigh = 0.33f;
    }
    return s;
}

// Fades the colour from alphaAtBottom at bottom to nothing at top. Both gradient points share x,
// which is what makes the fade vertical; area alone decides which pixels are filled. alphaAtBottom
// counts 0..255, while the float overload of withAlpha used for the far end takes 0..1.
void fillVerticalGradient (juce::Graphics& g, juce::Colour colour, juce::uint8 alphaAtBottom, float bottom, float top, float x,
                           juce::Rectangle<float> area)
{
    g.setGradientFill (juce::ColourGradient (colour.withAlpha (alphaAtBottom), x, bottom, colour.withAlpha (0.0f), x, top, false));
    g.fillRect (area);
}
} // namespace

const SkinPalette& OmbrixKeyboard::paletteForPaint() const
{
    // The effective look decides; a look that is not ours falls back on the keyboard's own palette.
    if (auto* custom = dynamic_cast<const CustomLookAndFeel*> (&getLookAndFeel()))
        return custom->getSkinPalette();
    return palette;
}

void OmbrixKeyboard::paint (juce::Graphics& g)
{
    const auto& colours = paletteForPaint().glow;
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto clip = g.getClipBounds();

    // The looks are taken once, before anything is drawn, so that all layers of this paint agree
    // on a key's state even if it changes meanwhile.
    std::array<KeyLook, kNumKeys> looks;
    for (size_t i = 0; i < keys.size(); ++i)
        looks[i] = lookOf (keys[i]);
    // A partial paint must not store the looks: keys outside the clip were not redrawn, and
    // recording them as shown would hide a change that still needs a repaint.
    if (clip.contains (getLocalBounds()))
        requestedLooks = looks; // a whole paint shows every key as it looks now

    g.fillAll (colours[KC::background]);
    g.setColour (colours[KC::gridLine]);
    // The integer division snaps the clip's left edge down to a multiple of 20 and then goes back
    // one more line: a clip starting at 137 gives 120, then 100. The end reaches one pixel past
    // the clip because a line centred on its right edge still covers half a pixel inside it.
    for (int x = juce::jmax (0, clip.getX() / 20 * 20 - 20); x < juce::jmin (getWidth(), clip.getRight() + 1); x += 20)
        g.drawLine ((float) x, 0.0f, (float) x, H, 1.0f);
    if (W > 0.0f && clip.getY() < 1)
    {
        g.setColour (colours[KC::topEdge]);
        g.fillRect (0.0f, 0.0f, W, 1.0f);
    }

    // White keys go first, as the black keys lie over them. The pulse and the marks follow both,
    // or the key fills would cover them.
    paintWhiteKeys (g, colours, looks);
    paintBlackKeys (g, colours, looks);
    if (noteDnaService != nullptr && noteDnaService->getState() == NoteDnaInteractionService::State::Armed)
        paintArmedPulse (g, colours, looks);
    if (noteDnaService != nullptr && (! noteDnaService->isIdle() || noteDnaService->isPanelOpen()))
        paintNoteDnaMarks (g, colours, looks);
    // A high end below the low end means that there is no range to mark; equal ends mark a single
    // note.
    if (sampleRangeHigh >= sampleRangeLow)
        paintSampleRange (g, looks);
    // The column is redrawn when the clip starts within the left 60 pixels, or within the whole
    // width if the keyboard is narrower than that.
    if (clip.getX() < juce::roundToInt (juce::jmin (W, 60.0f)))
        paintControlColumn (g, colours);
}

void OmbrixKeyboard::paintWhiteKeys (juce::Graphics& g, const KeyboardColours& colours, const std::array<KeyLook, kNumKeys>& looks) const
{
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const auto& key = keys[i];
        const auto& look = looks[i];
        // The test uses keyRepaintArea rather than the bounds. Whatever is drawn for a key has to
        // stay inside that area, or a repaint of just this key leaves old pixels behind.
        if (key.isBlack || ! g.clipRegionIntersects (keyRepaintArea (key)))
            continue;
        const auto [x, y, w, h] = std::tuple { key.bounds.getX(), key.bounds.getY(), key.bounds.getWidth(), key.bounds.getHeight() };
        // One pixel is left free on each side, so a key 20 wide gets lights 18 wide. The clamp
        // keeps a very narrow key from producing a negative width.
        const auto x1 = x + 1.0f, w1 = juce::jmax (w - 2.0f, 0.0f);

        // An out-of-scale white key is one flat rectangle starting 3 pixels down. Its lights,
        // expression level and root mark are skipped by the continue.
        if (! look.inScale)
        {
            g.setColour (colours[KC::whiteKeyOutOfScale]);
            g.fillRect (x1, y + 3.0f, w1, juce::jmax (h - 3.0f, 0.0f));
            continue;
        }

        if (! key.shape.isEmpty())
        {
            g.setColour (colours[KC::whiteKey]);
            g.fillPath (key.shape);
        }
        if (look.triggerAlpha > 0)
            fillVerticalGradient (g, colours[KC::triggerLight], look.triggerAlpha, y + h, y, x1, { x1, y, w1, h });

        const auto ex = look.expression;
        if (look.pressAlpha > 0 || ex > 0.0f)
        {
            // The saved state ends with this block and restores the clip; without it the root mark
            // and the following keys would be cut to this key's rectangle.
            juce::Graphics::ScopedSaveState saved (g);
            g.reduceClipRegion (juce::Rectangle<float> (x1, y, w1, h).toNearestInt());
            if (look.pressAlpha > 0)
            {
                // The press light fades over the whole height and the activity light over the
                // lower half only: on a key 100 high it runs from 100 up to 50. The activity light
                // depends on pressAlpha being above zero as well.
                fillVerticalGradient (g, colours[KC::pressLight], look.pressAlpha, y + h, y, x1, { x1, y, w1, h });
                fillVerticalGradient (g, colours[KC::activityLight], look.activityAlpha, y + h, y + h * 0.5f, x1, { x1, y + h * 0.5f, w1, h * 0.5f });
            }
            if (ex > 0.0f)
            {
                // Expression fills the key from the bottom up. With h 120 and expression 0.25, v
                // is 30 and the fill starts at y + 90.
                const auto v = h * clampUnitSaturating (ex);
                g.setColour (colours[KC::activityLight].withAlpha ((juce::uint8) 140));
                g.fillRect (x1, y + h - v, w1, v);
                if (w1 > 0.0f)
                {
                    g.setColour (colours[KC::pressLight].withAlpha ((juce::uint8) 230));
                    // The bright line on top of the level is rounded to a whole pixel so that it
                    // stays sharp while the level moves.
                    g.fillRect (x1, (float) juce::roundToInt (y + h - v), w1, 1.0f);
                }
            }
        }

        // Drawn last, so the lights and the expression fill do not tint the mark.
        if (look.isScaleRoot)
        {
            const auto m = juce::jmin (h, 4.0f);
            g.setColour (colours[KC::rootMark]);
            g.fillRect (x1, y + h - m, w1, m);
        }
    }
}

void OmbrixKeyboard::paintBlackKeys (juce::Graphics& g, const KeyboardColours& colours, const std::array<KeyLook, kNumKeys>& looks) const
{
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const auto& key = keys[i];
        const auto& look = looks[i];
        if (! key.isBlack || ! g.clipRegionIntersects (keyRepaintArea (key)))
            continue;
        const auto [x, y, w, h] = std::tuple { key.bounds.getX(), key.bounds.getY(), key.bounds.getWidth(), key.bounds.getHeight() };

        // The glow takes the place of the shadow. It reaches 4 pixels past the sides and 3 past
        // the top and bottom, so a key of 12 by 80 gets a glow of 20 by 86. It goes under the key
        // body, which leaves just the rim visible.
        if (look.glowAlpha > 0)
        {
            g.setColour ((look.glowIsTrigger ? colours[KC::triggerLight] : colours[KC::pressLight]).withAlpha (look.glowAlpha));
            g.fillRoundedRectangle (x - 4.0f, y - 3.0f, juce::jmax (w + 8.0f, 0.0f), juce::jmax (h + 6.0f, 0.0f), 4.0f);
        }
        else
        {
            g.setColour (colours[KC::blackKeyShadow]);
            g.fillRoundedRectangle (x + 2.0f, y + 2.0f, w, h, 2.0f);
        }

        // Unlike a white key, an out-of-scale black key only changes its fill; glow, edge and
        // expression are still drawn.
        g.setColour (look.inScale ? colours[KC::blackKey] : colours[KC::blackKeyOutOfScale]);
        g.fillPath (key.shape);

        if (w > 0.0f)
        {
            g.setColour (colours[KC::blackKeyEdge]);
            g.fillRect (x, (float) juce::roundToInt (y), w, 1.0f);
        }
        if (look.expression > 0.0f)
        {
            const auto u = clampUnitSaturating (look.expression) * h;
            juce::Graphics::ScopedSaveState saved (g);
            // The clip keeps the level within the key's own rectangle, rounded to whole pixels,
            // and is undone when saved goes out of scope.
            g.reduceClipRegion (key.bounds.toNearestInt());
            g.setColour (colours[KC::activityLight].withAlpha ((juce::uint8) 128));
            g.fillRect (x, y + h - u, w, u);
        }
    }
}

void OmbrixKeyboard::paintArmedPulse (juce::Graphics& g, const KeyboardColours& colours, const std::array<KeyLook, kNumKeys>& looks) const
{
    const auto style = makeArmedPulseStyle (colours);

    for (size_t i = 0; i < keys.size(); ++i)
    {
        const auto& key = keys[i];
        if (! g.clipRegionIntersects (keyRepaintArea (key)))
            continue;
        // The phase moves each alpha between its low and high end and the strength then scales the
        // result. For a black band on a light skin, phase 0.5 gives 0.0925 between 0.06 and 0.125,
        // and strength 0.5 halves that to 0.04625.
        const auto p = looks[i].armedPhase;
        const auto lerp = [p] (float u, float v)
        { return u + (v - u) * p; };
        const auto [x, y, w, h] = std::tuple { key.bounds.getX(), key.bounds.getY(), key.bounds.getWidth(), key.bounds.getHeight() };
        const auto k = looks[i].armedStrength;
        const auto top = y + 0.8f;
        const auto hh = juce::jmax (h - 1.6f, 0.0f);
        const auto bottom = top + hh;

        if (key.isBlack)
        {
            // The band starts 38 % down the key and is fully transparent there, so it has no
            // visible upper edge. With y 0 and h 81.6, hh is 80 and the band runs from 31.2 to
            // 80.8.
            const auto xs = x + 1.2f, ws = juce::jmax (w - 2.4f, 0.0f), bt = top + 0.38f * hh;
            {
                juce::Graphics::ScopedSaveState saved (g);
                g.reduceClipRegion (juce::Rectangle<float> (xs, bt, ws, bottom - bt).toNearestInt());
                g.setGradientFill (juce::ColourGradient (style.blackBandColour.withAlpha (k * lerp (style.blackBandAlphaLow, style.blackBandAlphaHigh)), xs, bottom,
                                                         style.blackBandColour.withAlpha (0.0f), xs, bt, false));
                // Filling the key's path under a clip keeps the band inside the key outline as
                // well as inside the inset rectangle.
                g.fillPath (key.shape);
            }
            // The line is drawn after the clip is released, because the band's rounded clip could
            // shave its lower edge.
            g.setColour (style.blackLineColour.withAlpha (k * lerp (style.blackLineAlphaLow, style.blackLineAlphaHigh)));
            g.drawLine (xs + 1.0f, bottom - 2.0f, xs + ws - 1.0f, bottom - 2.0f, 1.15f);
            continue;
        }

        const auto xs = x + 2.0f, ws = juce::jmax (w - 4.0f, 0.0f);
        // On light keys the band takes the lower 36 % of the height, on dark ones the lower 42 %.
        const auto bt = top + hh * (style.light ? 0.64f : 0.58f);
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.reduceClipRegion (juce::Rectangle<float> (xs, bt, ws, bottom - bt).toNearestInt());
            g.setGradientFill (juce::ColourGradient (style.whiteBandColour.withAlpha (k * lerp (style.whiteBandAlphaLow, style.whiteBandAlphaHigh)), xs, bottom,
                                                     style.whiteBandColour.withAlpha (0.0f), xs, bt, false));
            g.fillPath (key.shape);
            if (style.light)
            {
                const auto at = top + 0.84f * hh;
                // This clip is intersected with the band's clip, which narrows it to the lowest 16
                // %. Both end with the block.
                g.reduceClipRegion (juce::Rectangle<float> (xs, at, ws, bottom - at).toNearestInt());
                g.setGradientFill (juce::ColourGradient (style.whiteAccentColour.withAlpha (k * lerp (style.whiteAccentAlphaLow, style.whiteAccentAlphaHigh)), xs, bottom,
                                                         style.whiteAccentColour.withAlpha (0.0f), xs, at, false));
                g.fillPath (key.shape);
            }
        }
        // On dark keys the accent is a thin line near the bottom instead of the second gradient
        // used on light keys.
        if (! style.light)
        {
            g.setColour (style.whiteAccentColour.withAlpha (k * lerp (style.whiteAccentAlphaLow, style.whiteAccentAlphaHigh)));
            g.drawLine (xs + 1.6f, bottom - 2.4f, xs + ws - 1.6f, bottom - 2.4f, 1.05f);
        }
    }
}

void OmbrixKeyboard::paintNoteDnaMarks (juce::Graphics& g, const KeyboardColours& colours, const std::array<KeyLook, kNumKeys>& looks) const
{
    const auto light = perceivedBrightness (colours[KC::whiteKey]) >= 0.62f;
    const juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::curved;

    for (size_t i = 0; i < keys.size(); ++i)
    {
        const auto& key = keys[i];
        const auto hasLocks = looks[i].noteDnaLocked;
        const auto selected = looks[i].noteDnaSelected;
        if ((! hasLocks && ! selected) || ! g.clipRegionIntersects (keyRepaintArea (key)))
            continue;

        const auto black = key.isBlack;
        // Black keys are narrower, so their marks use smaller insets, strokes and offsets
        // throughout.
        const auto e = black ? 1.5f : 2.0f;
        const auto xi = key.bounds.getX() + e, wi = juce::jmax (key.bounds.getWidth() - 2.0f * e, 0.0f);
        const auto y1 = key.bounds.getY() + 1.0f, h1 = juce::jmax (key.bounds.getHeight() - 2.0f, 0.0f);
        // The dark-on-light colours are for in-scale white keys of a light skin. An out-of-scale
        // white key is filled with another colour and gets the amber set, as black keys do.
        const auto lightWhite = ! black && key.inScale && light;

        if (selected)
        {
            const auto yb = y1 + h1 - (black ? 2.0f : 2.5f);
            g.setColour (lightWhite ? juce::Colour (0xffbe6412).withAlpha (0.92f) : juce::Colour (0xfff6b040).withAlpha (0.96f));
            g.drawLine (xi + 2.0f, yb, xi + wi - 2.0f, yb, black ? 1.45f : 1.65f);
        }
        if (! hasLocks)
            continue;

        // The diamond sits above the selection line so that both can show at once. On a white key
        // with y 0 and height 100 the line is at 96.5, while the diamond is centred on 89 and ends
        // at 91.35.
        const auto cx = xi + wi * 0.5f, cy = y1 + h1 - (black ? 8.8f : 10.0f), r = black ? 2.0f : 2.35f;
        juce::Path diamond;
        diamond.startNewSubPath (cx, cy - r);
        diamond.lineTo (cx + r, cy);
        diamond.lineTo (cx, cy + r);
        diamond.lineTo (cx - r, cy);
        diamond.closeSubPath();

        // A wide, faint stroke gives the diamond a halo on dark ground. It comes before the
        // outline and the fill, which would otherwise be veiled by it.
        if (! lightWhite)
        {
            g.setColour (juce::Colour (0xfffab23e).withAlpha (selected ? 0.18f : 0.12f));
            g.strokePath (diamond, juce::PathStrokeType (black ? 3.6f : 3.2f, joint, juce::PathStrokeType::rounded));
        }
        g.setColour (lightWhite ? juce::Colour (0xff4c2a0e).withAlpha (0.72f) : juce::Colour (0xffffd384).withAlpha (0.58f));
        g.strokePath (diamond, juce::PathStrokeType (lightWhite ? 1.0f : 0.85f, joint, juce::PathStrokeType::rounded));
        g.setColour ((lightWhite ? juce::Colour (0xffb85a0a) : juce::Colour (0xfffab23e)).withAlpha (selected ? 0.98f : (lightWhite ? 0.94f : 0.9f)));
        g.fillPath (diamond);
    }
}

void OmbrixKeyboard::paintSampleRange (juce::Graphics& g, const std::array<KeyLook, kNumKeys>& looks) const
{
    // This accent is read from the default chrome palette, not from the keyboard colours passed to
    // the other paint steps.
    const auto accent = getDefaultChromePalette().extra[8];
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const auto& key = keys[i];
        if (! looks[i].inSampleRange || ! g.clipRegionIntersects (keyRepaintArea (key)))
            continue;
        const auto black = key.isBlack;
        const auto f = black ? 2.5f : 3.5f;
        const auto h = key.bounds.getHeight();
        // The bar is never taller than the key. On a white key 100 high it is 3 thick and runs
        // from 95 to 98; on a black key it is 2.5 thick and ends 3 pixels above the bottom.
        const auto m = juce::jmin (juce::jmax (h, 0.0f), black ? 2.5f : 3.0f);
        // Marked notes are opaque and the rest of the range is drawn at 199 of 255. The cast
        // selects the 0..255 overload of withAlpha.
        g.setColour (accent.withAlpha ((juce::uint8) (looks[i].sampleMarked ? 255 : 199)));
        g.fillRoundedRectangle (key.bounds.getX() + f, key.bounds.getY() + h - m - (black ? 3.0f : 2.0f),
                                juce::jmax (key.bounds.getWidth() - 2.0f * f, 0.0f), m, 1.2f);
    }
}

void OmbrixKeyboard::paintControlColumn (juce::Graphics& g, const KeyboardColours& colours) const
{
    g.setFont (juce::Font (9.0f));
    g.setColour (colours[KC::labelText]);
    g.drawText ("GLIDE", glideLabelArea.toNearestInt(), juce::Justification::centred, true);
    // Pitch is bipolar and lights up from the middle; modulation lights up from the bottom. Both
    // strips are given an empty label.
    paintStrip (g, pitchStripArea, {}, true, pitchPosition, colours);
    paintStrip (g, modStripArea, {}, false, modPosition, colours);
}

void OmbrixKeyboard::paintStrip (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& label, bool bipolar,
                                 float value, const KeyboardColours& colours)
{
    const auto [x, y, w, h] = std::tuple { area.getX(), area.getY(), area.getWidth(), area.getHeight() };
    if (w <= 0.0f || h <= 0.0f)
        return;
    const auto bottom = y + h;

    g.setColour (colours[KC::stripBackground]);
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (colours[KC::stripOutline]);
    g.drawRoundedRectangle (area, 3.0f, 1.0f);

    // Twenty segments share the height and are counted from the bottom. Each is drawn 2 pixels
    // shorter than its share, which leaves the gaps between them.
    const auto s = h / 20.0f;
    for (int i = 0; i < 20; ++i)
    {
        const auto f = (float) i / 19.0f;
        // The segments stand for 0, 1/19 and so on up to 1. A bipolar 0.5 lights none, because the
        // nearest segments are at 0.474 and 0.526; 0.75 lights segments 10 to 14 and 0.25 lights 5
        // to 9. A unipolar 0 still lights the lowest segment.
        const auto lit = ! bipolar ? value >= f : value >= 0.5f ? (f >= 0.5f && f <= value)
                                                                : (f <= 0.5f && f >= value);
        g.setColour (lit ? colours[KC::stripLit] : colours[KC::stripUnlit]);
        g.fillRect (x + 4.0f, bottom - (float) (i + 1) * s + 1.0f, w - 8.0f, s - 2.0f);
    }

    // A unipolar value is used as it is and has to lie in 0..1 for the handle to stay on the
    // strip.
    const auto v = bipolar ? clampUnitSaturating (value) : value;
    // The handle is 8 pixels high, so it travels h - 8: at value 0 it rests on the bottom and at 1
    // its top meets the strip's top. With h 108 and value 0.5 it spans from 58 to 50 pixels above
    // the bottom, centred on the strip.
    const auto ht = bottom - 8.0f - (h - 8.0f) * v;
    g.setColour (colours[KC::stripLit].withAlpha ((juce::uint8) 217));
    g.fillRoundedRectangle (x + 6.0f, ht, w - 12.0f, 8.0f, 3.0f);
    // The halo is painted over the handle and reaches 3 pixels above and below it and 2 to each
    // side.
    g.setColour (colours[KC::stripHandleHalo]);
    g.fillRoundedRectangle (x + 4.0f, ht - 3.0f, juce::jmax (w - 8.0f, 0.0f), 14.0f, 4.0f);

    g.setFont (juce::Font (10.0f));
    g.setColour (colours[KC::labelText]);
    g.drawText (label, (int) x, (int) (bottom - 16.0f), (int) w, 12, juce::Justification::centred, true);
}
} // namespace OMBRIX::UI
