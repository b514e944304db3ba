/*
 * Paints the generated candidates as a column of rows, one of which may be open on its details,
 * and turns clicks into calls on the dock's session. Painting also records a hit zone for each row
 * and chip, and hover, clicks and tooltips all look the mouse position up in those zones. They
 * therefore follow what was last painted, while the candidates themselves are read from the
 * session at each use. Because the two can differ, a zone's index is checked against the present
 * list before it is used.
 */
#include "services/korrin/KorrinErrors.h"
#include "services/korrin/KorrinProtocol.h"
#include "ui/common/Fonts.h"
#include "ui/korrin/KorrinColours.h"
#include "ui/korrin/KorrinDockView.h"
#include "ui/korrin/KorrinFormats.h"
#include "ui/korrin/KorrinSettingCells.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/PaletteLookup.h"

#include <cmath>

namespace ombrix::korrin
{
namespace
{
const juce::String kSep = juce::String::fromUTF8 (" \xc2\xb7 ");
constexpr float kRowHeight = 26.0f, kDetailsHeight = 66.0f, kRowGap = 3.0f;

bool isReady (const KorrinCandidate& c)
{
    return c.state == static_cast<int> (KorrinCandidateState::ready);
}

// Does not look at rejectMarked, so a rejected candidate can still be kept. While feedback is
// pending, both this and canReject() refuse, which stops a second click from sending more.
bool canKeep (const KorrinCandidate& c)
{
    return ! c.keepMarked && ! c.feedbackPending;
}

// Tests kept as well as its own mark: once kept is set, rejecting is closed for good as far as
// this list goes, and tooltipAt() tells the user why.
bool canReject (const KorrinCandidate& c)
{
    return ! c.kept && ! c.rejectMarked && ! c.feedbackPending;
}

// A negative parse result counts as no usable seed; 0 is a valid one.
bool hasSeed (const KorrinCandidate& c)
{
    return parseKorrinSeed (c.artifact.seed) >= 0;
}

// Decides whether a click on a zone counts. The painting code passes the same predicates to
// drawCandidateChip() as its enabled flag, so change both together or a chip will look different
// from how it behaves. Rows are always available, whatever the candidate's state.
bool isAvailable (CandidateZoneKind kind, const KorrinCandidate& c)
{
    switch (kind)
    {
        case CandidateZoneKind::loadA:
        case CandidateZoneKind::loadB:
            return c.isLoadable();
        case CandidateZoneKind::keep:
            return canKeep (c);
        case CandidateZoneKind::reject:
            return canReject (c);
        case CandidateZoneKind::useSeed:
            return hasSeed (c);
        case CandidateZoneKind::row:
        case CandidateZoneKind::none:
        default:
            return true;
    }
}

// A lit chip is drawn at full strength even when it is disabled, because it then shows a state:
// "Kept" stays bright although clicking it does nothing. Only a chip that is neither lit nor
// enabled is dimmed.
void drawCandidateChip (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& label, bool lit, bool enabled, bool hovered)
{
    OMBRIX::UI::drawChamferedChromeButton (g, bounds, korrinAccent(), lit, hovered && enabled, false, enabled || lit, 3.0f);
    if (lit)
    {
        g.setColour (korrinAccent().withAlpha ((juce::uint8) 56));
        g.fillRoundedRectangle (bounds.reduced (2.0f), 2.0f);
    }
    g.setFont (ombrix::makeRajdhaniFont (10.0f, juce::Font::bold));
    g.setColour ((lit ? juce::Colour (0xffc69eff) : korrinPrimaryText()).withAlpha (! enabled && ! lit ? 0.34f : 0.92f));
    g.drawFittedText (label.toUpperCase(), bounds.reduced (2.0f, 0.0f).toNearestInt(), juce::Justification::centred, 1, 0.7f);
}

// Gives an empty text for tempo kind 0. Kind 2 is always rounded and marked: 127.6 becomes "128
// BPM loop (estimated)". For other kinds 127.6 becomes "127.60 BPM loop".
juce::String formatLoopTempo (const KorrinArtifact& artifact)
{
    if (artifact.tempoKind == 0)
        return {};
    const auto bpm = artifact.tempoBpm;
    // The tolerance fits the two decimals printed below: 120.004 would come out as 120.00, so it
    // is shown as 120.
    const auto whole = artifact.tempoKind == 2 || std::abs (bpm - std::round (bpm)) <= 0.005;
    return (whole ? juce::String (juce::roundToInt (bpm)) : juce::String (bpm, 2)) + " BPM loop"
           + (artifact.tempoKind == 2 ? " (estimated)" : "");
}

// Drops empty parts before joining, so callers can pass values that may be missing without leaving
// a doubled separator.
juce::String joined (const juce::StringArray& parts)
{
    juce::StringArray kept;
    for (const auto& part : parts)
        if (part.isNotEmpty())
            kept.add (part);
    return kept.joinIntoString (kSep);
}
} // namespace

KorrinDockView::CandidateList::CandidateList (KorrinDockView& o) : owner (o)
{
    setWantsKeyboardFocus (false);
    // Needed besides the line above: a component that does not want focus would otherwise let a
    // click hand it to a parent that does.
    setMouseClickGrabsKeyboardFocus (false);
}

const std::vector<KorrinCandidate>& KorrinDockView::CandidateList::candidates() const
{
    return owner.getSession().getViewState().candidates;
}

// The first matching case wins, so an engine problem hides both the engine-off hint and the
// message about the music model.
std::pair<juce::String, juce::Colour> KorrinDockView::CandidateList::emptyListText (const KorrinViewState& view)
{
    if (view.engineStatus.state == KorrinEngineState::problem)
        return { view.engineStatus.message + " Pressing Generate also tries again.", korrinDanger() };
    // An engine status that is not yet known falls through to the later texts instead of being
    // reported as off.
    if (view.engineStatusKnown && view.engineStatus.state == KorrinEngineState::off)
        return { korrinEngineOffHint(), korrinSecondaryText() };
    if (view.settingsShown.make == static_cast<int> (MakeKind::music) && view.models.known && ! view.models.musicReady)
        return { view.models.musicMessage + " Choose Sound effect or Instrument.", korrinCaution() };
    return { "Type a prompt and press Generate. 01 and 02 go into OSC A and B; load any other with A or B.", korrinSecondaryText() };
}

juce::String KorrinDockView::CandidateList::detailsFirstLine (const KorrinCandidate& c)
{
    const auto& a = c.artifact;
    auto loop = formatLoopTempo (a);
    // A candidate flagged as a loop but without a tempo still gets a plain "Loop".
    if (loop.isEmpty() && c.loop)
        loop = "Loop";
    juce::String pitch;
    if (a.hasRoot)
    {
        // Rounded before the test, so 0.4 cents adds nothing instead of "+0 c". A negative number
        // brings its own sign: 12.3 gives " +12 c" and -7.6 gives " -8 c".
        const auto cents = (int) std::round (a.rootCents);
        pitch = korrinNoteName (a.rootMidi);
        if (cents != 0)
            pitch << (cents > 0 ? " +" : " ") << cents << " c";
    }
    else
    {
        pitch = a.rootIgnored ? "Note ignored" : "Unpitched";
    }
    return joined ({ formatKorrinSampleClass (a.sampleClass), loop, pitch, juce::String (a.durationSec, 2) + " s" });
}

// An adapter with strength 0 counts as "Base", the same as no adapter. The seed is shown whenever
// its text is not empty, while the "Use this seed" chip also needs it to parse.
juce::String KorrinDockView::CandidateList::detailsSecondLine (const KorrinCandidate& c)
{
    const auto& a = c.artifact;
    juce::StringArray parts { c.message,
                              a.adapterId.isNotEmpty() && a.adapterStrength > 0.0 ? "Trained " + juce::String (a.adapterStrength, 2)
                                                                                  : juce::String ("Base") };
    for (const auto& flag : a.qcFlags)
        parts.add (korrinQualityFlagLabel (flag));
    if (a.seed.isNotEmpty())
        parts.add ("Seed " + a.seed);
    return joined (parts);
}

void KorrinDockView::CandidateList::paint (juce::Graphics& g)
{
    OMBRIX::UI::themePaletteFor (this);
    // Cleared before the early return below, so that a list that has become empty leaves no old
    // zones to click.
    zones.clear();
    const auto& view = owner.getSession().getViewState();
    const auto& list = view.candidates;
    if (list.empty())
    {
        const auto text = emptyListText (view);
        g.setFont (ombrix::makeRajdhaniFont (11.0f));
        g.setColour (text.second);
        g.drawFittedText (text.first, { 4, 6, juce::jmax (0, getWidth() - 8), juce::jmax (0, getHeight() - 12) }, juce::Justification::topLeft, 4,
                          0.9f);
        return;
    }
    const auto w = (float) getWidth();
    float y = 0.0f;
    for (int i = 0; i < (int) list.size(); ++i)
    {
        const auto& c = list[(size_t) i];
        // expandedRow is a position, not tied to a candidate. It may point at a row that is
        // pending or failed; that row stays closed and opens by itself once its candidate is
        // ready.
        const auto expanded = i == expandedRow && isReady (c);
        paintRow (g, i, c, { 0.0f, y, w, kRowHeight }, expanded);
        if (expanded)
            paintDetails (g, i, c, { 0.0f, y + kRowHeight, w, kDetailsHeight });
        // With row 0 open, row 1 starts at 26 + 66 + 3 = 95 and row 2 at 124; with all closed they
        // start at 29 and 58.
        y += kRowHeight + (expanded ? kDetailsHeight : 0.0f) + kRowGap;
    }
}

void KorrinDockView::CandidateList::paintRow (juce::Graphics& g, int i, const KorrinCandidate& c, juce::Rectangle<float> bounds, bool expanded)
{
    const auto dim = c.rejectMarked ? 0.45f : 1.0f;
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 56));
    g.fillRoundedRectangle (bounds, 4.0f);
    if (expanded)
    {
        g.setColour (korrinAccent().withAlpha ((juce::uint8) 140));
        g.drawRoundedRectangle (bounds.reduced (0.5f), 4.0f, 1.0f);
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 9));
        g.drawRoundedRectangle (bounds.reduced (0.5f), 4.0f, 0.75f);
    }

    // Each take cuts its strip off inner, so B must be taken before A to end up on its right. At a
    // width of 200, B covers 171 to 195, A covers 143 to 167, and 5 to 137 is left for the number,
    // mark and title.
    auto inner = bounds.reduced (5.0f, 3.0f);
    const auto chipB = takeRightOf (inner, 24.0f);
    takeRightOf (inner, 4.0f);
    const auto chipA = takeRightOf (inner, 24.0f);
    takeRightOf (inner, 6.0f);
    const auto loadable = c.isLoadable();
    // The probe zone has empty bounds, so the comparison of two zones has to leave bounds out for
    // the hover highlight to show.
    drawCandidateChip (g, chipA, "A", c.inOscA, loadable, hovered == CandidateZone { CandidateZoneKind::loadA, i, {} });
    drawCandidateChip (g, chipB, "B", c.inOscB, loadable, hovered == CandidateZone { CandidateZoneKind::loadB, i, {} });
    zones.push_back ({ CandidateZoneKind::loadA, i, chipA });
    zones.push_back ({ CandidateZoneKind::loadB, i, chipB });
    // Overlaps both chips, which is why zoneAt() looks at rows last. It covers the row strip
    // alone, so a click between the chips of the open details does not fold them.
    zones.push_back ({ CandidateZoneKind::row, i, bounds });

    const auto secondary = korrinSecondaryText();
    g.setFont (ombrix::makeRajdhaniFont (10.0f, juce::Font::bold));
    g.setColour (secondary.withAlpha (dim));
    g.drawText (juce::String (i + 1).paddedLeft ('0', 2), takeLeftOf (inner, 18.0f), juce::Justification::centredLeft, false);

    juce::String title;
    auto titleColour = korrinPrimaryText();
    switch (static_cast<KorrinCandidateState> (c.state))
    {
        case KorrinCandidateState::pending:
            title = "Generating...";
            titleColour = secondary;
            break;
        case KorrinCandidateState::ready:
            title = c.artifact.suggestedName.isNotEmpty() ? c.artifact.suggestedName : c.file.getFileNameWithoutExtension();
            break;
        case KorrinCandidateState::failed:
            title = c.message.isNotEmpty() ? c.message : juce::String ("Not generated.");
            titleColour = korrinAlert();
            break;
        default:
            break;
    }

    // Both marks can be set at once, and rejection then wins in text and colour. The mark takes
    // its 46 px before the title is drawn, so a long title is cut with an ellipsis instead of
    // running beneath it.
    if (isReady (c) && (c.rejectMarked || c.keepMarked))
    {
        g.setFont (ombrix::makeRajdhaniFont (8.5f, juce::Font::bold));
        g.setColour ((c.keepMarked && ! c.rejectMarked ? korrinAccent() : secondary).withAlpha ((juce::uint8) 230));
        g.drawText (c.rejectMarked ? "REJECTED" : "KEPT", takeRightOf (inner, 46.0f), juce::Justification::centredRight, false);
    }

    g.setFont (ombrix::makeRajdhaniFont (11.5f, juce::Font::bold));
    g.setColour (titleColour.withAlpha (dim * 0.92f));
    g.drawText (title, inner, juce::Justification::centredLeft, true);
}

