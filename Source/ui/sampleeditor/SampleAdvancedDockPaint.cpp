/*
    How the advanced dock paints: the collapsed face, the expanded header
    with its tabs and status chip, and the INFO board's six sections.
*/
#include "ui/common/Fonts.h"
#include "ui/controls/SectionHeaderStrip.h"
#include "ui/korrin/KorrinDockTitle.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/GlyphLibrary.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/SampleAdvancedDock.h"
#include "ui/sampleeditor/SampleChrome.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
// Named entries of the chrome palette.
enum : int
{
    // Each value is an index for chromeColour, which clamps to 21 to 75 and asserts on 44. An
    // entry outside that range would paint silently with the colour at the nearer end.
    accentBright = 30,
    accentSecondaryBright = 32,
    textPrimary = 34,
    textSecondary = 35,
    textMuted = 36,
    rowOutlineOnLight = 43,
    rowFillOnLight = 46,
    lightSkinText = 48,
    lightSkinTextMuted = 49,
    accentPrimaryDeep = 61,
    traceColour = 62,
    markerOnLight = 71,
    warning = 72,
    error = 73
};

juce::Colour named (int entry)
{
    return chromeColour (entry);
}

// The alpha byte replaces the entry's own alpha rather than scaling it: 0xdb gives 219 of 255,
// about 0.86. The cast selects the byte overload of withAlpha, and a value above 255 would wrap.
juce::Colour named (int entry, int alphaByte)
{
    return chromeColour (entry).withAlpha ((juce::uint8) alphaByte);
}

juce::Colour dimText()
{
    return named (chromeIsLight() ? lightSkinTextMuted : textMuted);
}

juce::Colour statusColour (OscSampleStatus status)
{
    // There is no default case: Empty, and a value outside the enum, fall through to the dim text
    // colour.
    switch (status)
    {
        case OscSampleStatus::Loading:
            return named (accentBright);
        case OscSampleStatus::Loaded:
            return named (traceColour);
        case OscSampleStatus::Missing:
            return named (warning);
        case OscSampleStatus::Error:
            return named (error);
        case OscSampleStatus::Empty:
            break;
    }
    return dimText();
}

juce::String stateName (OscSampleStatus status)
{
    // The enum's integer value picks the name, so this order has to follow the order of the
    // enumerators. The clamp keeps a stray value inside the array: 7 would read "Error".
    static const char* const names[] = { "Empty", "Loading", "Loaded", "Missing", "Error" };
    return names[juce::jlimit (0, 4, (int) status)];
}

// Draws a single line in the rectangle rounded to whole pixels. At the default scale of 1 the
// glyphs are not squeezed, so text that is too long ends in an ellipsis; a smaller minimumScale
// lets it narrow first.
void fittedLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r, juce::Justification j, float minimumScale = 1.0f)
{
    g.drawFittedText (text, r.toNearestInt(), j, 1, minimumScale);
}
} // namespace

void SampleAdvancedDock::paint (juce::Graphics& g)
{
    themePaletteFor (this);
    // The tab hit areas are refreshed by the expanded branch alone. While collapsed, tabHits keeps
    // what the last expanded paint stored.
    if (collapsed)
        paintCollapsed (g);
    else
        paintExpanded (g);
}

void SampleAdvancedDock::paintCollapsed (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    drawGlowFrame (g, { 1.0f, 1.0f, w - 2.0f, h - 2.0f }, named (accentBright), true, 9.0f, 0.88f);
    // The glyph is centred in the top 48 px, and the oscillator's letter starts right below at 48.
    // A dock shorter than 50 px gives the glyph a smaller cell.
    const auto top = juce::jmin (h - 2.0f, 48.0f);
    drawGlyph (g, juce::Rectangle<float> (0.0f, 0.0f, w, top).withSizeKeepingCentre (22.0f, 22.0f), 15, named (accentBright), 0.78f, 0.0f);
    g.setColour (named (accentBright, 0xdb));
    g.setFont (ombrix::makeRajdhaniFont (10.5f, juce::Font::bold));
    fittedLine (g, oscillator == 2 ? "B" : "A", { 0.0f, 48.0f, w, 22.0f }, juce::Justification::centred);

    juce::Graphics::ScopedSaveState state (g);
    // A quarter turn anticlockwise about the centre makes the title read upwards. The text box
    // swaps width and height about the same centre: for a dock of 40 by 300 it spans x from -130
    // to 170 before the turn and covers the dock exactly after it. The saved state undoes the turn
    // on return.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, w * 0.5f, h * 0.5f));
    g.setColour (named (chromeIsLight() ? lightSkinText : textSecondary, 0xad));
    g.setFont (ombrix::makeRajdhaniFont (12.0f, juce::Font::bold));
    // Turned on its side, the title runs along the dock's height.
    g.drawText ("ADVANCED DOCK", juce::Rectangle<float> (h, w).withCentre ({ w * 0.5f, h * 0.5f }), juce::Justification::centred, false);
}

