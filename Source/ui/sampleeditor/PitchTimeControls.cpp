/*
 * Shows an oscillator's source tempo, project tempo and stretch, and lets the user choose how its
 * sample follows pitch and tempo. A timed poll copies the processor's state into members and
 * repaints when it has changed; painting and clicks work from those copies. Each resize gives the
 * elements of the large or the compact layout their rectangles, which drawing and hit testing
 * share, and an empty rectangle means the element is absent. Clicks and typed tempos are written
 * to the processor and then read back, so the display follows what the processor holds.
 */
#include "ui/sampleeditor/PitchTimeControls.h"

#include "processor/samples/OscillatorSamples.h"
#include "ui/common/Fonts.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/PitchTimeColours.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
// About 12 polls a second; a poll that finds nothing new ends without a repaint.
constexpr int kPollIntervalMs = 83;
constexpr int kRestPollIntervalMs = 250; ///< a render finishing or the host's tempo moving, with nothing else active
// In BPM, measured against the tempo taken over last, so slow drift adds up until it shows: after
// 120.000, a poll reading 120.004 is ignored and one reading 120.006 repaints.
constexpr double kSameProjectTempo = 0.005;

/** The oscillator's full tempo settings while it has a sample record, else all zero. */
Sampling::SampleTempoSettings tempoSettingsOf (const OscillatorSamples& samples, int oscillator)
{
    // The record is looked up on each call and its tempo settings are copied out, so callers hold
    // no pointer into the processor's data.
    const auto* record = samples.findSampleRecord (oscillator);
    return record != nullptr ? record->tempo : Sampling::SampleTempoSettings {};
}

const char* const compareCaption = "A/B Compare"; ///< the compact layout's; the large one says COMPARE

bool sameStatus (const Sampling::PitchTimeStatus& a, const Sampling::PitchTimeStatus& b)
{
    // refreshFromProcessor skips its repaint while this holds, so a change in a field that is not
    // compared here does not redraw the controls by itself.
    return a.state == b.state && a.notesDone == b.notesDone && a.notesTotal == b.notesTotal && a.text == b.text
           && a.processedAvailable == b.processedAvailable && a.compareOriginal == b.compareOriginal && a.timeRatio == b.timeRatio
           && a.peakGainDb == b.peakGainDb;
}

/** Takes a row of 34 and a gap of 10: the label 30 %, then two buttons 10 apart. */
void layoutOptionRow (juce::Rectangle<int>& area, juce::Rectangle<int>& label, juce::Rectangle<int>& first, juce::Rectangle<int>& second)
{
    // Both rectangles of the row come out of the caller's area, so successive calls stack
    // downwards. At a width of 400 the label takes 120, and the remaining 280 splits into 135, a
    // gap of 10 and 135; an odd pixel goes to the second button.
    auto row = area.removeFromTop (34);
    area.removeFromTop (10);
    label = row.removeFromLeft (row.getWidth() * 30 / 100);
    first = row.removeFromLeft ((row.getWidth() - 10) / 2);
    row.removeFromLeft (10);
    second = row;
}