void KorrinDockView::CandidateList::paintDetails (juce::Graphics& g, int i, const KorrinCandidate& c, juce::Rectangle<float> bounds)
{
    // The margins leave 58 px, used up exactly by the strips of 14, 24 and 20 below; changing one
    // of them means changing kDetailsHeight too.
    auto inner = bounds.reduced (8.0f, 4.0f);
    const auto font = ombrix::makeRajdhaniFont (10.5f);
    g.setFont (font);
    g.setColour (OMBRIX::UI::activeChromeIsLight() ? korrinPrimaryText().withAlpha ((juce::uint8) 199) : korrinBusyText());
    g.drawFittedText (detailsFirstLine (c), takeTopOf (inner, 14.0f).toNearestInt(), juce::Justification::centredLeft, 1, 0.8f);
    g.setColour (korrinSecondaryText());
    g.drawFittedText (detailsSecondLine (c), takeTopOf (inner, 24.0f).toNearestInt(), juce::Justification::topLeft, 2, 0.8f);

    auto chips = takeBottomOf (inner, 20.0f);
    // Two gaps of 4 px are set aside first, so what remains after the second gap is the third chip
    // at the same width.
    const auto t = (chips.getWidth() - 8.0f) / 3.0f;
    const auto keep = takeLeftOf (chips, t);
    takeLeftOf (chips, 4.0f);
    const auto reject = takeLeftOf (chips, t);
    takeLeftOf (chips, 4.0f);
    const auto seed = chips;
    drawCandidateChip (g, keep, c.keepMarked ? "Kept" : "Keep", c.keepMarked, canKeep (c), hovered == CandidateZone { CandidateZoneKind::keep, i, {} });
    drawCandidateChip (g, reject, c.rejectMarked ? "Rejected" : "Reject", c.rejectMarked, canReject (c),
                       hovered == CandidateZone { CandidateZoneKind::reject, i, {} });
    drawCandidateChip (g, seed, "Use this seed", false, hasSeed (c), hovered == CandidateZone { CandidateZoneKind::useSeed, i, {} });
    zones.push_back ({ CandidateZoneKind::keep, i, keep });
    zones.push_back ({ CandidateZoneKind::reject, i, reject });
    zones.push_back ({ CandidateZoneKind::useSeed, i, seed });
}