void SampleAdvancedDock::paintExpanded (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    drawGlowFrame (g, { 1.0f, 1.0f, w - 2.0f, h - 2.0f }, named (accentBright), true, 11.0f, 0.92f);
    paintHeader (g);
    // The six sections belong to tab 1; with tab 0 selected, this method adds nothing beyond the
    // frame and header.
    if (selectedTab != 1)
        return;

    const auto trace = named (traceColour);
    // Gives a strip inset 10 px from both sides of a section, starting "below" px under its top.
    // Callers pass 19 because the heading band of paintSectionFrame ends at 18 (4 px down, 14 px
    // high).
    const auto inner = [] (juce::Rectangle<int> s, float below, float height)
    { return juce::Rectangle<float> ((float) s.getX() + 10.0f, (float) s.getY() + below, (float) s.getWidth() - 20.0f, height); };

    auto s = sections[0].toFloat();
    paintSectionFrame (g, s, "View status");
    // The 38 px are 19 above the chips and 19 beneath, so a section 60 px high leaves chips of 22.
    const auto chipHeight = juce::jmax (s.getHeight() - 38.0f, 0.0f);
    auto chips = inner (sections[0], 19.0f, chipHeight);
    // Each removeFromLeft takes its slice off chips, so the order of the calls sets the order on
    // screen, and the last chip absorbs any shortage: 150 px give 104 for WAVEFORM, a 6 px gap and
    // 40 for READOUT.
    drawSectionHeaderStrip (g, chips.removeFromLeft (juce::jmin (chips.getWidth(), 104.0f)), "WAVEFORM", trace, true);
    chips.removeFromLeft (juce::jmin (chips.getWidth(), 6.0f));
    drawSectionHeaderStrip (g, chips.removeFromLeft (juce::jmin (chips.getWidth(), 84.0f)), "READOUT", named (accentBright), true);

    paintSectionFrame (g, sections[1].toFloat(), "Nav readout");
    drawLabelValueRow (g, inner (sections[1], 19.0f, juce::jmin (18.0f, juce::jmax (0.0f, (float) sections[1].getHeight() - 19.0f))), "RANGE",
                       "OVERVIEW RAIL", named (traceColour, 0xc7));

    paintSectionFrame (g, sections[2].toFloat(), "Edit state");
    auto rows = inner (sections[2], 19.0f, juce::jmax ((float) sections[2].getHeight() - 38.0f, 0.0f));
    // SNAP ZERO takes the left half; FOCUS starts 8 px past the middle and stops 8 px short of the
    // right edge. In a row 200 px wide they cover 0 to 100 and 108 to 192.
    const auto half = rows.getWidth() * 0.5f;
    drawLabelValueRow (g, rows.withWidth (half), "SNAP ZERO", snapZeroShown ? "ON" : "OFF", snapZeroShown ? named (traceColour, 0xd6) : dimText());
    drawLabelValueRow (g, rows.withX (rows.getX() + half + 8.0f).withWidth (juce::jmax (0.0f, half - 16.0f)), "FOCUS", oscillator == 2 ? "OSC B" : "OSC A",
                       named (accentBright, 0xdb));

    paintMarkers (g, sections[3].toFloat());
    paintInfo (g, sections[4].toFloat());
    paintAnalyzer (g, sections[5].toFloat());
}

