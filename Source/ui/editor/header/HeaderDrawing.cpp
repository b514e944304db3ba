// The header's painting, bottom up: the bar and its bevel, the well behind
// the navigation buttons with the selected and hover marks, the preset
// display (a framed screen joined to the main-menu button), hover pills
// behind the small text buttons, two group dividers, the main-menu glyph
// and, last, the tool buttons. The buttons draw only their own texts.
// paint() blits this drawing from the header's HeaderBarCache; the key
// below records every state the drawing reads, so the cache knows what to
// draw again.
#include "ui/editor/header/HeaderPanel.h"

#include "ui/common/Fonts.h"
#include "ui/editor/header/HeaderShades.h"
#include "ui/editor/header/HeaderToolButtons.h"

namespace OMBRIX::UI
{
namespace
{
// A negative width or height becomes zero while x and y stay as given, so insets taken from a very
// small button give an empty rectangle instead of an inverted one. A navigation button 14 px wide,
// for example, asks for an accent bar of 14 - 16 = -2 and gets 0.
juce::Rectangle<float> clampedRect (float x, float y, float w, float h)
{
    return { x, y, std::max (0.0f, w), std::max (0.0f, h) };
}

juce::Rectangle<float> reducedBy (juce::Rectangle<float> r, float d)
{
    return clampedRect (r.getX() + d, r.getY() + d, r.getWidth() - 2 * d, r.getHeight() - 2 * d);
}

// The gradient is set in header coordinates from the top to the bottom of r, so a shape that moves
// when pressed takes its shading with it.
void fillVertical (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour top, juce::Colour bottom, float corner)
{
    g.setGradientFill (juce::ColourGradient (top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
    g.fillRoundedRectangle (r, corner);
}

void strokeLine (juce::Graphics& g, float x1, float y1, float x2, float y2, float thickness, juce::Colour colour)
{
    g.setColour (colour);
    g.drawLine (x1, y1, x2, y2, thickness);
}

// JUCE's isOver() is also true while the button is held down, so the hover looks below apply to a
// pressed button too. Both states are recorded in barCacheKey.
bool isHeld (const juce::Button& b) { return b.isDown(); }
bool isHovered (const juce::Button& b) { return b.isOver(); }

// A divider of two 1 px columns between y top and bottom.
void paintDivider (juce::Graphics& g, float x, float top, float bottom, const HeaderShades& s)
{
    // Rounding puts the pair on whole header pixels: a midpoint of 243.5 gives a dark column at
    // 244 and a light one at 245.
    const auto column = (float) std::lround (x);
    if (bottom - top > 0)
    {
        g.setColour (scaledAlpha (s.skin.shade, 0.38f));
        g.fillRect (column, top, 1.0f, bottom - top);
    }
    // The light column starts 1 px lower and ends 1 px higher than the dark one. In a header 40 px
    // high the dark column runs from 8 to 32 and the light one from 9 to 31.
    if (bottom - top - 2 > 0)
    {
        g.setColour (scaledAlpha (s.skin.sheen, 0.34f));
        g.fillRect (column + 1, top + 1, 1.0f, bottom - top - 2);
    }
}
} // namespace

// The lambda may not run at all, or may run clipped to the surroundings of a few buttons.
// paintBarDirectly must therefore change no state and must not count on being called for each
// paint.
void HeaderPanel::paint (juce::Graphics& g)
{
    barCache.draw (g, barCacheKey(), [this] (juce::Graphics& bar)
                   { paintBarDirectly (bar); });
}

// Everything paintBarDirectly reads: a state it comes to read must be recorded here too.
HeaderBarCache::Key HeaderPanel::barCacheKey() const
{
    // Buttons are told apart by address, and one without a tool state gives 0. A new flag that
    // changes how a tool button looks needs a value here, or the cache keeps showing the old
    // picture.
    const auto toolStateOf = [this] (const juce::Button* button)
    {
        if (button == &genomeButton)
            return (int) genomeOpen;
        if (button == &genesisButton)
            return (int) genesisOpen;
        if (button == &korrinButton)
            return (int) korrinActive;
        if (button == &helpButton)
            return (int) helpModeActive;
        // Three flags share one number, one bit each: write armed is 1, note selected 2, capturing
        // 4. Armed while capturing gives 5, so each combination has its own value.
        if (button == &noteDnaButton)
            return (int) noteDnaWriteArmed | (int) noteDnaNoteSelected << 1 | (int) noteDnaCapturing << 2;
        return 0;
    };

    HeaderBarCache::Key key;
    key.area = getLocalBounds();
    // The key holds no colours. This number stands for the whole palette, so changing skinPalette
    // without changing it would leave the old colours on screen.
    key.skinRevision = skinRevision;
    // Only direct children that are buttons are recorded, in child order. The values are given by
    // position in the order of Part's fields, and four bools stand side by side, so the compiler
    // would not notice two of them swapped.
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<const juce::Button*> (child))
            key.parts.push_back ({ button->getBounds(), button->getToggleState(), button->isOver(), button->isDown(),
                                   button->isEnabled(), toolStateOf (button), button->getButtonText() });
    return key;
}

// Draws the whole header in its local coordinates, whatever the clip. Later steps are blended over
// earlier ones, many with partial alpha, so moving a step changes the picture.
void HeaderPanel::paintBarDirectly (juce::Graphics& g)
{
    const HeaderShades s (skinPalette);
    const auto& skin = s.skin;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // 1-3: bar, bevel lines, frame.
    const auto barTop = s.light ? s.raised : s.raised.brighter (0.018f);
    const auto barBottom = s.light ? s.sunken : s.sunken.darker (0.025f);
    g.setGradientFill (juce::ColourGradient (barTop, 0.0f, 0.0f, barBottom, 0.0f, h, false));
    g.fillRect (0.0f, 0.0f, w, h);

    g.setColour (scaledAlpha (skin.sheen, s.light ? 0.62f : 0.7f));
    g.fillRect (0.0f, 0.0f, w, 1.0f);
    g.setColour (scaledAlpha (skin.shade, s.light ? 0.32f : 0.78f));
    g.fillRect (0.0f, 1.0f, w, 1.0f);
    g.setColour (scaledAlpha (skin.sheen, 0.16f));
    // The two inner lines sit at fractions of the height, so they can fall between pixel rows and
    // be softened: at a height of 40, 0.36 * h is 14.4.
    g.fillRect (8.0f, 0.36f * h, w - 16.0f, 1.0f);
    g.setColour (scaledAlpha (skin.shade, 0.24f));
    g.fillRect (8.0f, 0.7f * h, w - 16.0f, 1.0f);
    g.setColour (s.selectAccent.withAlpha (0.25f));
    g.fillRect (0.0f, h - 1.0f, w, 1.0f);

    g.setColour (scaledAlpha (skin.shade, s.light ? 0.5f : 0.92f));
    // Strokes are centred on their outline. This one covers 0.125 to 0.975 px from the edge and
    // the next covers 0.975 to 1.525, so the two frames meet without overlapping and neither is
    // cut off by the header's edge.
    g.drawRoundedRectangle (clampedRect (0.55f, 0.55f, w - 1.1f, h - 1.1f), 3.5f, 0.85f);
    g.setColour (scaledAlpha (skin.sheen, s.light ? 0.34f : 0.28f));
    g.drawRoundedRectangle (clampedRect (1.25f, 1.25f, w - 2.5f, h - 2.5f), 3.0f, 0.55f);

    // 4: the navigation well.
    if (! navEntries.empty())
    {
        // front() needs at least one entry, hence the check above. Each entry must also hold a
        // live button, since the pointers are used here and in the marks below without a test.
        auto u = navEntries.front().button->getBounds();
        for (auto& entry : navEntries)
            u = u.getUnion (entry.button->getBounds());
        // The well reaches 4 px beyond the outer buttons at the sides and 2 px above and below.
        // Buttons spanning x 100 to 300 and y 6 to 34 give a well from 96 to 304 and 4 to 36.
        const auto well = clampedRect ((float) u.getX() - 4, (float) u.getY() - 2, (float) u.getWidth() + 8, (float) u.getHeight() + 4);
        fillVertical (g, well, s.navWellTop(), s.navWellBottom(), 3.0f);
        g.setColour (scaledAlpha (skin.shade, s.light ? 0.35f : 0.6f));
        g.drawRoundedRectangle (well, 3.0f, 1.0f);
        strokeLine (g, well.getX() + 4, well.getY() + 0.75f, well.getRight() - 4, well.getY() + 0.75f, 0.55f,
                    scaledAlpha (skin.sheen, 0.32f));
    }

    // 5: selected and hover marks.
    for (auto& entry : navEntries)
    {
        const auto b = entry.button->getBounds().toFloat();
        const auto pill = clampedRect (b.getX() + 4, b.getY() + 3, b.getWidth() - 8, b.getHeight() - 6);
        // Selection wins over hover: a selected button shows no hover mark when the pointer is on
        // it.
        if (entry.button->getToggleState())
        {
            fillVertical (g, pill, s.raisedBy (0.11f), s.sunkenBy (0.09f), 4.0f);
            g.setColour (scaledAlpha (skin.shade, s.light ? 0.4f : 0.9f));
            g.drawRoundedRectangle (pill, 4.0f, 1.0f);
            strokeLine (g, pill.getX() + 4, pill.getY() + 0.7f, pill.getRight() - 4, pill.getY() + 0.7f, 0.6f,
                        scaledAlpha (skin.sheen, 0.48f));
            g.setColour (s.selectAccent.withAlpha (0.7f));
            // The pill ends 3 px above the button's bottom, so this accent bar fills the strip
            // directly below it. The hover bar starts at the same height but is shorter and
            // thinner.
            g.fillRoundedRectangle (clampedRect (b.getX() + 8, b.getBottom() - 3, b.getWidth() - 16, 3.0f), 1.5f);
        }
        else if (isHovered (*entry.button))
        {
            g.setColour (s.raisedBy (0.05f).withAlpha (0.75f));
            g.fillRoundedRectangle (pill, 4.0f);
            g.setColour (s.selectAccent.withAlpha (0.3f));
            g.fillRoundedRectangle (clampedRect (b.getX() + 10, b.getBottom() - 3, b.getWidth() - 20, 2.0f), 1.0f);
        }
    }

    // 6: the preset display.
    paintPresetDisplay (g);

    // 7: hover pills behind the small text buttons.
    for (auto* button : { &prevPresetButton, &nextPresetButton, &saveButton, &deleteButton })
    {
        // A disabled button gets no pill, even with the pointer over it.
        if (! button->isEnabled() || ! (isHovered (*button) || isHeld (*button)))
            continue;
        const auto b = button->getBounds().toFloat();
        // This rectangle is not clamped, so the test below has to drop it when the button is too
        // small: a width of 3 px leaves 0.
        const juce::Rectangle<float> pill (b.getX() + 1.5f, b.getY() + 3, b.getWidth() - 3, b.getHeight() - 6);
        if (pill.getWidth() <= 0 || pill.getHeight() <= 0)
            continue;
        const bool down = isHeld (*button);
        fillVertical (g, pill, s.raisedBy (down ? 0.025f : 0.065f), s.sunkenBy (down ? 0.14f : 0.075f), 2.4f);
        g.setColour (scaledAlpha (skin.shade, down ? 0.68f : 0.42f));
        g.drawRoundedRectangle (pill, 2.4f, 0.85f);
        strokeLine (g, pill.getX() + 3, pill.getY() + 0.65f, pill.getRight() - 3, pill.getY() + 0.65f, 0.55f,
                    scaledAlpha (skin.sheen, down ? 0.26f : 0.52f));
    }

    // 8: group dividers.
    const auto menu = mainMenuButton.getBounds();
    const auto prev = prevPresetButton.getBounds();
    const auto next = nextPresetButton.getBounds();
    const auto save = saveButton.getBounds();
    // An empty rectangle means the button has no place in the layout, so there is no gap to
    // divide. Dividing by 2.0f keeps the half pixel for paintDivider to round.
    if (! menu.isEmpty() && ! prev.isEmpty())
        paintDivider (g, (float) (menu.getRight() + prev.getX()) / 2.0f, 8.0f, h - 8.0f, s);
    if (! next.isEmpty() && ! save.isEmpty())
        paintDivider (g, (float) (next.getRight() + save.getX()) / 2.0f, 8.0f, h - 8.0f, s);

    // 9: the main-menu glyph.
    if (menu.getWidth() > 18 && menu.getHeight() > 16)
    {
        const bool down = isHeld (mainMenuButton);
        g.setColour (isHovered (mainMenuButton) ? scaledAlpha (skin.textPrimary, 0.98f) : scaledAlpha (skin.textSecondary, 0.82f));
        // The offset 5.325 is half the height of the glyph, (2 * 4.6 + 1.45) / 2, and centres the
        // three bars in the button. With y 6 and height 28 the centre is 20 and the bars start at
        // 14.675, 19.275 and 23.875. A change to the spacing, thickness or number of bars needs a
        // new offset.
        auto top = (float) menu.getY() + 8.0f + (float) (menu.getHeight() - 16) / 2.0f - 5.325f + (down ? 0.7f : 0.0f);
        for (int bar = 0; bar < 3; ++bar, top += 4.6f)
            g.fillRoundedRectangle ((float) menu.getX() + 9.0f, top, (float) menu.getWidth() - 18.0f, 1.45f, 0.65f);
    }

    // 10: the tool buttons.
    paintToolButtons (g);
}

// Draws the frame around both buttons first, then the name field, the menu face and the split on
// top. The menu glyph is left to paintBarDirectly, which draws it after this returns.
void HeaderPanel::paintPresetDisplay (juce::Graphics& g)
{
    // The frame spans the union of both buttons, so nothing is drawn unless both have a size.
    const auto pnBounds = presetNameButton.getBounds();
    const auto mmBounds = mainMenuButton.getBounds();
    if (pnBounds.isEmpty() || mmBounds.isEmpty())
        return;

    const HeaderShades s (skinPalette);
    const auto& skin = s.skin;
    const auto pn = pnBounds.toFloat();
    const auto mm = mmBounds.toFloat();
    const bool nameHover = isHovered (presetNameButton), menuHover = isHovered (mainMenuButton);
    const bool nameDown = isHeld (presetNameButton), menuDown = isHeld (mainMenuButton);

    const auto u = pn.getUnion (mm);
    const auto q = clampedRect (u.getX() - 3, u.getY() - 2, u.getWidth() + 6, u.getHeight() + 4);

    // Shadow, plate, bezel.
    g.setColour (scaledAlpha (skin.shade, s.light ? 0.24f : 0.76f));
    // The shadow is the plate's own shape moved right and down, so it has to be painted before the
    // plate.
    g.fillRoundedRectangle (q.translated (0.7f, 1.0f), 4.2f);
    fillVertical (g, q, lerpColour (skin.plateTop, s.raisedBy (0.075f), 0.46f),
                  lerpColour (skin.plateBottom, s.sunkenBy (0.105f), 0.42f), 4.2f);
    g.setColour (scaledAlpha (skin.sheen, s.light ? 0.52f : 0.66f));
    g.drawRoundedRectangle (q, 4.2f, 0.85f);

    // The bezel's edge lies 1.45 px outside the buttons at the sides and 0.45 px above and below,
    // which leaves a dark rim around both faces. Nothing up to this point depends on hover or
    // press.
    const auto bezel = reducedBy (q, 1.55f);
    fillVertical (g, bezel, scaledAlpha (lerpColour (skin.surfaceDeep, skin.plateBottom, 0.42f), s.light ? 0.94f : 0.99f),
                  lerpColour (skin.plateBottom, skin.shade, 0.28f), 3.25f);
    g.setColour (juce::Colours::black.withAlpha (0.66f));
    g.drawRoundedRectangle (bezel, 3.25f, 1.2f);

    // The name field.
    auto n = reducedBy (pn, 1.0f);
    // All of the field's details are placed relative to n, so they move down together on a press.
    // The face starts 1 px inside the button, and the shift stays well within partMargin, the
    // reach the cache allows for a button's state.
    if (nameDown)
        n = n.translated (0.0f, 0.55f);
    auto a = scaledAlpha (lerpColour (skin.lcdTop, skin.surfaceDeep, 0.24f), 0.98f);
    if (nameHover)
        a = a.brighter (0.03f);
    const auto b = scaledAlpha (lerpColour (skin.lcdBottom, skin.surfaceDeep, 0.34f), 0.995f);
    juce::ColourGradient face (a, 0.0f, n.getY(), b, 0.0f, n.getBottom(), false);
    // At 40% of the height the colour has gone only 32% of the way from a to b, so the upper part
    // stays closer to the top colour than in an even gradient.
    face.addColour (0.4, lerpColour (lerpColour (a, b, 0.32f), skin.lcdGlow, nameHover ? 0.02f : 0.01f));
    g.setGradientFill (face);
    g.fillRoundedRectangle (n, 2.4f);

    g.setColour (scaledAlpha (skin.shade, nameDown ? 0.92f : 0.72f));
    g.drawRoundedRectangle (clampedRect (n.getX() + 0.45f, n.getY() + 0.45f, n.getWidth() - 0.9f, n.getHeight() - 0.9f), 2.05f, 1.15f);
    g.setColour (scaledAlpha (skin.shade, 0.46f));
    g.fillRoundedRectangle (clampedRect (n.getX() + 3, n.getBottom() - 3, n.getWidth() - 6, 2.0f), 1.0f);
    g.setColour (scaledAlpha (skin.shade, 0.28f));
    g.fillRoundedRectangle (clampedRect (n.getX(), n.getY() + 2.2f, 1.5f, n.getHeight() - 4.4f), 0.7f);
    g.fillRoundedRectangle (clampedRect (n.getRight() - 1.5f, n.getY() + 2.2f, 1.5f, n.getHeight() - 4.4f), 0.7f);
    g.setColour (scaledAlpha (skin.sheen, nameHover ? 0.72f : 0.46f));
    g.fillRoundedRectangle (clampedRect (n.getX() + 3, n.getY(), n.getWidth() - 6, 1.0f), 0.5f);
    {
        // The glint runs from 12% to 46% of the width, left of centre: from 12 to 46 px in a field
        // 100 px wide.
        juce::Path glint;
        glint.startNewSubPath (n.getX() + 0.12f * n.getWidth(), n.getY() + 2);
        glint.lineTo (n.getX() + 0.46f * n.getWidth(), n.getY() + 2);
        g.setColour (scaledAlpha (skin.sheen, nameHover ? 0.3f : 0.18f));
        g.strokePath (glint, juce::PathStrokeType (0.55f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.setColour (scaledAlpha (lerpColour (skin.fieldRing, skin.fieldScanline, 0.28f), nameHover ? 0.42f : 0.25f));
    g.drawRoundedRectangle (clampedRect (n.getX() + 0.15f, n.getY() + 0.15f, n.getWidth() - 0.3f, n.getHeight() - 0.3f), 2.25f,
                            nameHover ? 0.7f : 0.52f);
    strokeLine (g, n.getX() + 5, n.getY() + 0.38f * n.getHeight(), n.getRight() - 5, n.getY() + 0.38f * n.getHeight(), 0.4f,
                scaledAlpha (skin.fieldScanline, nameHover ? 0.34f : 0.2f));

    // The preset name.
    auto text = clampedRect (n.getX() + 8, n.getY() + 1.5f, n.getWidth() - 16, n.getHeight() - 3);
    // With the field's own shift this makes 0.85 px in total. The area is then rounded to whole
    // pixels, so the pressed text moves by one pixel or not at all.
    if (nameDown)
        text = text.translated (0.0f, 0.3f);
    const auto textArea = text.toNearestInt();
    // The font follows the field's height between two limits: 24 px gives 13.92, while heights
    // below about 20.7 stay at 12 and those above about 27.6 stay at 16.
    auto font = ombrix::makeRajdhaniFont (juce::jlimit (12.0f, 16.0f, 0.58f * n.getHeight()));
    font.setExtraKerningFactor (0.012f);
    g.setFont (font);
    // The name is taken from the button because the cache key records the button's text, so a new
    // name leads to a new drawing.
    const auto name = presetNameButton.getButtonText();
    g.setColour (scaledAlpha (skin.shade, 0.82f));
    {
        // drawFittedText takes an integer area, so the 0.7 px offset of the shade copy needs a
        // transform. The saved state ends with this block, and the real text is then drawn without
        // the offset.
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::translation (0.0f, 0.7f));
        g.drawFittedText (name, textArea, juce::Justification::centred, 1);
    }
    g.setColour (nameHover ? lerpColour (skin.lcdText, skin.lcdTextHover, 0.1f) : scaledAlpha (skin.lcdText, 0.96f));
    g.drawFittedText (name, textArea, juce::Justification::centred, 1);

    // The menu face and the split between the two.
    auto m = reducedBy (mm, 1.0f);
    // The same 0.7 px is added to the menu glyph in paintBarDirectly. Keep the two equal, or the
    // glyph slides on its face when pressed.
    if (menuDown)
        m = m.translated (0.0f, 0.7f);
    fillVertical (g, m, s.raisedBy (menuHover ? 0.12f : 0.07f), s.sunkenBy (menuDown ? 0.16f : 0.1f), 2.5f);
    g.setColour (scaledAlpha (skin.sheen, menuHover ? 0.72f : 0.42f));
    g.drawRoundedRectangle (m, 2.5f, 0.75f);
    if (! menuDown)
        strokeLine (g, m.getX() + 3, m.getY() + 0.65f, m.getRight() - 3, m.getY() + 0.65f, 0.5f,
                    scaledAlpha (skin.sheen, menuHover ? 0.38f : 0.2f));

    // The split is drawn after both faces because it can lie on them: if the name ends and the
    // menu starts at 200, the columns are at 200 and 201, and the menu face begins at 201.
    const auto split = (float) std::lround ((pn.getRight() + mm.getX()) / 2.0f);
    if (q.getHeight() - 6 > 0)
    {
        g.setColour (scaledAlpha (skin.shade, 0.72f));
        g.fillRect (split, q.getY() + 3, 1.0f, q.getHeight() - 6);
    }
    if (q.getHeight() - 8 > 0)
    {
        g.setColour (scaledAlpha (skin.sheen, 0.28f));
        g.fillRect (split + 1, q.getY() + 4, 1.0f, q.getHeight() - 8);
    }
}

void HeaderPanel::paintToolButtons (juce::Graphics& g)
{
    using namespace HeaderToolButtons;
    // Paints the button's body and returns what the icon functions take as their area. As an
    // argument it is evaluated before the icon function runs, so the body always lies beneath the
    // icon.
    const auto base = [&] (juce::TextButton& button, juce::Colour tool, bool active, bool withLight)
    { return drawToolButtonBase (g, button.getBounds().toFloat(), ButtonState::of (button), skinPalette, tool, active, withLight); };

    drawGenomeIcon (g, base (genomeButton, genomeColour, genomeOpen, true), genomeColour, ButtonState::of (genomeButton), genomeOpen);
    drawGenesisIcon (g, base (genesisButton, genesisColour, genesisOpen, true), genesisColour, ButtonState::of (genesisButton),
                     genesisOpen);
    // Only write armed makes the body active. The selected and capturing states are passed to the
    // icon alone.
    drawNoteDnaIcon (g, base (noteDnaButton, noteDnaColour, noteDnaWriteArmed, true), noteDnaColour,
                     ButtonState::of (noteDnaButton), noteDnaWriteArmed, noteDnaNoteSelected, noteDnaCapturing);
    drawKorrinIcon (g, base (korrinButton, korrinColour, korrinActive, true), korrinColour, ButtonState::of (korrinButton),
                    korrinActive);

    const HeaderSkinColours skin (skinPalette);
    const auto text = skin.lightSkin ? skin.buttonText.withAlpha (0.92f) : scaledAlpha (skin.textPrimary, 0.92f);
    drawUndoRedoIcon (g, base (undoButton, text, false, false), skinPalette, ButtonState::of (undoButton), false);
    drawUndoRedoIcon (g, base (redoButton, text, false, false), skinPalette, ButtonState::of (redoButton), true);
    // Help mode changes the body's colour as well as its active flag, while undo and redo above
    // are never drawn active.
    drawHelpIcon (g, base (helpButton, helpModeActive ? skin.modeAccent : text, helpModeActive, false), skinPalette,
                  ButtonState::of (helpButton), helpModeActive);
}
} // namespace OMBRIX::UI