CandidateZone KorrinDockView::CandidateList::zoneAt (juce::Point<float> p) const
{
    const auto& list = candidates();
    // contains() is half-open: a point on a zone's right or bottom edge lies outside it.
    for (const auto& zone : zones)
    {
        // Chips come first, as they lie on top of the row zone that the second loop tests.
        if (zone.kind == CandidateZoneKind::row || ! zone.bounds.contains (p))
            continue;
        // An unavailable chip ends the search instead of falling through to the row, so clicking a
        // dimmed "A" does not open or close the details. The index test covers a list that has
        // shrunk since the last paint.
        if (zone.index < 0 || zone.index >= (int) list.size() || ! isAvailable (zone.kind, list[(size_t) zone.index]))
            return {};
        return zone;
    }
    for (const auto& zone : zones)
        if (zone.kind == CandidateZoneKind::row && zone.bounds.contains (p))
            return zone.index >= 0 && zone.index < (int) list.size() ? zone : CandidateZone {};
    return {};
}

void KorrinDockView::CandidateList::setHoveredZone (const CandidateZone& zone)
{
    // Mouse moves arrive continuously; without this test each would repaint the whole list.
    if (zone == hovered)
        return;
    hovered = zone;
    setMouseCursor (zone.kind == CandidateZoneKind::none ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
    repaint();
}

void KorrinDockView::CandidateList::mouseMove (const juce::MouseEvent& e)
{
    setHoveredZone (zoneAt (e.position));
}

void KorrinDockView::CandidateList::mouseExit (const juce::MouseEvent&)
{
    setHoveredZone ({});
}

void KorrinDockView::CandidateList::mouseUp (const juce::MouseEvent& e)
{
    // A press that turned into a drag is not a click, even if it ends on a chip.
    if (e.mouseWasDraggedSinceMouseDown())
        return;
    const auto zone = zoneAt (e.position);
    auto& session = owner.getSession();
    switch (zone.kind)
    {
        case CandidateZoneKind::row:
            // Keeps at most one row open: with row 2 open, a click on row 2 stores -1 and a click
            // on row 4 stores 4.
            expandedRow = expandedRow == zone.index ? -1 : zone.index;
            repaint();
            break;
        case CandidateZoneKind::loadA:
            // The session numbers the oscillators from 1: A is 1, B is 2.
            session.loadCandidateIntoOscillator (zone.index, 1);
            break;
        case CandidateZoneKind::loadB:
            session.loadCandidateIntoOscillator (zone.index, 2);
            break;
        case CandidateZoneKind::keep:
            session.sendCandidateFeedback (zone.index, "keep_button", "keep");
            break;
        case CandidateZoneKind::reject:
            session.sendCandidateFeedback (zone.index, "reject_button", "reject");
            break;
        case CandidateZoneKind::useSeed:
        {
            // zoneAt() has just checked the index against the same list, so it can be used
            // directly. The seed is captured by value, which leaves the edit independent of the
            // candidate it came from.
            const auto seed = parseKorrinSeed (candidates()[(size_t) zone.index].artifact.seed);
            if (seed >= 0)
                session.updateSettings ([seed] (GenerationSettings& edited)
                                        {
                                            edited.seed = seed;
                                            edited.seedLocked = true; });
            break;
        }
        case CandidateZoneKind::none:
        default:
            break;
    }
}

juce::String KorrinDockView::CandidateList::getTooltip()
{
    // Uses the current mouse position instead of the hovered zone, because a tooltip request
    // carries no position of its own.
    return tooltipAt (getMouseXYRelative().toFloat());
}

juce::String KorrinDockView::CandidateList::tooltipAt (juce::Point<float> p) const
{
    const auto& list = candidates();
    // Looked up directly in the zones, since zoneAt() reports nothing for an unavailable chip and
    // the reason would be lost. Other unavailable chips get no tooltip.
    for (const auto& zone : zones)
        if (zone.kind == CandidateZoneKind::reject && zone.bounds.contains (p) && zone.index >= 0 && zone.index < (int) list.size()
            && list[(size_t) zone.index].kept)
            return "Kept sounds can't be rejected.";
    switch (zoneAt (p).kind)
    {
        case CandidateZoneKind::row:
            return "Show details";
        case CandidateZoneKind::loadA:
            return "Load into OSC A (lit: it is in OSC A now)";
        case CandidateZoneKind::loadB:
            return "Load into OSC B (lit: it is in OSC B now)";
        case CandidateZoneKind::keep:
            return "Mark this sample as a keeper";
        case CandidateZoneKind::reject:
            return "Mark this sample as not useful";
        case CandidateZoneKind::useSeed:
            return "Lock the seed to this candidate's: candidate 01 of the next Generate reuses it";
        case CandidateZoneKind::none:
        default:
            return {};
    }
}
} // namespace ombrix::korrin