// Painting the header also updates tabHits through drawTab, so the clickable areas follow the text
// as last drawn.
void SampleAdvancedDock::paintHeader (juce::Graphics& g)
{
    const auto h = header.toFloat().reduced (1.0f);
    // The content is inset 8 px at the left and leaves 8 plus up to 42 px free at the right. A
    // header 300 px wide becomes 298 after the inset, then 282, then 240 for the lamp, tabs and
    // text.
    const auto contentWidth = juce::jmax (0.0f, h.getWidth() - 16.0f);
    auto content = juce::Rectangle<float> (h.getX() + 8.0f, h.getY() + 4.0f, juce::jmax (0.0f, contentWidth - juce::jmin (contentWidth, 42.0f)),
                                           juce::jmax (0.0f, h.getHeight() - 8.0f));
    const auto lampCell = content.removeFromLeft (juce::jmin (content.getWidth(), 10.0f));
    drawIndicatorLamp (g, lampCell.withSizeKeepingCentre (6.0f, 6.0f), named (accentBright), true);
    content.removeFromLeft (juce::jmin (content.getWidth(), 7.0f));

    // This takes the tab row off the top of content; what remains beneath it holds the ACTIVE line
    // further down.
    auto tabs = content.removeFromTop (juce::jmin (content.getHeight(), 20.0f));
    g.setFont (ombrix::makeRajdhaniFont (12.5f, juce::Font::bold));
    // The width returned by drawTab is trimmed from the row, so the bar and the INFO tab start
    // where the KORRIN text ends, whatever the font measures.
    tabs = tabs.withTrimmedLeft (drawTab (g, tabs, "KORRIN", juce::Colour (0xffb078ff), selectedTab == 0, 0));
    const auto bar = tabs.removeFromLeft (juce::jmin (tabs.getWidth(), 12.0f));
    g.setColour (readableChromeText (dimText().withAlpha ((juce::uint8) 0x99)));
    g.setFont (ombrix::makeRajdhaniFont (12.5f, juce::Font::bold));
    fittedLine (g, "|", bar, juce::Justification::centred);
    drawTab (g, tabs, "INFO", named (accentBright), selectedTab == 1, 1);

    g.setColour (readableChromeText (named (accentBright, 0xd6)));
    g.setFont (ombrix::makeRajdhaniFont (10.5f, juce::Font::bold));
    fittedLine (g, juce::String (oscillator == 2 ? "OSC B" : "OSC A") + " ACTIVE", content, juce::Justification::centredLeft);

    // The chip is anchored to the header's bottom right corner and is not cut out of content, so
    // its place does not depend on the tabs or the text.
    const juce::Rectangle<float> chip (h.getRight() - 6.0f - 72.0f, h.getBottom() - 3.0f - 15.0f, 72.0f, 15.0f);
    drawSectionHeaderStrip (g, chip, stateName (info.status), statusColour (info.status), hasSampleInfo());
}

// Draws one tab at the left of the row, stores its hit area and returns the width used, without
// the hit area's padding. The tab number indexes tabHits, so it has to be a valid slot.
float SampleAdvancedDock::drawTab (juce::Graphics& g, juce::Rectangle<float> row, const juce::String& text, juce::Colour accent, bool selected, int tab)
{
    const auto font = ombrix::makeRajdhaniFont (12.5f, juce::Font::bold);
    // The text width is rounded up and given 4 px of spacing, then held to the row. The underline
    // below leaves those 4 px out so that it ends with the text.
    const auto width = juce::jmin (row.getWidth(), std::ceil (ombrix::measuredTextWidth (font, text)) + 4.0f);
    const auto cell = row.withWidth (width);
    g.setFont (font);
    g.setColour (selected ? named (chromeIsLight() ? lightSkinText : textPrimary) : dimText().withAlpha ((juce::uint8) 0xcc));
    fittedLine (g, text, cell, juce::Justification::centredLeft);
    if (selected)
    {
        g.setColour (accent.withAlpha ((juce::uint8) 0xd9));
        g.fillRoundedRectangle (cell.getX(), cell.getBottom() - 1.5f, juce::jmax (0.0f, cell.getWidth() - 4.0f), 1.5f, 0.75f);
    }
    // The hit area is larger than the cell by 3 px at each side and 4 px above and below: a cell
    // at 20, 5 of 40 by 20 gives 17, 1 of 46 by 28. With the full 12 px bar between them, the two
    // tabs' areas stay 6 px apart before rounding outwards.
    tabHits[(size_t) tab] = juce::Rectangle<float> (cell.getX() - 3.0f, cell.getY() - 4.0f, cell.getWidth() + 6.0f, cell.getHeight() + 8.0f).getSmallestIntegerContainer();
    return width;
}

