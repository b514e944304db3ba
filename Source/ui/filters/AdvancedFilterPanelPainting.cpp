/*
 * Draws the page's picture in fixed page pixels: background, header, three framed columns and the
 * bottom strip. paint() builds one colour set and hands it to the section painters. These read
 * parameter values, the child controls' bounds and texts, and the page's hoverZone and
 * pressedZone, then pass rectangles and states to the file-local helpers, which keep no state of
 * their own. Later layers rely on earlier ones lying beneath them, so the order of calls matters.
 */
#include "ui/filters/AdvancedFilterPanel.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Geometry.h"
#include "ui/filters/FilterTypeLabels.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/common/Fonts.h"

namespace OMBRIX::UI
{
namespace L = FilterCoreLayout;

namespace
{
using ombrix::makeRajdhaniFont;
using RF = juce::Rectangle<float>;

void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Colour colour, float height, int style,
               juce::Justification justification)
{
    g.setColour (colour);
    g.setFont (makeRajdhaniFont (height, style));
    g.drawText (text, area, justification, false);
}

void drawSectionBox (juce::Graphics& g, const FilterCoreColours& c, juce::Rectangle<int> area, juce::Colour accent)
{
    const auto r = area.toFloat();
    g.setGradientFill (juce::ColourGradient (c.panelTop, 0.0f, r.getY(), c.panelBottom, 0.0f, r.getBottom(), false));
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (c.hairline);
    g.drawRoundedRectangle (r.reduced (0.5f), 5.0f, 1.0f);
    if (! accent.isTransparent())
    {
        // The cast to juce::uint8 picks the alpha overload that runs from 0 to 255, where 128 is
        // about half. A bare int would be ambiguous against the float overload, which runs from 0
        // to 1.
        g.setColour (accent.withAlpha ((juce::uint8) 128));
        // Starts 6 px in from both ends, past the 5 px corner radius, so the line stays on the
        // straight part of the edge. For L::columnA it runs from x 24 to x 415 at y 319.5, filling
        // the top pixel row.
        g.drawLine (r.getX() + 6.0f, r.getY() + 0.5f, r.getRight() - 6.0f, r.getY() + 0.5f, 1.0f);
    }
}

// The fill adds its states up: the base is the selected tint or the plain chip fill, then hover
// and press each lay a tint over it, so a chip pressed under the mouse carries both. Outline and
// text have just two looks, lit or not, and one state is enough to light them.
void drawChip (juce::Graphics& g, const FilterCoreColours& c, juce::Rectangle<int> area, const juce::String& text, juce::Colour accent,
               bool selected, bool hasArrow, bool hovered, bool pressed)
{
    const auto r = area.toFloat();
    auto fill = selected ? accent.withAlpha ((juce::uint8) 33) : c.chipFill;
    if (hovered)
        fill = fill.overlaidWith (accent.withAlpha ((juce::uint8) 20));
    if (pressed)
        fill = fill.overlaidWith (accent.withAlpha ((juce::uint8) 36));
    g.setColour (fill);
    g.fillRoundedRectangle (r, 3.0f);

    const auto lit = selected || hovered || pressed;
    g.setColour (lit ? accent.withAlpha ((juce::uint8) 158) : c.outline);
    g.drawRoundedRectangle (r.reduced (0.5f), 3.0f, 1.0f);

    g.setColour (lit ? accent : c.textStrong);
    g.setFont (makeRajdhaniFont (11.0f, 1));

    if (hasArrow)
    {
        g.drawText (text, area.withTrimmedLeft (8).withTrimmedRight (8), juce::Justification::centredLeft, false);
        juce::Path chevron;
        const auto cy = r.getCentreY();
        chevron.startNewSubPath (r.getRight() - 17.0f, cy - 3.0f);
        chevron.lineTo (r.getRight() - 13.0f, cy + 1.0f);
        chevron.lineTo (r.getRight() - 9.0f, cy - 3.0f);
        g.setColour ((lit ? accent : c.textLabel).withAlpha ((juce::uint8) 204));
        g.strokePath (chevron, juce::PathStrokeType (1.0f));
    }
    else
    {
        g.drawText (text, area.reduced (6, 0), juce::Justification::centred, false);
    }
}

void drawRoutingPill (juce::Graphics& g, const FilterCoreColours& c, juce::Rectangle<int> area, const juce::String& text, bool on, juce::Colour accent)
{
    const auto r = area.toFloat();
    // withAlpha replaces the alpha a colour already has, it does not scale it. chipFill arrives at
    // 0.34 and is painted here at 209/255, about 0.82, so a pill that is off is much darker than a
    // plain chip.
    g.setColour (on ? accent.withAlpha ((juce::uint8) 38) : c.chipFill.withAlpha ((juce::uint8) 209));
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (on ? accent.withAlpha ((juce::uint8) 184) : c.outline.withAlpha ((juce::uint8) 178));
    g.drawRoundedRectangle (r.reduced (0.5f), 3.0f, 1.0f);
    drawText (g, text, area, on ? accent : c.textDim.brighter (0.18f), 10.8f, 1, juce::Justification::centred);
}

void drawHexNode (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour accent, const juce::String& letter)
{
    const auto path = flatTopHexagon (centre, radius);
    g.setColour (accent.withAlpha ((juce::uint8) 26));
    g.fillPath (path);
    g.setColour (accent.withAlpha ((juce::uint8) 166));
    g.strokePath (path, juce::PathStrokeType (1.2f));
    drawText (g, letter, { juce::roundToInt (centre.x) - 20, juce::roundToInt (centre.y) - 10, 40, 20 }, accent, 14.0f, 1, juce::Justification::centred);
}

void drawOutputNode (juce::Graphics& g, const FilterCoreColours& c, juce::Point<float> p)
{
    // The diamond reaches 5.5 px from its centre. At (607, 426) it spans x 601.5 to 612.5, which
    // is why the routing lines stop at 600 and start again at 614; a larger diamond would need
    // them moved.
    juce::Path diamond;
    diamond.startNewSubPath (p.x, p.y - 5.5f);
    diamond.lineTo (p.x + 5.5f, p.y);
    diamond.lineTo (p.x, p.y + 5.5f);
    diamond.lineTo (p.x - 5.5f, p.y);
    diamond.closeSubPath();
    g.setColour (c.accentRouting.withAlpha ((juce::uint8) 46));
    g.fillPath (diamond);
    g.setColour (c.accentRouting.withAlpha ((juce::uint8) 224));
    g.strokePath (diamond, juce::PathStrokeType (1.0f));
}

void drawCharacterSelector (juce::Graphics& g, const FilterCoreColours& c, juce::Rectangle<int> area, const FilterTypeLabels& labels, int selected,
                            juce::Colour accent, int hovered, int pressed)
{
    const auto r = area.toFloat();

    // A type without characters gets one plain box with the first option's text, or N/A when that
    // is empty, and returns before selection, hover and press are looked at.
    if (! labels.characterEnabled)
    {
        g.setColour (c.chipFill.withAlpha ((juce::uint8) 158));
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (c.outline.withAlpha ((juce::uint8) 140));
        g.drawRoundedRectangle (r.reduced (0.5f), 3.0f, 1.0f);
        const auto text = labels.characterOptions[0].isEmpty() ? juce::String ("N/A") : labels.characterOptions[0];
        drawText (g, text, area, c.textDim.withAlpha ((juce::uint8) 184), 9.5f, 1, juce::Justification::centred);
        return;
    }

    // Integer division leaves a remainder, which the last cell takes. A width of 173 gives three
    // cells of 43 and a last one of 173 - 129 = 44, so the cells reach the right edge of the box.
    const auto segment = area.getWidth() / 4;
    for (int i = 0; i < 4; ++i)
    {
        auto cell = juce::Rectangle<int> (area.getX() + i * segment, area.getY(), i == 3 ? area.getWidth() - 3 * segment : segment, area.getHeight());
        const auto lit = i == pressed || i == selected || i == hovered;
        // Pressed wins over selected and selected over hovered, so the selected option keeps its
        // tint under the mouse until it is pressed.
        const auto tint = accent.withAlpha (i == pressed ? 0.2f : i == selected ? 0.13f
                                                                                : 0.08f);
        if (lit)
        {
            g.setColour (tint);
            g.fillRoundedRectangle (cell.toFloat(), 3.0f);
        }
        // The accent over its own tint can fall below 4.5:1 (Filter B's violet): the nearest readable shade.
        const auto text = lit ? readableOn (accent, c.panelBottom.overlaidWith (tint)) : c.textDim;
        drawText (g, labels.characterOptions[(size_t) i], cell, text, 9.5f, i == selected ? 1 : 0, juce::Justification::centred);
    }

    g.setColour (c.outline);
    g.drawRoundedRectangle (r.reduced (0.5f), 3.0f, 1.0f);
}
} // namespace