void drawCheckIcon (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    g.setColour (c.withAlpha ((juce::uint8) 0xe6));
    // The inset of 0.6 is half the stroke width, which keeps the whole ring inside the rectangle.
    // The tick's points are fractions of the rectangle, so it scales with the icon.
    g.drawEllipse (r.getX() + 0.6f, r.getY() + 0.6f, juce::jmax (0.0f, r.getWidth() - 1.2f), juce::jmax (0.0f, r.getHeight() - 1.2f), 1.2f);
    juce::Path tick;
    tick.startNewSubPath (r.getX() + 0.28f * r.getWidth(), r.getY() + 0.5f * r.getHeight());
    tick.lineTo (r.getX() + 0.45f * r.getWidth(), r.getY() + 0.68f * r.getHeight());
    tick.lineTo (r.getX() + 0.74f * r.getWidth(), r.getY() + 0.32f * r.getHeight());
    g.strokePath (tick, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawProgressIcon (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, float fraction)
{
    g.setColour (c.withAlpha ((juce::uint8) 0x40));
    g.drawEllipse (r.getX() + 0.6f, r.getY() + 0.6f, juce::jmax (0.0f, r.getWidth() - 1.2f), juce::jmax (0.0f, r.getHeight() - 1.2f), 1.4f);
    juce::Path arc;
    // The arc starts at the top and runs clockwise. The lower limit of 0.08 keeps about 29 degrees
    // visible at zero progress, and the upper limit stops a count above the total from going past
    // a full circle.
    arc.addCentredArc (r.getCentreX(), r.getCentreY(), r.getWidth() / 2.0f - 0.7f, r.getHeight() / 2.0f - 0.7f, 0.0f, 0.0f,
                       juce::jlimit (0.08f, 1.0f, fraction) * juce::MathConstants<float>::twoPi, true);
    g.setColour (c.withAlpha ((juce::uint8) 0xf2));
    g.strokePath (arc, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawWarningIcon (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    g.setColour (c.withAlpha ((juce::uint8) 0xf2));
    juce::Path triangle;
    triangle.addTriangle (x + w / 2.0f, y, x + w, y + h, x, y + h);
    g.strokePath (triangle, juce::PathStrokeType (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    // The exclamation mark is a bar and a dot, both 1.2 wide and centred under the apex. In an
    // icon 13 high the bar runs from 4.66 to 9.34 and the dot from 10.2 to 11.4.
    g.fillRect (x + w / 2.0f - 0.6f, y + 0.5f * h + 0.5f - 0.18f * h, 1.2f, 0.36f * h);
    g.fillRect (x + w / 2.0f - 0.6f, y + h - 2.8f, 1.2f, 1.2f);
}
} // namespace

// The oscillator number is clamped, so 0 becomes 1 and 5 becomes 2, and later calls can pass it on
// unchecked. Layout 1 is the large one; any other value gives the compact one.
PitchTimeControls::PitchTimeControls (OscillatorSamples& s, int n, int layoutVariant, ActivityClock& activity)
    : samples (s), oscillator (juce::jlimit (1, 2, n)), layout (layoutVariant)
{
    // Added hidden: the editor appears only through beginTempoEdit, and its visibility is what
    // marks an edit as in progress.
    addChildComponent (tempoEditor);
    // Six characters are enough for 120.55. The filter still lets through text such as two dots or
    // 1234.5, so commitTempoEdit checks the range itself.
    tempoEditor.setInputRestrictions (6, "0123456789.");
    tempoEditor.setJustification (juce::Justification::centredLeft);
    tempoEditor.setFont (ombrix::makeRajdhaniFont (layout == 1 ? 15.0f : 12.0f, juce::Font::bold));
    tempoEditor.applyFontToAllText (tempoEditor.getFont());

    // This holds a reference to the palette rather than a copy, so it is used as a local only. The
    // editor gets its colours once here, whereas the painting code reads the palette again each
    // time.
    const auto words = PitchTimeColours::current();
    tempoEditor.setColour (juce::TextEditor::backgroundColourId, words.chrome (PitchTimeColours::backgroundPanel));
    tempoEditor.setColour (juce::TextEditor::outlineColourId, words.chrome (PitchTimeColours::accent).withAlpha ((juce::uint8) 0x8c));
    tempoEditor.setColour (juce::TextEditor::focusedOutlineColourId, words.chrome (PitchTimeColours::accent));
    tempoEditor.setColour (juce::TextEditor::textColourId, words.text);
    tempoEditor.setColour (juce::CaretComponent::caretColourId, words.chrome (PitchTimeColours::accent));
    tempoEditor.setTextToShowWhenEmpty ("BPM", words.muted);
    tempoEditor.onReturnKey = [this]
    { commitTempoEdit(); };
    tempoEditor.onEscapeKey = [this]
    { tempoEditor.setVisible (false); };
    // Clicking elsewhere commits as Return does; only Escape discards the text, because it hides
    // the editor without reading it.
    tempoEditor.onFocusLost = [this]
    { commitTempoEdit(); };

    // The members are filled before the first poll, so an early paint or click already sees the
    // processor's state.
    refreshFromProcessor (true);
    polls = activity.subscribe (
        *this, kPollIntervalMs, [this]
        { refreshFromProcessor (false); },
        kRestPollIntervalMs);
}

PitchTimeControls::~PitchTimeControls() = default;

// The poll and the three editor callbacks capture this component. Once they are cleared, a late
// poll cannot reach it and a focus loss during teardown cannot write a tempo.
void PitchTimeControls::prepareForDestruction()
{
    polls.reset();
    tempoEditor.onReturnKey = nullptr;
    tempoEditor.onEscapeKey = nullptr;
    tempoEditor.onFocusLost = nullptr;
}

// Reads everything first and assigns only after the comparison, so the members change together and
// always with a repaint. With force set the comparison is skipped, which the mouse and edit
// handlers use to show their result at once.
void PitchTimeControls::refreshFromProcessor (bool force)
{
    const auto newSettings = tempoSettingsOf (samples, oscillator);
    const auto newInfo = samples.getSamplePlaybackInfo (oscillator);
    const auto newBpm = samples.getBlockTempo();
    // Whether a sample is present is judged by its publication, while the tempo settings come from
    // the sample record. The two are separate sources, so neither stands in for the other.
    const auto newHasSample = samples.getSamplePublication (oscillator).acquire() != nullptr;

    if (! force && newSettings == settings && sameStatus (newInfo, info) && newHasSample == hasSample
        && std::abs (newBpm - projectBpm) < kSameProjectTempo)
        return;

    settings = newSettings;
    info = newInfo;
    projectBpm = newBpm;
    hasSample = newHasSample;
    repaint();
}

// Gives at most two decimals and no trailing zeros: 128.004 becomes 128, 127.5 becomes 127.5 and
// 99.98 stays 99.98.
juce::String PitchTimeControls::formatTempo (double bpm)
{
    if (std::abs (bpm - std::round (bpm)) < 0.005)
        return juce::String ((juce::int64) std::round (bpm));
    auto text = juce::String (bpm, 2);
    while (text.endsWithChar ('0'))
        text = text.dropLastCharacters (1);
    // A value just outside the whole-number tolerance can still round to two zeros. The loop then
    // stops at the point, which has to go too; the zeros of a number like 120 are protected by
    // that same point.
    if (text.endsWithChar ('.'))
        text = text.dropLastCharacters (1);
    return text;
}

// The finite test matters because an infinite tempo would pass the comparison with zero.
bool PitchTimeControls::hasSourceTempo() const noexcept
{
    return hasSample && std::isfinite (settings.sourceBpm) && settings.sourceBpm > 0.0;
}

juce::Rectangle<int> PitchTimeControls::getOptionBounds (int option) const noexcept
{
    // Options 1 to 7 are the first seven entries of the rectangle array, so an option is its
    // element's value plus one. Reordering those elements would change what a click does.
    return option >= 1 && option <= 7 ? bounds[(size_t) (option - 1)] : juce::Rectangle<int>();
}

// Returns 0 where there is no option. An empty rectangle contains no point, so an element that was
// not laid out cannot be hit.
int PitchTimeControls::optionAt (int x, int y) const noexcept
{
    for (int o = 1; o <= 7; ++o)
        if (getOptionBounds (o).contains (x, y))
            return o;
    return 0;
}

// Returns the ratio and a suffix for it. Fitting to the project takes precedence over keeping the
// length, which alone gives 1.000; with neither there is no ratio and a dash is shown.
std::pair<juce::String, juce::String> PitchTimeControls::stretchText() const
{
    auto ratio = 0.0;
    if (settings.fitToProject == 1)
    {
        const auto sourceKnown = std::isfinite (settings.sourceBpm) && settings.sourceBpm > 0.0;
        // The ratio of the finished render wins over the estimate from the two tempos. Until there
        // is one, a source of 140 in a project at 120 shows 1.167, and 90 in a project at 140
        // shows 0.643, which is marked extreme.
        if (info.state == Sampling::PitchTimeState::Ready || info.processedAvailable)
            ratio = info.timeRatio;
        else if (sourceKnown && projectBpm > 0.0)
            ratio = settings.sourceBpm / projectBpm;
    }
    else if (settings.keepLength == 1)
        ratio = 1.0;

    // Written as a negation so that a ratio that is not a number also ends in the dash.
    if (! (ratio > 0.0))
        return { juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94")), {} };
    return { juce::String (ratio, 3) + juce::String (juce::CharPointer_UTF8 ("\xc3\x97")), ratio < 0.75 || ratio > 1.5 ? "extreme" : "" };
}

//==============================================================================
void PitchTimeControls::resized()
{
    // Clearing first removes rectangles from the previous size. The compact layout sets no cache
    // note, and sets the peak badge only if there is room, so an old badge would otherwise stay on
    // screen.
    bounds.fill ({});
    if (layout == 1)
        layoutLarge();
    else
        layoutCompact();
    // This comes last because the editor is placed over the source readout, whose rectangle has
    // only now been set.
    placeTempoEditor();
}

void PitchTimeControls::layoutCompact()
{
    auto area = getLocalBounds();
    // The second line takes what is left, including an odd pixel: a height of 55 gives 24, a gap
    // of 6 and 25.
    auto lineA = area.removeFromTop ((getHeight() - 6) / 2);
    area.removeFromTop (6);
    auto lineB = area;

    // A third of the width leaves the compare caption too little beside its two buttons in a bay beside
    // the open dock: the block grows by what the caption needs, taken from the status row.
    constexpr int compareButtons = 80 + 2 + 74, captionGap = 4;
    const auto caption = compareButtons + captionGap + (int) std::ceil (ombrix::measuredTextWidth (sectionLabelFont(), compareCaption));
    // The cap of 240 applies to the caption as well, leaving it at most 84 beside the buttons. At
    // a width of 600 with a caption 70 wide, the block is 230 rather than 200; at 900 it is capped
    // at 240.
    auto right = lineA.removeFromRight (juce::jmin (juce::jmax (getWidth() / 3, caption), 240));
    element (processed) = right.removeFromRight (80);
    right.removeFromRight (2);
    element (original) = right.removeFromRight (74);
    element (compareLabel) = right;

    // With 660 left, the base is 110 and the readouts are 132, 110 and 114 wide. Together with the
    // gaps they use 382, and the status row keeps the other 278.
    const auto b = juce::jlimit (84, 116, lineA.getWidth() / 6);
    element (sourceReadout) = lineA.removeFromLeft (b + 22);
    lineA.removeFromLeft (8);
    element (projectReadout) = lineA.removeFromLeft (b);
    lineA.removeFromLeft (8);
    element (stretchReadout) = lineA.removeFromLeft (b + 4);
    lineA.removeFromLeft (10);
    element (statusRow) = lineA;

    element (playbackLabel) = lineB.removeFromLeft (68);
    element (repitch) = lineB.removeFromLeft (98);
    lineB.removeFromLeft (2);
    element (keepLength) = lineB.removeFromLeft (112);
    element (divider) = lineB.removeFromLeft (26);
    element (tempoLabel) = lineB.removeFromLeft (54);
    element (tempoOff) = lineB.removeFromLeft (86);
    lineB.removeFromLeft (2);
    element (fitToProject) = lineB.removeFromLeft (124);
    lineB.removeFromLeft (10);
    // The fixed widths before this add up to 582, so the badge appears from a total width of 682
    // and reaches its full 120 at 702. Below that its rectangle stays empty and it is not drawn.
    if (lineB.getWidth() >= 100)
        element (peakBadge) = lineB.removeFromLeft (juce::jmin (lineB.getWidth(), 120));
}

// Stacks the rows from the top with fixed heights that add up to 254. In a lower component the
// last rows shrink or come out empty, and the drawing methods skip the empty ones.
void PitchTimeControls::layoutLarge()
{
    juce::Rectangle<int> area (2, 0, juce::jmax (0, getWidth() - 4), juce::jmax (0, getHeight()));
    auto readouts = area.removeFromTop (52);
    // Three columns with gaps of 1, the last taking the remainder: an area 400 wide gives 132, 132
    // and 134.
    const auto c = (area.getWidth() - 2) / 3;
    element (sourceReadout) = readouts.removeFromLeft (c);
    readouts.removeFromLeft (1);
    element (projectReadout) = readouts.removeFromLeft (c);
    readouts.removeFromLeft (1);
    element (stretchReadout) = readouts;
    area.removeFromTop (14);

    layoutOptionRow (area, element (playbackLabel), element (repitch), element (keepLength));
    layoutOptionRow (area, element (tempoLabel), element (tempoOff), element (fitToProject));
    element (divider) = area.removeFromTop (8);

    auto status = area.removeFromTop (24);
    element (peakBadge) = status.removeFromRight (118);
    element (statusRow) = status;
    area.removeFromTop (4);
    element (cacheNote) = area.removeFromTop (20);
    area.removeFromTop (10);

    auto compare = area.removeFromTop (34);
    element (compareLabel) = compare.removeFromLeft (compare.getWidth() * 30 / 100);
    element (original) = compare.removeFromLeft ((compare.getWidth() - 10) / 2);
    compare.removeFromLeft (10);
    element (processed) = compare;
}

void PitchTimeControls::placeTempoEditor()
{
    // A hidden editor is not placed, so beginTempoEdit has to show it before it calls resized.
    if (! tempoEditor.isVisible())
        return;
    const auto r = element (sourceReadout);
    if (layout == 1)
        tempoEditor.setBounds (r.getX() + 10, r.getY() + 24, juce::jmax (0, r.getWidth() - 20), juce::jmax (0, r.getHeight() - 42));
    else
        tempoEditor.setBounds (r.getX(), r.getY() + 2, juce::jmax (0, r.getWidth()), juce::jmax (0, r.getHeight() - 4));
}

//==============================================================================
void PitchTimeControls::mouseMove (const juce::MouseEvent& e)
{
    const auto o = optionAt (e.x, e.y);
    // Moves within the same option stop here, so the controls repaint only when the highlight
    // changes.
    if (o == hoveredOption)
        return;
    hoveredOption = o;
    setMouseCursor (o != 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void PitchTimeControls::mouseExit (const juce::MouseEvent&)
{
    if (hoveredOption == 0)
        return;
    hoveredOption = 0;
    repaint();
}

void PitchTimeControls::mouseDown (const juce::MouseEvent& e)
{
    const auto o = optionAt (e.x, e.y);
    // Without a sample every click is ignored, even though the pointer still highlights the
    // options.
    if (! hasSample || o == 0)
        return;

    switch (o)
    {
        case 1: samples.setSampleKeepLength (oscillator, false); break;
        case 2: samples.setSampleKeepLength (oscillator, true); break;
        case 3: samples.setSampleFitToProject (oscillator, 0); break;
        case 4:
            // Fitting needs a source tempo. Without one the click opens the tempo field instead,
            // and a tempo entered there does not turn fitting on; that takes another click.
            if (hasSourceTempo())
                samples.setSampleFitToProject (oscillator, 1);
            else
                beginTempoEdit();
            break;
        case 5: samples.setSampleCompareOriginal (oscillator, true); break;
        case 6:
            // The processed version can be chosen only once it exists; until then the click has no
            // effect.
            if (info.processedAvailable)
                samples.setSampleCompareOriginal (oscillator, false);
            break;
        default: beginTempoEdit(); break;
    }
    // Reads the new state back at once, so the button answers the click without waiting for the
    // next poll.
    refreshFromProcessor (true);
}

// The editor starts with the known tempo as formatTempo writes it, or empty so that its BPM hint
// shows. It must be visible and placed before it can take the keyboard focus, and selecting the
// text lets typing replace it.
void PitchTimeControls::beginTempoEdit()
{
    const auto known = std::isfinite (settings.sourceBpm) && settings.sourceBpm > 0.0;
    tempoEditor.setText (known ? formatTempo (settings.sourceBpm) : juce::String(), juce::dontSendNotification);
    tempoEditor.setVisible (true);
    resized();
    tempoEditor.grabKeyboardFocus();
    tempoEditor.selectAll();
    repaint();
}

void PitchTimeControls::commitTempoEdit()
{
    // Return and Escape hide the editor first, so the focus loss that follows them changes nothing.
    if (! tempoEditor.isVisible())
        return;
    tempoEditor.setVisible (false);
    // Empty text reads as 0 and falls below the range, so it leaves the stored tempo alone, as do
    // 19.9 and 999.5.
    const auto typed = tempoEditor.getText().getDoubleValue();
    if (typed >= 20.0 && typed <= 999.0)
    {
        // Starts from the current settings rather than the polled copy, so the other settings are
        // written back as they stand now.
        auto next = tempoSettingsOf (samples, oscillator);
        next.sourceBpm = typed;
        next.sourceBeats = next.sourceBeats >= 1 ? next.sourceBeats : 0;
        // A typed tempo loses the estimated suffix, which paint adds only for the value 2.
        next.tempoProvenance = 3;
        samples.setSamplePitchTimeSettings (oscillator, next);
    }
    refreshFromProcessor (true);
}

//==============================================================================
void PitchTimeControls::paint (juce::Graphics& g)
{
    themePaletteFor (this);
    const auto large = layout == 1;
    const auto sourceKnown = std::isfinite (settings.sourceBpm) && settings.sourceBpm > 0.0;
    const auto dash = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94"));

    // The value is left blank during an edit, so it does not show around the editor lying over it.
    const auto sourceValue = tempoEditor.isVisible() ? juce::String() : (sourceKnown ? formatTempo (settings.sourceBpm) + " BPM" : dash);
    drawReadout (g, sourceReadout, large ? "Source" : "Src", sourceValue, sourceKnown && settings.tempoProvenance == 2 ? "estimated" : "",
                 hasSample);
    drawReadout (g, projectReadout, large ? "Project" : "Proj", projectBpm > 0.0 ? formatTempo (projectBpm) + " BPM" : dash, {}, false);
    const auto [stretch, stretchSuffix] = stretchText();
    drawReadout (g, stretchReadout, "Stretch", stretch, stretchSuffix, false);
    drawStatusRow (g);

    drawSectionLabel (g, playbackLabel, "PLAYBACK");
    drawSectionLabel (g, tempoLabel, "TEMPO");
    drawSectionLabel (g, compareLabel, large ? "COMPARE" : compareCaption);

    drawOptionButton (g, repitch, "Repitch", settings.keepLength != 1, hasSample);
    drawOptionButton (g, keepLength, "Keep Length", settings.keepLength == 1, hasSample);
    drawOptionButton (g, tempoOff, "Off", settings.fitToProject != 1, hasSample);
    // This button is dimmed until a source tempo is known, but it stays clickable because the
    // click then asks for that tempo.
    drawOptionButton (g, fitToProject, "Fit to Project", settings.fitToProject == 1, hasSourceTempo());
    drawOptionButton (g, original, "Original", ! processedShown(), hasSample);
    drawOptionButton (g, processed, "Processed", processedShown(), hasSample && info.processedAvailable);

    drawPeakBadge (g);
    drawDivider (g);

    const auto note = element (cacheNote);
    if (note.getWidth() >= 1 && note.getHeight() >= 1)
    {
        g.setColour (PitchTimeColours::current().muted);
        g.setFont (ombrix::makeRajdhaniFont (11.0f));
        g.drawText ("Processed audio is cached; source remains unchanged.", note, juce::Justification::centredLeft, true);
    }
}

// The large layout draws a card with the label above the value and the suffix beside the label.
// The compact one puts label, value and suffix on one line, each starting where the measured width
// of the one before it ends.
void PitchTimeControls::drawReadout (juce::Graphics& g, Element e, const juce::String& label, const juce::String& value,
                                     const juce::String& suffix, bool highlightAllowed) const
{
    const auto r = element (e);
    if (r.getWidth() < 1 || r.getHeight() < 1)
        return;
    const auto words = PitchTimeColours::current();
    // Only the source readout can be highlighted: it is option 7, and the other two readouts pass
    // false.
    const auto hovered = highlightAllowed && hoveredOption == 7;
    const auto x = (float) r.getX(), y = (float) r.getY(), w = (float) r.getWidth(), h = (float) r.getHeight();

    if (layout == 1)
    {
        g.setColour (words.chrome (PitchTimeColours::backgroundPanel).withAlpha ((juce::uint8) 0xd9));
        g.fillRoundedRectangle (x, y, w, h, 3.0f);
        g.setColour (juce::Colours::white.withAlpha (hovered ? 0.16f : 0.06f));
        g.drawRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 3.0f, 0.8f);

        // At the usual height of 52 the label gets 14 and the value the remaining 26 of the 40
        // inside the margins; in a very low card the label shrinks first to what is there.
        const auto labelHeight = juce::jmin (juce::jmax (0, r.getHeight() - 12), 14);
        g.setColour (words.muted);
        g.setFont (ombrix::makeRajdhaniFont (10.0f, juce::Font::bold));
        g.drawText (label.toUpperCase() + (suffix.isNotEmpty() ? "  " + suffix.toUpperCase() : juce::String()),
                    juce::Rectangle<int> (r.getX() + 12, r.getY() + 6, juce::jmax (0, r.getWidth() - 24), labelHeight),
                    juce::Justification::centredLeft, true);
        g.setColour (words.text);
        g.setFont (ombrix::makeRajdhaniFont (17.0f, juce::Font::bold));
        g.drawText (value,
                    juce::Rectangle<int> (r.getX() + 12, r.getY() + 6 + labelHeight, juce::jmax (0, r.getWidth() - 24),
                                          juce::jmax (0, r.getHeight() - 12) - labelHeight),
                    juce::Justification::centredLeft, true);
        return;
    }

    const auto labelFont = ombrix::makeRajdhaniFont (11.0f), valueFont = ombrix::makeRajdhaniFont (12.0f, juce::Font::bold);
    const auto lw = juce::jmin (r.getWidth(), (int) std::ceil (labelFont.getStringWidthFloat (label)) + 6);
    g.setColour (words.muted);
    g.setFont (labelFont);
    g.drawText (label, r.getX(), r.getY(), lw, r.getHeight(), juce::Justification::centredLeft, false);

    const auto vw = juce::jmin (r.getWidth() - lw, (int) std::ceil (valueFont.getStringWidthFloat (value)) + 4);
    g.setColour (hovered ? readableInsetText (words.chrome (PitchTimeColours::accentBright)) : words.text);
    g.setFont (valueFont);
    g.drawText (value, r.getX() + lw, r.getY(), vw, r.getHeight(), juce::Justification::centredLeft, false);

    if (suffix.isNotEmpty())
    {
        g.setColour (words.chrome (PitchTimeColours::accent).withAlpha ((juce::uint8) 0xd9));
        g.setFont (ombrix::makeRajdhaniFont (9.5f));
        g.drawText (suffix, r.getX() + lw + vw + 4, r.getY(), juce::jmax (0, r.getWidth() - lw - vw - 4), r.getHeight(),
                    juce::Justification::centredLeft, true);
    }
    if (hovered)
    {
        // The underline spans only the value, marking the part that can be edited.
        g.setColour (words.chrome (PitchTimeColours::accent).withAlpha ((juce::uint8) 0x99));
        g.fillRect ((float) (r.getX() + lw), y + h - 4.0f, (float) vw, 1.0f);
    }
}

void PitchTimeControls::drawOptionButton (juce::Graphics& g, Element e, const juce::String& text, bool selected, bool enabled) const
{
    const auto b = element (e);
    if (b.getWidth() < 1 || b.getHeight() < 1)
        return;
    const auto words = PitchTimeColours::current();
    const auto accent = words.chrome (PitchTimeColours::accent);
    // Scales the alpha of text and selection alike: the selected fill falls from 0.2 to 0.076 when
    // the option is unavailable.
    const auto k = enabled ? 1.0f : 0.38f;
    const auto hovered = hoveredOption == (int) e + 1;
    const juce::Rectangle<float> r ((float) b.getX() + 0.5f, (float) b.getY() + 0.5f, juce::jmax (0.0f, (float) b.getWidth() - 1.0f),
                                    juce::jmax (0.0f, (float) b.getHeight() - 1.0f));
    if (selected)
    {
        g.setColour (accent.withAlpha (0.2f * k));
        g.fillRoundedRectangle (r, 4.0f);
        g.setColour (accent.withAlpha (0.95f * k));
        g.drawRoundedRectangle (r.getX() + 0.6f, r.getY() + 0.6f, juce::jmax (0.0f, r.getWidth() - 1.2f), juce::jmax (0.0f, r.getHeight() - 1.2f),
                                4.0f, 1.3f);
    }
    else
        drawChamferedChromeButton (g, r, accent, false, hovered && enabled, false, enabled, 3.5f);

    // An option drawn unavailable still names what it will do: it reads as plain text does, over
    // the accent's wash where selected and over the button's face where not.
    g.setColour (selected ? readableInsetText (words.chrome (PitchTimeColours::accentBright).withAlpha (k), accent.withAlpha (0.2f * k))
                          : readableOnChromeButton (words.option.withAlpha (0.82f * k), enabled));
    g.setFont (ombrix::makeRajdhaniFont (layout == 1 ? 13.5f : 11.5f, juce::Font::bold));
    g.drawFittedText (text, b.getX() + 4, b.getY(), juce::jmax (0, b.getWidth() - 8), b.getHeight(), juce::Justification::centred, 1);
}

// layoutCompact measures the compare caption with this font and drawSectionLabel draws with it.
// Both must use the same one, or the space reserved would no longer fit the text.
juce::Font PitchTimeControls::sectionLabelFont() const
{
    return ombrix::makeRajdhaniFont (layout == 1 ? 12.5f : 11.0f, juce::Font::bold);
}

void PitchTimeControls::drawSectionLabel (juce::Graphics& g, Element e, const juce::String& text) const
{
    const auto r = element (e);
    if (r.getWidth() < 1 || r.getHeight() < 1)
        return;
    g.setColour (PitchTimeColours::current().label);
    g.setFont (sectionLabelFont());
    g.drawText (text, r, juce::Justification::centredLeft, false);
}

// Turns the render state into an icon, a colour and one line of text. A state outside the cases
// draws no icon and no text.
void PitchTimeControls::drawStatusRow (juce::Graphics& g) const
{
    auto r = element (statusRow);
    if (r.getWidth() < 1 || r.getHeight() < 1)
        return;
    const auto words = PitchTimeColours::current();
    enum class Icon
    {
        none,
        progress,
        check,
        warning
    };
    juce::String text;
    auto colour = words.muted;
    auto icon = Icon::none;
    switch ((int) info.state)
    {
        case 0: text = hasSample ? "Off" : "No sample"; break;
        case 1:
            text = info.text;
            colour = words.chrome (PitchTimeColours::accentBright);
            icon = Icon::progress;
            break;
        case 2:
            text = "Ready";
            if (layout == 1)
                text << juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "))
                     << (settings.fitToProject == 1 ? "fitted to " + formatTempo (info.projectBpm) + " BPM"
                                                    : juce::String (info.notesTotal) + " notes ready");
            colour = juce::Colour (0xff3fcf8e);
            icon = Icon::check;
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            text = info.text;
            colour = words.chrome (PitchTimeColours::warning);
            icon = Icon::warning;
            break;
        default: break;
    }

    // The icon's column is cut from the row, so the text starts after it; without an icon the text
    // begins at the left edge.
    if (icon != Icon::none)
    {
        const auto f = layout == 1 ? 13.0f : 12.0f;
        const auto column = r.removeFromLeft (juce::jmin (r.getWidth(), (int) f + 6));
        const juce::Rectangle<float> square ((float) column.getX() + ((float) column.getWidth() - f) / 2.0f,
                                             (float) column.getY() + ((float) column.getHeight() - f) / 2.0f, f, f);
        // With no note count yet the arc shows a fixed quarter, which also avoids dividing by
        // zero; otherwise 3 of 12 notes give the same 0.25.
        if (icon == Icon::progress)
            drawProgressIcon (g, square, colour, info.notesTotal < 1 ? 0.25f : (float) info.notesDone / (float) info.notesTotal);
        else if (icon == Icon::check)
            drawCheckIcon (g, square, colour);
        else
            drawWarningIcon (g, square, colour);
    }
    g.setColour (colour);
    g.setFont (ombrix::makeRajdhaniFont (layout == 1 ? 13.0f : 11.5f, juce::Font::bold));
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1, 0.85f);
}

void PitchTimeControls::drawPeakBadge (juce::Graphics& g) const
{
    const auto r = element (peakBadge);
    if (r.getWidth() <= 0 || r.getHeight() <= 0 || ! info.processedAvailable || info.peakGainDb < 1.0f)
        return;
    const auto warning = PitchTimeColours::current().chrome (PitchTimeColours::warning);
    const auto v = layout == 1 ? 1.0f : 3.0f;
    const auto x = (float) r.getX(), y = (float) r.getY(), w = (float) r.getWidth(), h = (float) r.getHeight();
    const juce::Rectangle<float> b (x + 1.0f, y + v, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f * v));
    g.setColour (warning.withAlpha ((juce::uint8) 0x1f));
    g.fillRoundedRectangle (b, 3.0f);
    g.setColour (warning.withAlpha ((juce::uint8) 0xbf));
    g.drawRoundedRectangle (b, 3.0f, 1.0f);

    // The width inside the margins, shared by icon and text. In a badge 118 wide it is 104: the
    // icon takes 11, the gap 5 and the text 88, starting 23 from the left.
    const auto t = juce::jmax (0.0f, w - 2.0f - 12.0f);
    const auto iw = juce::jmin (t, 11.0f);
    drawWarningIcon (g, { x + 7.0f + (iw - 11.0f) / 2.0f, y + v + (b.getHeight() - 10.0f) / 2.0f, 11.0f, 10.0f }, warning);
    g.setColour (warning);
    g.setFont (ombrix::makeRajdhaniFont (10.5f, juce::Font::bold));
    g.drawText ("+" + juce::String (info.peakGainDb, 1) + " dB peak",
                juce::Rectangle<float> (x + 7.0f + iw + 5.0f, y + v, juce::jmax (0.0f, t - iw - 5.0f), b.getHeight()).toNearestInt(),
                juce::Justification::centredLeft, false);
}

// A horizontal line between rows in the large layout, a vertical one between the two option groups
// in the compact layout. The vertical line stops 4 short of each end and is left out when the row
// is 8 high or less.
void PitchTimeControls::drawDivider (juce::Graphics& g) const
{
    const auto r = element (divider);
    if (r.getWidth() < 1 || r.getHeight() < 1)
        return;
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    if (layout == 1)
        g.fillRect (r.getX(), r.getY() + r.getHeight() / 2, r.getWidth(), 1);
    else if (r.getHeight() - 8 > 0)
        g.fillRect (r.getX() + r.getWidth() / 2, r.getY() + 4, 1, r.getHeight() - 8);
}
} // namespace OMBRIX::UI