void SampleAdvancedDock::paintSectionFrame (juce::Graphics& g, juce::Rectangle<float> s, const juce::String& title) const
{
    // A section laid out with no area paints neither frame nor heading.
    if (s.isEmpty())
        return;
    drawGlowFrame (g, s.reduced (0.5f), named (traceColour), false, 8.0f, 0.62f);
    const auto band = juce::Rectangle<float> (s.getX(), s.getY() + 4.0f, s.getWidth(), juce::jmin (s.getHeight() - 8.0f, 14.0f));
    // The lamp is centred on the heading band and starts 10 px in. It is 3.5 px wide with a 4 px
    // gap after it, so the title begins 17.5 px from the section's left edge.
    const auto lamp = juce::Rectangle<float> (s.getX() + 10.0f, band.getCentreY() - 1.75f, 3.5f, 3.5f);
    drawIndicatorLamp (g, lamp, named (accentBright), true);
    drawDockTitle (g, band.withLeft (lamp.getRight() + 4.0f), title, named (accentBright));
}

void SampleAdvancedDock::drawLabelValueRow (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& label, const juce::String& value,
                                            juce::Colour colour) const
{
    if (r.isEmpty())
        return;
    const auto light = chromeIsLight();
    // The body gives up 1 px at top and bottom, which leaves a 2 px gap between rows stacked
    // without spacing.
    const auto body = juce::Rectangle<float> (r.getX(), r.getY() + 1.0f, r.getWidth(), juce::jmax (0.0f, r.getHeight() - 2.0f));
    g.setColour (light ? atAlpha (named (rowFillOnLight), 0.66f) : atAlpha (juce::Colours::black, 0.2f));
    g.fillRoundedRectangle (body, 4.0f);
    g.setColour (light ? atAlpha (named (rowOutlineOnLight), 0.22f) : atAlpha (juce::Colours::white, 0.03f));
    g.drawRoundedRectangle (body, 4.0f, 0.75f);
    // The label column is 70 px where the value has room beside it; in a narrow row (FOCUS in the open
    // dock) it gives the value what it needs, down to the label's own width, so neither is cut.
    constexpr float margins = 10.0f;
    const auto labelFont = ombrix::makeRajdhaniFont (9.5f, juce::Font::bold), valueFont = ombrix::makeRajdhaniFont (11.0f, juce::Font::bold);
    // The margins match the 5 px taken off both sides when the text is drawn; rounding up keeps a
    // fraction of a pixel from cutting the last letter.
    const auto labelNeeds = std::ceil (ombrix::measuredTextWidth (labelFont, label)) + margins;
    const auto valueNeeds = std::ceil (ombrix::measuredTextWidth (valueFont, value)) + margins;
    // With a label needing 40 px and a value needing 45, a row of 200 gives the label 70, while a
    // row of 84 gives it 40 and leaves 44. When the two cannot both fit, the label keeps its width
    // and the value is shortened.
    const auto labelWidth = juce::jmin (r.getWidth(), juce::jmax (labelNeeds, juce::jmin (70.0f, r.getWidth() - valueNeeds)));
    g.setFont (labelFont);
    g.setColour (light ? named (lightSkinTextMuted, 0xcc) : named (textMuted));
    fittedLine (g, label, r.withWidth (labelWidth).reduced (5.0f, 0.0f), juce::Justification::centredLeft);
    g.setFont (valueFont);
    g.setColour (colour);
    fittedLine (g, value, r.withTrimmedLeft (labelWidth).reduced (5.0f, 0.0f), juce::Justification::centredRight);
}