void AdvancedFilterPanel::paint (juce::Graphics& g)
{
    applyThemeColours();
    const FilterCoreColours colours;

    // The gradient is pinned to y 0 and y 670, the page height, so a partial repaint gives a row
    // the same shade as a full one.
    g.setGradientFill (juce::ColourGradient (colours.backgroundTop, 0.0f, 0.0f, colours.backgroundBottom, 0.0f, 670.0f, false));
    g.fillAll();
    g.setColour (colours.hairline);
    g.fillRect (0, 55, 1060, 1);

    paintHeader (g, colours);
    // The frames go down before the column painters, because a frame fills its whole area and
    // would hide text drawn earlier.
    drawSectionBox (g, colours, L::columnA, colours.accentA);
    drawSectionBox (g, colours, L::routingColumn, colours.accentRouting);
    drawSectionBox (g, colours, L::columnB, colours.accentB);
    paintFilterColumn (g, colours, true);
    paintFilterColumn (g, colours, false);
    paintRoutingColumn (g, colours);
    paintBottomStrip (g, colours);
}

void AdvancedFilterPanel::paintHeader (juce::Graphics& g, const FilterCoreColours& c) const
{
    const auto logo = flatTopHexagon ({ 32.0f, 27.5f }, 23.0f);
    g.setColour (c.accentA.withAlpha (0.12f));
    g.fillPath (logo);
    g.setColour (c.accentA.withAlpha (0.72f));
    g.strokePath (logo, juce::PathStrokeType (1.2f));

    for (int j = 0; j < 3; ++j)
    {
        const auto y = 19.0f + 6.0f * (float) j;
        juce::Path wave;
        wave.startNewSubPath (18.0f, y);
        wave.cubicTo (24.0f, y - 3.5f, 29.0f, y + 3.5f, 35.0f, y);
        wave.cubicTo (39.0f, y - 2.3f, 43.0f, y + 1.5f, 47.0f, y);
        g.setColour (c.accentA.withAlpha (0.85f - 0.16f * (float) j));
        g.strokePath (wave, juce::PathStrokeType (1.3f));
    }

    drawText (g, "FILTER CORE", { 69, 8, 185, 24 }, c.accentA, 22.0f, 1, juce::Justification::centredLeft);
    drawText (g, "DUAL SPECTRAL PROCESSOR", { 69, 32, 190, 14 }, c.textLabel, 10.5f, 0, juce::Justification::centredLeft);

    const std::tuple<int, int, juce::Colour, const char*> legend[] = {
        { 421, 82, c.accentA, "FILTER A" }, { 538, 82, c.accentB, "FILTER B" }, { 658, 104, c.accentRouting, "COMBINED" }
    };
    for (const auto& [x, width, colour, text] : legend)
    {
        g.setColour (colour);
        g.fillRoundedRectangle ((float) x, 28.0f, 22.0f, 3.0f, 1.5f);
        drawText (g, text, { x + 28, 21, width - 28, 18 }, c.textLabel, 10.0f, 1, juce::Justification::centredLeft);
    }

    drawText (g, "VIEW", { 891, 19, 36, 23 }, c.textDim, 9.5f, 1, juce::Justification::centredRight);
    // The four state flags are false and FilterCoreHitZone has no entry for this chip, so it looks
    // the same whatever the mouse does.
    drawChip (g, c, { 930, 19, 106, 23 }, "FREQUENCY", c.accentA, false, false, false, false);
}

