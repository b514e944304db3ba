/*
 * Paints the fixed artwork and value readouts of an equaliser panel, in a compact layout with
 * literal coordinates or an expanded one whose horizontal positions follow the panel's width.
 * Control enters at paint, which takes the palette once and hands it down to the drawing helpers.
 * The selected band ties the parts together: it picks the accent colour, the capabilities that dim
 * or blank a readout, and the knobs whose values are printed. Values are read from the knobs while
 * painting, so a changed value or band needs a repaint to show. The expanded layout finishes with
 * a legend that is measured first and drawn second.
 */
#include "ui/fx/oeq/VavavovuzOmbrixEQPanel.h"

#include "ui/fx/oeq/OeqEmblem.h"
#include "ui/fx/oeq/OeqPanelLayout.h"
#include "ui/fx/oeq/OeqShapes.h"
#include "ui/fx/oeq/OeqText.h"
#include "ui/fx/oeq/OeqValueText.h"

namespace Vavavovuz
{
using OMBRIX::UI::OeqColourSet;
using OMBRIX::UI::scaleColourAlpha;

namespace
{
// Here y is the vertical middle of the text, not its top or baseline; callers pass the centre of a
// pill or box.
void text (juce::Graphics& g, const juce::String& s, float x, float w, float y, const juce::Font& font, juce::Colour colour,
           juce::Justification j = juce::Justification::left)
{
    drawOeqText (g, s, x, w, y, font, colour, j, 0.86f);
}

// Paint order matters: the two gradients in U go down first, the body B then covers whatever
// reaches into it, and the border and highlight come last.
void drawOeqModuleShell (juce::Graphics& g, const OeqColourSet& k, juce::Rectangle<float> B, juce::Rectangle<float> U, float r)
{
    g.setGradientFill (juce::ColourGradient::vertical (k[4], U.getY(), k[4].withAlpha ((juce::uint8) 0), U.getBottom()));
    g.fillRect (U.getX() + r, U.getY(), U.getWidth() - 2.0f * r, U.getHeight());
    // Radial glow centred on the bottom edge of U, fading to nothing at the distance of its top
    // left corner. With the compact U of 214 by 12 that radius is about 107.7, so the glow spans
    // nearly the full width.
    g.setGradientFill (juce::ColourGradient (k.scaled (5, 0.55f), U.getCentreX(), U.getBottom(), k[5].withAlpha ((juce::uint8) 0), U.getX(),
                                             U.getY(), true));
    g.fillRect (U.getX(), U.getY() + 0.35f * U.getHeight(), U.getWidth(), 0.65f * U.getHeight());
    g.setGradientFill (juce::ColourGradient::vertical (k[0], B.getY(), k[1], B.getBottom()));
    g.fillRoundedRectangle (B, r);
    g.setColour (k[2]);
    // The half pixel offset puts the one pixel stroke on whole pixels and keeps it inside B.
    g.drawRoundedRectangle (B.getX() + 0.5f, B.getY() + 0.5f, B.getWidth() - 1.0f, B.getHeight() - 1.0f, r, 1.0f);
    g.setColour (k[3]);
    // The highlight sits just under the border and stops r short of both ends, so it does not
    // cross the rounded corners.
    g.fillRect (B.getX() + r, B.getY() + 1.0f, B.getWidth() - 2.0f * r, 1.0f);
}

// The band argument counts from zero and is printed from one, so band 0 reads "B1".
void drawOeqBandDisplay (juce::Graphics& g, const OeqColourSet& k, juce::Rectangle<float> R, float inset, float textHeight, int band)
{
    const auto corner = 0.18f * R.getHeight();
    g.setColour (k[29]);
    g.fillRoundedRectangle (R, corner);
    g.setColour (k[32]);
    g.drawRoundedRectangle (R.getX() + 0.5f, R.getY() + 0.5f, R.getWidth() - 1.0f, R.getHeight() - 1.0f, corner, 1.0f);
    // The well leaves one pixel above and below for the border, and inset pixels at both sides.
    // The compact box starts at 12, is 62 wide and has an inset of 15, which gives a well from 27
    // to 59.
    const juce::Rectangle<float> well (R.getX() + inset, R.getY() + 1.0f, R.getWidth() - 2.0f * inset, R.getHeight() - 2.0f);
    g.setColour (k[31]);
    g.fillRect (well);
    g.setColour (k.scaled (32, 0.7f));
    g.fillRect (well.getX(), well.getY(), 1.0f, R.getHeight() - 2.0f);
    g.fillRect (well.getRight() - 1.0f, well.getY(), 1.0f, R.getHeight() - 2.0f);
    text (g, "B" + juce::String (band + 1), well.getX(), well.getWidth(), R.getCentreY(), makeOeqFont (textHeight, oeqMedium, 0.0f), k.readableText (25, { k[31] }),
          juce::Justification::centred);
}

// Callers fill this by position, so the field order is part of the contract. The label's labelY is
// a middle line, while pillY is the pill's top edge; centreX is shared by both.
struct Readout
{
    float centreX;
    juce::String label;
    float labelY, labelHeight;
    juce::String value;
    float pillY, pillWidth, pillHeight, valueHeight;
    bool dimmed;
    juce::Colour labelColour;
};

void drawOeqReadout (juce::Graphics& g, const OeqColourSet& k, const Readout& r)
{
    const auto left = r.centreX - r.pillWidth / 2.0f;
    // The label may run 12 pixels past the pill on either side, so a 35 pixel pill gives its label
    // 59 pixels. A dimmed readout ignores labelColour.
    text (g, r.label, left - 12.0f, r.pillWidth + 24.0f, r.labelY, makeOeqFont (r.labelHeight, oeqMedium, 0.04f), r.dimmed ? k[23] : r.labelColour,
          juce::Justification::centred);
    const juce::Rectangle<float> pill (left, r.pillY, r.pillWidth, r.pillHeight);
    g.setColour (k[34]);
    g.fillRoundedRectangle (pill, r.pillHeight / 2.0f);
    g.setColour (r.dimmed ? k.scaled (35, 0.6f) : k[35]);
    // The radius shrinks by the same half pixel as the rectangle, so the outline stays parallel to
    // the filled pill.
    g.drawRoundedRectangle (pill.reduced (0.5f), r.pillHeight / 2.0f - 0.5f, 1.0f);
    text (g, r.value, left, r.pillWidth, pill.getCentreY(), makeOeqFont (r.valueHeight, oeqMedium, 0.0f), r.dimmed ? k[23] : k[19],
          juce::Justification::centred);
}
} // namespace

// A knob that does not exist yields the fallback, so a readout still has a number to format.
float VavavovuzOmbrixEQPanel::knobValue (const OMBRIX::UI::ModulatableKnob* knob, float fallback) const
{
    return knob != nullptr ? (float) knob->getValue() : fallback;
}

void VavavovuzOmbrixEQPanel::paint (juce::Graphics& g)
{
    // The base class paints first because the panel draws over its result.
    VavavovuzFXModuleBase::paint (g);
    const auto k = lookAndFeel.colours();
    if (expanded)
        paintOeqExpanded (g, k);
    else
        paintOeqCompact (g, k);
}

void VavavovuzOmbrixEQPanel::paintOeqCompact (juce::Graphics& g, const OeqColourSet& k)
{
    // The body spans y 7 to 308 and the under-glow starts exactly there, ending at 320. The two
    // rectangles have to move together.
    drawOeqModuleShell (g, k, { 3, 7, 214, 301 }, { 3, 308, 214, 12 }, 6.0f);
    drawOeqEmblem (g, { 12.5f, 14, 20, 22 }, k);
    drawOeqWordmark (g, { 40, 21, 94, 9 }, k);
    g.setColour (k[6]);
    g.fillRect (6, 40, 208, 20);
    g.setColour (k[7]);
    g.fillRoundedRectangle (7, 210, 206, 70, 3.0f);

    // Band colours sit in consecutive palette entries from 59, so band 3 uses entry 62. The
    // selected band must be a valid index, here and in the bands array below.
    const auto bandColour = k[59 + selectedBand];
    drawOeqSectionTitle (g, 17.5f, 218, "BAND", 7.6f, 2.1f, bandColour, k, 9.0f);
    drawOeqSectionTitle (g, 91, 218, "PARAMETERS", 7.6f, 2.1f, k[22].withAlpha ((juce::uint8) 217), k, 9.0f);
    g.setColour (k.scaled (9, 0.8f));
    g.fillRect (100.0f, 225.5f, 107.0f, 1.0f);
    drawOeqDivider (g, 79.5f, 216, 276, k[9]);
    drawOeqDivider (g, 125.5f, 232, 276, k.scaled (9, 0.7f));
    drawOeqDivider (g, 168.5f, 232, 276, k.scaled (9, 0.7f));
    drawOeqBandDisplay (g, k, { 12, 225, 62, 16 }, 15.0f, 11.5f, selectedBand);

    const auto labelFont = makeOeqFont (7.4f, oeqMedium, 0.0f);
    text (g, "TYPE", 11, 12, 255.5f, labelFont, k[20]);
    text (g, "ENABLE", 11, 30, 272, labelFont, k[20]);

    const auto& band = bands[(size_t) selectedBand];
    const auto caps = readBandCaps (selectedBand);
    // Fixes the rows and text sizes shared by the three compact readouts; just the centre, texts,
    // pill width and dimming vary.
    auto readout = [&] (float x, const char* label, const juce::String& value, float width, bool dimmed)
    { drawOeqReadout (g, k, { x, label, 229.5f, 7.6f, value, 267, width, 10.5f, 7.8f, dimmed, k[19] }); };
    readout (104, "FREQ", formatOeqFrequency (knobValue (band.freqKnob.get(), 1000.0f)), 35, false);
    // Where gain does not apply, the readout stays in place, dimmed and reading "N/A", so its
    // neighbours do not shift.
    readout (147, "GAIN", caps.gainApplies ? formatOeqDecibels (knobValue (band.gainKnob.get(), 0.0f)) : juce::String ("N/A"), 35, ! caps.gainApplies);
    readout (190, "Q", formatOeqQ (knobValue (band.qKnob.get(), 1.0f)), 33, false);

    g.setColour (k[8]);
    g.fillRoundedRectangle (7, 286, 206, 16, 3.0f);
    const auto stripFont = makeOeqFont (7.3f, oeqMedium, 0.0f);
    text (g, "ANALYZER", 11.5f, 26.5f, 294, stripFont, k[19]);
    drawOeqSegmentTrack (g, { 40, 288, 45, 12 }, 2, 5.0f, k);
    g.setColour (k.scaled (9, 1.6f));
    g.fillRect (95.5f, 289.0f, 1.0f, 10.0f);
    text (g, "RANGE", 104, 22, 294, stripFont, k[19]);
    drawOeqSlopeStrip (g, { 126, 288, 81, 12 }, 7.3f, k);
}

void VavavovuzOmbrixEQPanel::drawOeqSectionHeader (juce::Graphics& g, const OmbrixEQPanelLayout& L, const OeqColourSet& k, int index,
                                                   const juce::String& title, juce::Colour accent, bool dimmed) const
{
    const auto x = L.sectionTitleX[(size_t) index];
    const auto y = 333.0f;
    // A dimmed section keeps its dot in the disabled colour but loses the halo, whose alpha
    // becomes zero.
    g.setColour (dimmed ? accent.withAlpha ((juce::uint8) 0) : scaleColourAlpha (accent, 0.28f));
    g.fillEllipse (x - 6.0f, y - 6.0f, 12.0f, 12.0f);
    g.setColour (dimmed ? k[23] : accent);
    g.fillEllipse (x - 3.0f, y - 3.0f, 6.0f, 6.0f);
    const auto font = makeOeqFont (12.2f, oeqSemiBold, 0.14f);
    text (g, title, x + 12.0f, 140.0f, y, font, dimmed ? k[23] : k[20]);
    // The first section has a dot and title but no rule.
    if (index < 1)
        return;
    // The rule starts 10 pixels after the measured title. With x at 200 and a title 60 wide it
    // starts at 282, and if the section ends before that, the rule is skipped instead of getting a
    // negative width.
    const auto start = x + 12.0f + font.getStringWidthFloat (title) + 10.0f;
    const auto end = L.sectionRuleEnd[(size_t) index] - (index == 2 ? 64.0f : 0.0f);
    if (end > start)
    {
        g.setColour (k.scaled (9, 0.7f));
        g.fillRect (start, y - 0.5f, end - start, 1.0f);
    }
}

// Vertical positions are literals shared with the helpers called from here, while the width moves
// things sideways. A change of row height therefore has to be repeated in the section headers and
// the legend.
void VavavovuzOmbrixEQPanel::paintOeqExpanded (juce::Graphics& g, const OeqColourSet& k)
{
    const auto L = OmbrixEQPanelLayout::forWidth (getWidth());
    const auto b = (float) L.b;
    drawOeqModuleShell (g, k, L.shell().toFloat(), L.underShell().toFloat(), 6.0f);
    drawOeqEmblem (g, { 17, 10, 31, 34 }, k);
    drawOeqWordmark (g, { 68, 13, 198, 15 }, k);
    text (g, "SPECTRAL DYNAMIC PROCESSOR", 68, 200, 38, makeOeqFont (9.4f, oeqMedium, 0.34f), k.scaled (76, 0.82f));

    g.setColour (k[6]);
    g.fillRect (L.railStrip());
    g.setColour (k[10]);
    g.fillRect (6.0f, 49.0f, b - 12.0f, 1.0f);
    drawOeqSegmentTrack (g, L.modeArea().toFloat(), 3, 4.0f, k);
    g.setColour (k[9]);
    for (const auto x : { 318.5f, b - 154.5f })
        g.fillRect (x - 0.5f, 59.0f, 1.0f, 13.0f);

    g.setColour (k[7]);
    g.fillRect (L.controlsStrip());
    g.setColour (k[10]);
    g.fillRect (6.0f, 319.0f, b - 12.0f, 1.0f);

    const auto caps = readBandCaps (selectedBand);
    const auto muted = k[22].withAlpha ((juce::uint8) 178);
    drawOeqSectionHeader (g, L, k, 0, "BAND", k[59 + selectedBand], false);
    drawOeqSectionHeader (g, L, k, 1, "PARAMETERS", muted, false);
    // Two flags give three looks: not applicable is dimmed, applicable but inactive uses the muted
    // accent, and active uses its own colour. Dimming wins over the accent.
    drawOeqSectionHeader (g, L, k, 2, "DYNAMICS", caps.dynamicsActive ? k[24] : muted, ! caps.dynamicsApplies);
    drawOeqSectionHeader (g, L, k, 3, "OUTPUT", muted, false);
    if (! caps.dynamicsApplies)
        text (g, "PEAK / SHELF ONLY", L.g - 132.0f, 120.0f, 333.0f, makeOeqFont (10.6f, oeqMedium, 0.06f), k[22], juce::Justification::right);

    for (const auto x : { 178.0f, L.e, L.g })
        drawOeqDivider (g, x, 328, 448, k[9]);
    for (const auto x : { L.d + 192.0f, 2.0f * L.d + 192.0f, L.e + 14.0f + L.f })
        drawOeqDivider (g, x, 360, 440, k.scaled (9, 0.55f));
    drawOeqBandDisplay (g, k, { 16, 345, 152, 22 }, 30.0f, 17.0f, selectedBand);

    const auto labelFont = makeOeqFont (11.2f, oeqMedium, 0.04f);
    text (g, "TYPE", 18, 42, 383, labelFont, k[21]);
    text (g, "ENABLE", 18, 42, 407, labelFont, k[21]);
    text (g, "SLOPE", 18, 42, 430.5f, labelFont, caps.slopeApplies ? k[21] : k[23]);

    const auto& band = bands[(size_t) selectedBand];
    auto readout = [&] (int index, const juce::String& label, const juce::String& value, bool dimmed)
    {
        // The pill stays 16 pixels narrower than its slot and stops growing at 70: a slot of 80
        // gives 64, a slot of 100 gives 70.
        const auto width = std::min (L.knobSlots[(size_t) index] - 16.0f, 70.0f);
        drawOeqReadout (g, k, { (float) L.knobCentres[(size_t) index], label, 352, 11.6f, value, 427, width, 16, 12.6f, dimmed, k[21] });
    };
    // Inactive dynamics dim the readouts but still show their numbers, unlike gain, which is
    // replaced by "N/A".
    const auto dynamicsDimmed = ! caps.dynamicsActive;
    const auto amount = knobValue (band.dynAmountKnob.get(), 0.0f);
    readout (0, "FREQ", formatOeqFrequency (knobValue (band.freqKnob.get(), 1000.0f)), false);
    readout (1, "GAIN", caps.gainApplies ? formatOeqDecibels (knobValue (band.gainKnob.get(), 0.0f)) : juce::String ("N/A"), ! caps.gainApplies);
    readout (2, "Q", formatOeqQ (knobValue (band.qKnob.get(), 1.0f)), false);
    readout (3, "THRESHOLD", formatOeqDecibels (knobValue (band.dynThresholdKnob.get(), -12.0f)), dynamicsDimmed);
    // The number is printed without its sign, so the label carries the direction: -0.35 reads
    // "AMOUNT (CUT)" and 0.35. Values within 0.0005 of zero keep the plain label.
    readout (4, amount < -0.0005f ? "AMOUNT (CUT)" : amount > 0.0005f ? "AMOUNT (BOOST)"
                                                                      : "AMOUNT",
             juce::String (std::abs (amount), 2), dynamicsDimmed);
    readout (5, "OUTPUT", formatOeqDecibels (knobValue (outputKnob.get(), 0.0f)), false);

    drawOeqLegend (g, L, k);
}

void VavavovuzOmbrixEQPanel::drawOeqLegend (juce::Graphics& g, const OmbrixEQPanelLayout& L, const OeqColourSet& k)
{
    const auto b = (float) L.b;
    g.setColour (k[8]);
    g.fillRect (L.legendStrip());
    g.setColour (k[10]);
    g.fillRect (6.0f, 458.0f, b - 12.0f, 1.0f);
    // The first pass draws nothing and returns where the row would end with gaps of 14.
    const auto end = layoutOeqLegendRow (g, k, 14.0f, false);
    // The row contains six gaps and each grows by a seventh of the spare width, so it ends short
    // of the right limit. With b at 838 and an end of 750, the slack of 70 makes the gap 24 and
    // the end 810. A row already too wide keeps 14, and the gap stops at 32.
    layoutOeqLegendRow (g, k, 14.0f + juce::jlimit (0.0f, 18.0f, (b - 18.0f - end) / 7.0f), true);
}

// Both passes must advance x identically, so steps of x stay outside the draw checks and only
// painting goes inside them.
float VavavovuzOmbrixEQPanel::layoutOeqLegendRow (juce::Graphics& g, const OeqColourSet& k, float gap, bool draw)
{
    const auto y = 475.0f;
    const auto A = makeOeqFont (11.0f, oeqSemiBold, 0.1f), B = makeOeqFont (11.4f, oeqMedium, 0.04f);
    auto item = [&] (const juce::String& s, float x, const juce::Font& font, juce::Colour colour)
    {
        const auto width = font.getStringWidthFloat (s);
        // The text box gets 4 spare pixels, which are left out of the returned width and so do not
        // push later items along.
        if (draw)
            text (g, s, x, width + 4.0f, y, font, colour);
        return width;
    };
    auto separator = [&] (float x)
    {
        if (draw)
        {
            g.setColour (k[9]);
            g.fillRect (x - 0.5f, y - 7.0f, 1.0f, 14.0f);
        }
    };

    if (draw)
    {
        text (g, "ANALYZER", 18, 54, y, A, k[22]);
        drawOeqSegmentTrack (g, { 78, 466, 72, 17 }, 2, 4.0f, k);
    }
    // 150 is the right edge of the segment track, which starts at 78 and is 72 wide.
    auto x = gap + 150.0f;
    separator (x);
    x += gap;
    x += item ("RANGE", x, A, k[22]) + 8.0f;
    x += item ("24 dB", x, B, k[20]) + gap;
    separator (x);
    x += gap;

    x += item ("SPECTRUM", x, A, k[22]) + 12.0f;
    if (draw)
    {
        g.setColour (k[48]);
        g.fillRoundedRectangle (x, y - 0.8f, 16.0f, 1.6f, 0.8f);
    }
    // The line sample takes 16 pixels and a space of 6, hence the 22 before the label.
    x = x + 22.0f + item ("PRE", x + 22.0f, B, k[21]) + 14.0f;
    if (draw)
    {
        // The curves are brought up to date before the gradient is taken from the graph, and the
        // measuring pass skips this work.
        graph.updateCurvesIfDirty();
        g.setGradientFill (graph.makeCurveGradient (x, x + 16.0f, y, 1.0f));
        g.fillRoundedRectangle (x, y - 1.0f, 16.0f, 2.0f, 1.0f);
    }
    x = x + 22.0f + item ("POST", x + 22.0f, B, k[21]) + gap;
    separator (x);
    x += gap;

    x += item ("EQ RESPONSE", x, A, k[22]) + 12.0f;
    if (draw)
    {
        g.setColour (k[56]);
        g.fillRoundedRectangle (x - 1.0f, y - 2.5f, 20.0f, 5.0f, 2.5f);
        g.setColour (k[55]);
        g.fillRoundedRectangle (x, y - 1.2f, 18.0f, 2.4f, 1.2f);
    }
    x = x + 24.0f + item ("EFFECTIVE", x + 24.0f, B, k[21]) + 14.0f;
    if (draw)
    {
        juce::Path line, dashed;
        line.startNewSubPath (x, y);
        line.lineTo (x + 18.0f, y);
        // Dashes of 3.6 with gaps of 3 put three dashes on the 18 pixel sample, the last ending at
        // 16.8.
        const float dashes[] { 3.6f, 3.0f };
        juce::PathStrokeType (1.2f).createDashedStroke (dashed, line, dashes, 2);
        g.setColour (k[54]);
        // The dashed stroke is already an outline, so it is filled rather than stroked.
        g.fillPath (dashed);
    }
    x += 24.0f;
    return x + item ("BASE", x, B, k[21]);
}
} // namespace Vavavovuz