void SampleAdvancedDock::paintMarkers (juce::Graphics& g, juce::Rectangle<float> s) const
{
    if (s.isEmpty())
        return;
    paintSectionFrame (g, s, "Markers");
    const auto light = chromeIsLight();
    // Four rows of 19 below the heading need 112 px of a section the layout gives 108: the rows share
    // what lies above a 4 px foot, 15 to 19 each, so the End row shows whole.
    auto table = juce::Rectangle<float> (s.getX() + 10.0f, s.getY() + 22.0f, s.getWidth() - 20.0f, juce::jmax (0.0f, s.getHeight() - 26.0f));
    auto head = table.removeFromTop (juce::jmin (table.getHeight(), 14.0f));
    // A section 108 px high leaves 82 for the table and 68 after the heading, so rows are 17. In a
    // shorter section the rows hold at 15 and the last ones are cut or dropped.
    const auto rowHeight = juce::jlimit (15.0f, 19.0f, std::floor (table.getHeight() / 4.0f));
    g.setFont (ombrix::makeRajdhaniFont (9.0f, juce::Font::bold));
    g.setColour (light ? named (lightSkinTextMuted, 0xc7) : named (textMuted, 0xb8));
    // The heading columns have to match the cells below: 28 px is the 23 px strip plus its 5 px
    // gap, and TIME is 70 px in both.
    fittedLine (g, "ID", head.removeFromLeft (juce::jmin (head.getWidth(), 28.0f)), juce::Justification::centredLeft);
    fittedLine (g, "TIME", head.removeFromLeft (juce::jmin (head.getWidth(), 70.0f)), juce::Justification::centredLeft);
    fittedLine (g, "TYPE", head, juce::Justification::centredLeft);

    // Times are paired with the markers by index, so markerTimes has to supply four, in the order
    // start, loop start, loop end, end.
    const auto times = markerTimes();
    struct Marker
    {
        const char* id;
        int colour;
        const char* name;
    };
    const Marker markers[] = { { "S", accentBright, "Start" },
                               { "L", traceColour, "Loop Start" },
                               { "R", accentSecondaryBright, "Loop End" },
                               { "E", accentPrimaryDeep, "End" } };
    // Without sample information the times and names fade to 48 per cent of their alpha, for
    // example from 0.78 to about 0.37. The letter strips keep their strength.
    const auto dim = hasSampleInfo() ? 1.0f : 0.48f;
    for (size_t i = 0; i < 4; ++i)
    {
        auto row = table.removeFromTop (juce::jmin (table.getHeight(), rowHeight));
        if (row.isEmpty())
            break;
        const auto body = row.withHeight (juce::jmax (0.0f, row.getHeight() - 2.0f));
        g.setColour (light ? atAlpha (named (rowFillOnLight), 0.62f) : atAlpha (juce::Colours::black, 0.18f));
        g.fillRoundedRectangle (body, 3.0f);
        g.setColour (light ? atAlpha (named (rowOutlineOnLight), 0.16f) : atAlpha (juce::Colours::white, 0.025f));
        g.drawRoundedRectangle (body, 3.0f, 0.65f);
        auto cells = row;
        const auto id = cells.removeFromLeft (juce::jmin (cells.getWidth(), 23.0f));
        // In a 17 px row the body is 15 high and the strip runs from 3 to 14, just inside it. On a
        // light skin the four strips share one colour, so the letter alone tells them apart.
        drawSectionHeaderStrip (g, id.withTrimmedTop (3.0f).withHeight (juce::jmax (0.0f, body.getHeight() - 4.0f)), markers[i].id,
                                named (light ? markerOnLight : markers[i].colour), true);
        cells.removeFromLeft (juce::jmin (cells.getWidth(), 5.0f));
        g.setFont (ombrix::makeRajdhaniFont (10.5f, juce::Font::bold));
        g.setColour ((light ? atAlpha (named (lightSkinText), 0.92f) : atAlpha (named (textSecondary), 0.78f)).withMultipliedAlpha (dim));
        fittedLine (g, times[i], cells.removeFromLeft (juce::jmin (cells.getWidth(), 70.0f)), juce::Justification::centredLeft);
        g.setColour ((light ? atAlpha (named (lightSkinTextMuted), 0.76f) : atAlpha (named (textMuted), 0.7f)).withMultipliedAlpha (dim));
        fittedLine (g, markers[i].name, cells, juce::Justification::centredLeft);
    }
}