// Serves both filters; filterA picks the parameters, controls, zones and rectangles. It cannot be
// const like paintHeader, because getSliderValueText takes the slider by non-const reference and
// envA and envB are direct members. The same holds for paintRoutingColumn and keytrack.
void AdvancedFilterPanel::paintFilterColumn (juce::Graphics& g, const FilterCoreColours& c, bool filterA)
{
    const auto accent = filterA ? c.accentA : c.accentB;
    const auto typeId = filterA ? "FILTER1_TYPE" : "FILTER2_TYPE";
    const auto characterId = filterA ? "FILTER1_CHARACTER" : "FILTER2_CHARACTER";
    const auto chipZone = (int) (filterA ? FilterCoreHitZone::typeChipA : FilterCoreHitZone::typeChipB);

    drawText (g, filterA ? "FILTER A" : "FILTER B", { filterA ? 36 : 690, 328, 106, 22 }, accent, 15.0f, 1, juce::Justification::centredLeft);
    drawChip (g, c, filterA ? L::typeChipA : L::typeChipB, getChoiceName (typeId, filterA ? "LP24 LADDER" : "FORMANT"), accent, false, true,
              hoverZone == chipZone, pressedZone == chipZone);

    // Both indices are clamped before they reach FilterTypeLabels and the selector: the character
    // to 0 to 3, the type to 0 to 12. A missing parameter reads as 0, so the column still paints
    // without it.
    const auto character = juce::jlimit (0, 3, getChoiceIndex (characterId));
    const FilterTypeLabels labels (juce::jlimit (0, 12, getChoiceIndex (typeId)), character);

    // Places the text from the control's current bounds, so it follows a control that is moved.
    // The 116 px boxes are centred on it: a large control at 40, 393, 90, 90 has its centre at x
    // 85, so both boxes cover x 27 to 143, the label from y 369 and the value from y 490.
    // labelsVisible hides the label but not the value.
    auto caption = [&] (const juce::Component& control, const juce::String& label, const juce::String& value, bool large)
    {
        const auto r = control.getBounds();
        const auto cx = r.getCentreX();
        if (labelsVisible)
            drawText (g, label, { cx - 58, r.getY() - (large ? 24 : 20), 116, 15 }, c.textLabel, large ? 10.5f : 9.6f, 1, juce::Justification::centred);
        drawText (g, value, { cx - 58, r.getBottom() + (large ? 7 : 4), 116, 17 }, c.textStrong.withAlpha ((juce::uint8) 240), large ? 11.5f : 10.5f, 0,
                  juce::Justification::centred);
    };

    auto& cutoff = filterA ? *cutoffA : *cutoffB;
    auto& resonance = filterA ? *resonanceA : *resonanceB;
    auto& drive = filterA ? *driveA : *driveB;
    auto& env = filterA ? envA : envB;
    caption (cutoff, labels.cutoffLabel, cutoff.getTextFromValue (cutoff.getValue()), true);
    caption (resonance, labels.resonanceLabel, resonance.getTextFromValue (resonance.getValue()), true);
    caption (drive, labels.driveLabel, drive.getTextFromValue (drive.getValue()), false);
    caption (env, "ENV AMOUNT", getSliderValueText (filterA ? "FILTER1_ENV_AMOUNT" : "FILTER2_ENV_AMOUNT", env), false);

    if (labelsVisible)
        drawText (g, labels.characterLabel, filterA ? juce::Rectangle<int> (286, 487, 94, 18) : juce::Rectangle<int> (921, 487, 96, 18),
                  labels.characterEnabled ? c.textLabel : c.textDim.withAlpha (0.72f), 9.5f, 1, juce::Justification::centred);

    const auto first = (int) (filterA ? FilterCoreHitZone::characterA0 : FilterCoreHitZone::characterB0);
    // Turns a page-wide hit zone into this filter's option number, or -1 for none. Zone 12 is
    // option 2 for Filter B (12 - 10) but -1 for Filter A, whose zones end at 9. This needs the
    // four zones of a filter to stay consecutive in FilterCoreHitZone.
    auto option = [first, &labels] (int zone)
    { return labels.characterEnabled && zone >= first && zone < first + 4 ? zone - first : -1; };
    drawCharacterSelector (g, c, filterA ? L::characterA : L::characterB, labels, character, accent, option (hoverZone), option (pressedZone));
}