void SampleAdvancedDock::paintInfo (juce::Graphics& g, juce::Rectangle<float> s) const
{
    if (s.isEmpty())
        return;
    paintSectionFrame (g, s, "Info");
    const auto light = chromeIsLight();
    const auto value = light ? named (lightSkinText, 0xeb) : named (textSecondary, 0xc7);
    auto area = juce::Rectangle<float> (s.getX() + 10.0f, s.getY() + 22.0f, s.getWidth() - 20.0f, juce::jmax (0.0f, s.getHeight() - 22.0f));
    for (const auto& row : infoRows())
    {
        auto colour = value;
        // The row is recognised by its label text, so renaming STATE in infoRows would lose the
        // status colour.
        if (row.label == "STATE" && info.status != OscSampleStatus::Loaded)
            colour = statusColour (info.status).withAlpha (light ? 0.92f : 0.84f);
        // Once the area is used up the slices are empty and drawLabelValueRow returns at once, so
        // surplus rows are left out rather than drawn past the section.
        drawLabelValueRow (g, area.removeFromTop (juce::jmin (area.getHeight(), 14.0f)), row.label, row.value, colour);
    }
    // The extra row needs at least 15 px of what the rows left over. PATH and STATUS depend on
    // different states, so at most one of them appears.
    if (area.getHeight() < 15.0f)
        return;
    if (info.status == OscSampleStatus::Missing && info.originalPath.isNotEmpty())
        drawLabelValueRow (g, area.removeFromTop (juce::jmin (area.getHeight(), 16.0f)), "PATH", info.originalPath, named (warning, 0xd6));
    else if (info.status == OscSampleStatus::Error && info.statusMessage.isNotEmpty())
        drawLabelValueRow (g, area.removeFromTop (juce::jmin (area.getHeight(), 16.0f)), "STATUS", info.statusMessage, named (error, 0xd6));
}

// The box leaves 23 px above and below it within the section, and 10 px at each side.
juce::Rectangle<float> SampleAdvancedDock::analyzerBox() const
{
    const auto s = sections[5].toFloat();
    return { s.getX() + 10.0f, s.getY() + 23.0f, s.getWidth() - 20.0f, s.getHeight() - 46.0f };
}

void SampleAdvancedDock::paintAnalyzer (juce::Graphics& g, juce::Rectangle<float> s) const
{
    if (s.getHeight() < 64.0f)
        return;
    paintSectionFrame (g, s, "Signal analyzer");
    const auto b = analyzerBox();
    // A section exactly 64 px high passes the first check but yields an 18 px box, so it shows its
    // frame and heading alone. Past this test the inner plot p has a positive size after losing 16
    // px of width and 14 of height.
    if (b.getHeight() <= 18.0f || b.getWidth() <= 32.0f)
        return;
    const auto informed = hasSampleInfo();
    drawChromePanel (g, b, named (traceColour), informed, 5.0f);
    const juce::Rectangle<float> p (b.getX() + 8.0f, b.getY() + 7.0f, b.getWidth() - 16.0f, b.getHeight() - 14.0f);
    // The sample pointer is read further down without another check; the early return for a plot
    // that is not live is what guards it.
    const auto live = informed && sample != nullptr;
    for (int i = 1; i <= 5; ++i)
    {
        g.setColour (atAlpha (named (traceColour), live ? 0.045f : 0.022f));
        g.fillRect ((float) juce::roundToInt ((float) i * p.getWidth() / 6.0f + p.getX()), p.getY(), 1.0f, p.getHeight());
    }
    for (int i = 1; i <= 3; ++i)
    {
        g.setColour (atAlpha (juce::Colours::white, live ? 0.03f : 0.018f));
        g.fillRect (p.getX(), p.getY() + (float) i * p.getHeight() / 4.0f, p.getWidth(), 1.0f);
    }
    if (! live)
    {
        g.setColour (dimText().withAlpha ((juce::uint8) 0x80));
        g.setFont (ombrix::makeRajdhaniFont (10.5f, juce::Font::bold));
        fittedLine (g, "LOAD SAMPLE FOR ENERGY TRACE", p, juce::Justification::centred, 0.88f);
        return;
    }

    // NaN, infinity and negative levels become 0 and levels above 1 become 1, so a bad value
    // cannot reach the path's coordinates or a meter's width.
    const auto unit = [] (float v)
    { return std::isfinite (v) && v > 0.0f ? juce::jmin (v, 1.0f) : 0.0f; };
    const auto pk = unit (sample->peak), rms = unit (sample->rms);
    bool present = false;
    const auto gain = juce::jlimit (0.0f, 2.0f, parameter ("SAMPLE_GAIN", 1.0f, present));
    // The meters take up to 18 px at the foot and a 5 px gap parts them from the trace. A plot 60
    // px high leaves 37 for the trace, whose centre line is 18.5 px down.
    const auto a = juce::jmin (p.getHeight(), 18.0f);
    const auto c = p.getHeight() - a - juce::jmin (p.getHeight() - a, 5.0f);
    const auto v = p.getY() + c / 2.0f;
    // A peak of 0.8, an rms of 0.2 and a gain of 1 give 0.272 + 0.36 + 0.08 = 0.712, hence an
    // amplitude of about 0.35 of the trace height. The upper clamp limits amplitude to 0.42 of
    // that height.
    const auto energy = juce::jlimit (0.1f, 1.0f, 0.34f * pk + 1.8f * rms + 0.08f * gain);
    const auto amplitude = (0.24f * energy + 0.18f) * c;
    // The editor's animation time: it stands still once the editor settles, so the trace does too.
    const auto t = (float) activity.getAnimationSeconds();
    const auto gTime = 0.72f * t;
    constexpr auto twoPi = juce::MathConstants<float>::twoPi;

    // One point for every 3 px: a plot 300 px wide gets 100. The lower limit of 48 also keeps the
    // division by n - 1 away from zero.
    const auto n = juce::jlimit (48, 132, (int) (p.getWidth() / 3.0f));
    juce::Path trace;
    for (int i = 0; i < n; ++i)
    {
        const auto l = (float) i / (float) (n - 1);
        // The curve is not the sample's waveform but three sines shaped by its levels and moved by
        // time. Their weights add up to 1 and the envelope runs from 0.16 to 1, so the centre line
        // shifts by at most the amplitude, which is under half the trace height. Raising a weight
        // could push the curve out of its area.
        const auto y = v
                       - (0.32f * std::sin (twoPi * ((2.4f * pk + 5.2f) * l - 0.52f * gTime)) + 0.5f * std::sin (twoPi * (2.15f * l + 0.28f * gTime))
                          + 0.18f * std::sin (twoPi * ((7.0f * rms + 11.0f) * l + gTime)))
                             * amplitude * (0.42f * std::sin (twoPi * (0.12f * gTime + l)) + 0.58f);
        const juce::Point<float> point (p.getX() + l * p.getWidth(), y);
        if (i == 0)
            trace.startNewSubPath (point);
        else
            trace.lineTo (point);
    }
    const juce::PathStrokeType::JointStyle curved = juce::PathStrokeType::curved;
    // The wide, faint stroke goes down first as a glow, and the thin, stronger one is drawn over
    // it.
    g.setColour (named (accentSecondaryBright, 0x1a));
    g.strokePath (trace, { 4.8f, curved, juce::PathStrokeType::rounded });
    g.setColour (named (traceColour, 0xb8));
    g.strokePath (trace, { 1.45f, curved, juce::PathStrokeType::rounded });

    // The sweep line crosses the plot about every 5.3 seconds and starts again at the left: at 10
    // seconds 1.9 wraps to 0.9 of the width.
    const auto x = p.getX() + std::fmod (0.19f * t, 1.0f) * p.getWidth();
    g.setColour (named (accentBright, 0x29));
    g.fillRect (x, p.getY(), 1.0f, c);
    drawIndicatorLamp (g, juce::Rectangle<float> (4.5f, 4.5f).withCentre ({ x, p.getY() + 2.0f }), named (accentBright), true);

    auto meters = p.withTrimmedTop (p.getHeight() - a);
    // The rectangle is passed by value, so cutting off the label leaves the caller's copy alone.
    // The value has to lie within 0 to 1, since it scales the fill's width directly.
    const auto meter = [&g] (juce::Rectangle<float> r, const char* label, float value, juce::Colour colour)
    {
        g.setColour (dimText().withAlpha ((juce::uint8) 0xbd));
        g.setFont (ombrix::makeRajdhaniFont (8.6f, juce::Font::bold));
        fittedLine (g, label, r.removeFromLeft (juce::jmin (r.getWidth(), 28.0f)), juce::Justification::centredLeft);
        const auto track = r.reduced (0.0f, 4.5f);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x57));
        g.fillRoundedRectangle (track, 2.0f);
        g.setColour (colour.withAlpha ((juce::uint8) 0x7a));
        g.fillRoundedRectangle (track.withWidth (value * track.getWidth()), 2.0f);
        g.setColour (colour.withAlpha ((juce::uint8) 0x40));
        g.drawRoundedRectangle (track, 2.0f, 0.8f);
    };
    // PK takes 48 per cent, then 8 px are skipped and RMS gets the rest: a plot of 200 px splits
    // into 96, 8 and 96.
    meter (meters.removeFromLeft (juce::jmin (p.getWidth(), 0.48f * p.getWidth())), "PK", pk, named (traceColour));
    meters.removeFromLeft (juce::jmin (meters.getWidth(), 8.0f));
    meter (meters, "RMS", rms, named (accentBright));
}
} // namespace OMBRIX::UI