void AdvancedFilterPanel::paintRoutingColumn (juce::Graphics& g, const FilterCoreColours& c)
{
    const auto routing = getRouting();
    drawRoutingPill (g, c, L::serialButton, "SERIAL", routing == 0, c.accentRouting);
    drawRoutingPill (g, c, L::parallelButton, "PARALLEL", routing == 1, c.accentRouting);

    // The normalised value is turned back into the plain one before it is compared with 0.5; a
    // missing parameter shows as OFF.
    auto* link = parameterState.getParameter ("FILTER_LINK");
    const auto linkOn = link != nullptr && link->convertFrom0to1 (link->getValue()) >= 0.5f;
    drawText (g, "LINK", { 499, 366, 35, 23 }, c.textLabel, 9.0f, 1, juce::Justification::centredRight);
    drawChip (g, c, L::linkSwitch, linkOn ? "ON" : "OFF", c.accentRouting, linkOn, false, hoverZone == (int) FilterCoreHitZone::link,
              pressedZone == (int) FilterCoreHitZone::link);

    drawText (g, "INPUT", { 438, 417, 42, 18 }, c.textLabel, 9.0f, 1, juce::Justification::centredRight);
    drawText (g, "OUTPUT", { 617, 417, 42, 18 }, c.textLabel, 9.0f, 1, juce::Justification::centredLeft);

    const juce::PathStrokeType stroke (1.15f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    // Draws in the current colour, unlike cubic below, which sets its own. A setColour is
    // therefore needed before a run of lines, and again once a cubic has been drawn.
    auto line = [&] (float x0, float x1)
    {
        juce::Path p;
        p.startNewSubPath (x0, 426.0f);
        p.lineTo (x1, 426.0f);
        g.strokePath (p, stroke);
    };
    auto cubic = [&] (juce::Colour colour, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3)
    {
        juce::Path p;
        p.startNewSubPath (x0, y0);
        p.cubicTo (x1, y1, x2, y2, x3, y3);
        g.setColour (colour);
        g.strokePath (p, stroke);
    };

    // In serial the nodes sit on one row at y 426. The segments end at the hexagons' side tips,
    // with A spanning 501 - 18 = 483 to 519 and B 542 to 578, so moving or resizing a node means
    // changing the lines beside it too.
    if (routing == 0)
    {
        g.setColour (c.textStrong.withAlpha (0.66f));
        line (480.0f, 483.0f);
        line (519.0f, 542.0f);
        line (578.0f, 600.0f);
        line (614.0f, 619.0f);
        // The A ONLY path leaves A and passes over B to the output. Its control points lie at y
        // 394, but the curve itself peaks near y 400, just under the label box, and clears B's
        // flat top at about y 410.
        cubic (c.accentA.withAlpha (0.62f), 516.0f, 417.0f, 530.0f, 394.0f, 579.0f, 394.0f, 603.0f, 419.0f);
        drawText (g, "A ONLY", { 540, 389, 48, 11 }, c.accentA.withAlpha (0.84f), 9.0f, 1, juce::Justification::centred);
        drawHexNode (g, { 501.0f, 426.0f }, 18.0f, c.accentA, "A");
        drawHexNode (g, { 560.0f, 426.0f }, 18.0f, c.accentB, "B");
    }
    else
    {
        // In parallel the input splits towards A at y 409 and B at y 443, and the branches return
        // 1 px above and 1 px below the output's centre line. The curves stop 2 px short of the
        // nodes, which span 524 - 16 = 508 to 540.
        cubic (c.accentA.withAlpha (0.58f), 480.0f, 426.0f, 492.0f, 426.0f, 494.0f, 409.0f, 506.0f, 409.0f);
        cubic (c.accentA.withAlpha (0.58f), 542.0f, 409.0f, 566.0f, 409.0f, 578.0f, 421.0f, 600.0f, 425.0f);
        cubic (c.accentB.withAlpha (0.58f), 480.0f, 426.0f, 492.0f, 426.0f, 494.0f, 443.0f, 506.0f, 443.0f);
        cubic (c.accentB.withAlpha (0.58f), 542.0f, 443.0f, 566.0f, 443.0f, 578.0f, 431.0f, 600.0f, 427.0f);
        g.setColour (c.textStrong.withAlpha (0.66f));
        line (614.0f, 619.0f);
        drawHexNode (g, { 524.0f, 409.0f }, 16.0f, c.accentA, "A");
        drawHexNode (g, { 524.0f, 443.0f }, 16.0f, c.accentB, "B");
    }
    drawOutputNode (g, c, { 607.0f, 426.0f });

    const auto kt = keytrack.getBounds();
    if (labelsVisible)
    {
        drawText (g, "KEYTRACK", { kt.getCentreX() - 58, kt.getY() - 20, 116, 15 }, c.textLabel, 9.6f, 1, juce::Justification::centred);
        const auto bal = balanceKnob->getBounds();
        drawText (g, "BALANCE", { bal.getCentreX() - 58, bal.getY() - 20, 116, 15 }, c.textLabel, 9.6f, 1, juce::Justification::centred);
    }
    drawText (g, getSliderValueText ("KEYTRACK", keytrack), { kt.getCentreX() - 58, kt.getBottom() + 4, 116, 17 }, c.textStrong.withAlpha ((juce::uint8) 240),
              10.5f, 0, juce::Justification::centred);

    // The mix readout: A's share over B's.
    const auto b = juce::roundToInt (juce::jlimit (0.0f, 1.0f, (float) balanceKnob->getValue()) * 100.0f);
    const auto parallel = routing == 1;
    const auto line1 = (parallel ? "A " : "A ONLY ") + juce::String (100 - b) + "%";
    const auto line2 = (parallel ? "B " : "A->B ") + juce::String (b) + "%";
    g.setColour (c.textStrong.withAlpha ((juce::uint8) 240));
    g.setFont (makeRajdhaniFont (9.2f, 0));
    // A copy, because removeFromTop shrinks the rectangle it is called on: line1 takes the top 11
    // of the 22 px and line2 gets what is left. Either may be squeezed to 0.82 of its width to
    // fit.
    auto readout = L::mixReadout;
    g.drawFittedText (line1, readout.removeFromTop (readout.getHeight() / 2), juce::Justification::centred, 1, 0.82f);
    g.drawFittedText (line2, readout, juce::Justification::centred, 1, 0.82f);

    juce::Path zigzag;
    // This mark lies inside L::labelsToggle, x 532 to 562 and y 500 to 530, and its alpha shows
    // whether the labels are on.
    zigzag.startNewSubPath (539.0f, 515.0f);
    zigzag.lineTo (543.0f, 509.0f);
    zigzag.lineTo (547.0f, 520.0f);
    zigzag.lineTo (551.0f, 510.0f);
    zigzag.lineTo (556.0f, 515.0f);
    g.setColour (c.accentRouting.withAlpha (labelsVisible ? 0.62f : 0.3f));
    g.strokePath (zigzag, juce::PathStrokeType (1.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void AdvancedFilterPanel::paintBottomStrip (juce::Graphics& g, const FilterCoreColours& c) const
{
    g.setGradientFill (juce::ColourGradient (c.panelTop, 0.0f, 581.0f, c.backgroundBottom, 0.0f, 670.0f, false));
    g.fillRect (L::bottomStrip);
    g.setColour (c.hairline);
    g.fillRect (0, 581, 1060, 1);
    g.setColour (c.textLabel);
    g.setFont (makeRajdhaniFont (11.0f, 1));
    // drawMultiLineText takes the y of the first baseline, not of a top edge. The 93 px width ends
    // at x 110, before L::orbStrip begins at 116.
    g.drawMultiLineText ("MODULATION", 17, 621, 93);
    g.drawMultiLineText ("SOURCES", 17, 636, 93);

    const auto hovered = hoverZone == (int) FilterCoreHitZone::openMatrix;
    const auto pressed = pressedZone == (int) FilterCoreHitZone::openMatrix;
    const auto r = L::openMatrix.toFloat();
    g.setColour (pressed ? c.accentRouting.withAlpha (0.24f) : hovered ? c.accentRouting.withAlpha (0.16f)
                                                                       : c.chipFill);
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (c.accentRouting.withAlpha (pressed ? 1.0f : hovered ? 0.9f
                                                                     : 0.58f));
    g.drawRoundedRectangle (r.reduced (0.5f), 5.0f, 1.0f);
    drawText (g, "OPEN MATRIX", L::openMatrix, c.accentRouting.withAlpha (hovered || pressed ? 1.0f : 0.88f), 11.0f, 1, juce::Justification::centred);
}
} // namespace OMBRIX::UI
