/*
 * Shows the note, its locks and the selected lock's editor, and turns mouse input into calls on
 * the interaction service, the lock list, the lock actions and the lock editor. Those objects hold
 * the data; the panel keeps the theme colours, the mouse position, the hover hit and the areas
 * that pulse. Each paint builds a fresh layout and painter, draws the still parts from a cached
 * image and lays the changing parts over it. Painting also records the pulsing areas, which the
 * clock's callback later invalidates, so an animation frame repaints just those. Hit testing
 * rebuilds the same layout from the current size.
 */
#include "ui/notedna/NoteDnaPanel.h"

#include "processor/notedna/NoteDnaController.h"
#include "processor/notedna/NoteDnaLockStore.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/ParameterValueFormatting.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/notedna/NoteDnaLockEditorDrawing.h"
#include "ui/notedna/NoteDnaLockTableDrawing.h"
#include "ui/notedna/NoteDnaLockTexts.h"
#include "ui/notedna/NoteDnaValueConversions.h"
#include "ui/notedna/NoteDnaNoteContextDrawing.h"
#include "ui/notedna/NoteDnaPagePainter.h"
#include "ui/notedna/NoteDnaTargetRegistry.h"
#include "ui/common/Fonts.h"

#include <cmath>

namespace OMBRIX::UI
{
// The list, the actions and the editor are wired to each other by reference: the actions work on
// the list, and the editor on both. Their change callbacks do no more than ask for a repaint,
// since paint reads the state afresh.
NoteDnaPanel::NoteDnaPanel (NoteDnaInteractionService& s, ActivityClock& clock)
    : service (s),
      lockList (s.getContext().lockStore.getController(), s, s.getContext().parameters),
      lockActions (lockList, s.getContext().lockStore.getController(), s),
      lockEditor (lockList, lockActions, s),
      activity (clock)
{
    // An opaque component promises to fill its whole area, and drawBackground keeps that promise;
    // without that fill, old window contents would show through.
    setOpaque (true);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    // The first registered theme gives the page usable colours until applyTheme is called, so the
    // registry must not be empty here.
    const auto& first = getThemeRegistry().front();
    themeKey = first.key;
    colours = NoteDnaPageColours::fromSkin (buildSkinPalette (first));
    lockActions.onChanged = [this]
    { repaint(); };
    lockEditor.onChanged = [this]
    { repaint(); };
    // The entry is added hidden; it stays out of sight until the editor shows it for typing a
    // value.
    addChildComponent (lockEditor.getValueEntry());
    applyEntryColours();
    lockList.refresh();
}

NoteDnaPanel::~NoteDnaPanel()
{
    // The subscription's callback captures this panel, so it is dropped before anything else is
    // taken down.
    pulseFrames.reset();
    // Closing is reported only if the page is still active; setPageActive (false) has already
    // reported it otherwise.
    if (pageActive)
        service.setPanelOpen (false);
}

void NoteDnaPanel::applyTheme (const ThemeEntry& entry)
{
    themeKey = entry.key;
    colours = NoteDnaPageColours::fromSkin (buildSkinPalette (entry));
    // The text entry is a child component with its own colour settings, so it does not follow the
    // page's colours by itself. The cached image needs no such step, as its key holds the colours.
    applyEntryColours();
    repaint();
}

void NoteDnaPanel::applyEntryColours()
{
    auto& entry = lockEditor.getValueEntry();
    entry.setColour (juce::TextEditor::backgroundColourId, colours.surface4);
    entry.setColour (juce::TextEditor::textColourId, colours.chromeText);
    // These alphas are bytes out of 255, unlike the fractions used by withAlphaOf: 82 is about
    // 0.32.
    entry.setColour (juce::TextEditor::highlightColourId, colours.amber.withAlpha ((juce::uint8) 82));
    entry.setColour (juce::TextEditor::highlightedTextColourId, colours.chromeText);
    entry.setColour (juce::TextEditor::outlineColourId, colours.amber.withAlpha ((juce::uint8) 143));
    entry.setColour (juce::TextEditor::focusedOutlineColourId, colours.gold.withAlpha ((juce::uint8) 235));
    entry.applyFontToAllText (ombrix::makeRajdhaniFont (14.0f, juce::Font::bold));
}

void NoteDnaPanel::refreshLocks (bool repaintPage)
{
    // A drag begun on a sound that has since been replaced ends without writing.
    if (lockEditor.abandonIfStateReplaced())
        return;
    lockList.refresh();
    if (repaintPage)
        repaint();
}

// Opens or closes the page. Calling it with the state it already has does nothing, so the service
// sees one open or close for each real change.
void NoteDnaPanel::setPageActive (bool active)
{
    if (active == pageActive)
        return;
    // An unfinished drag is ended first, while the service still counts the panel as open and the
    // page is still active.
    if (! active && lockEditor.isValueEditActive())
        lockEditor.endValueDrag();
    lockEditor.hideValueEntry();
    // The flag has to be set before updatePulseFrames, which reads it to decide between
    // subscribing and stopping.
    pageActive = active;
    service.setPanelOpen (active);
    updatePulseFrames();
    if (active)
        refreshLocks (true);
    else
        repaint();
}

// Keeps the clock subscription in step with what can be seen: the page must be active and showing
// on screen, parents included. It may be called repeatedly, as an existing subscription is left as
// it is.
void NoteDnaPanel::updatePulseFrames()
{
    if (pageActive && isShowing())
    {
        if (! pulseFrames.isSubscribed())
            pulseFrames = activity.subscribe (*this, kPulseIntervalMs, [this]
                                              { pulseFrame(); });
    }
    else
        pulseFrames.reset();
}

//==============================================================================
juce::String NoteDnaPanel::currentNoteName() const
{
    return formatNoteName (currentNote());
}

void NoteDnaPanel::selectNote (int note)
{
    // The typed value belongs to a lock of the old note, so the entry is put away before the note
    // changes.
    lockEditor.hideValueEntry();
    // The service is asked to change note when it is busy or has the panel open. In the remaining
    // case it is left alone, while the selection and scroll position are still reset.
    if (! service.isIdle() || service.isPanelOpen())
        service.selectNote (juce::jlimit (0, 127, note));
    // A selection and a scroll position belong to one note's list, so both are reset before the
    // new note's locks are read.
    lockList.clearSelection();
    lockList.setFirstVisibleRow (0);
    refreshLocks (true);
}

// Goes to the nearest note with locks in the given direction (-1 or 1), wrapping round at both
// ends of the 128 notes.
void NoteDnaPanel::stepToNoteWithDna (int direction)
{
    if (countNotesWithDna() == 0)
        return;
    const auto& notes = service.getNotesWithLocks();
    const auto from = currentNote();
    // The search runs to 128 steps, which comes back to the starting note; if that is the only one
    // with locks, it is selected again.
    for (int k = 1; k <= 128; ++k)
    {
        // The remainder of a negative number is negative in C++, so 128 is added before the second
        // one. From note 2 going down, step 10 gives -8, then 120.
        const auto note = ((from + k * direction) % 128 + 128) % 128;
        if (notes.test ((size_t) note))
        {
            selectNote (note);
            return;
        }
    }
}

int NoteDnaPanel::countNotesWithDna() const
{
    return (int) service.getNotesWithLocks().count();
}

NoteDnaPanelLayout NoteDnaPanel::computeLayout() const
{
    return NoteDnaPanelLayout::forSize ((float) getWidth(), (float) getHeight());
}

// Tests the regions in turn and returns the first that holds the point. Anything outside them
// gives the default hit, with kind none and row -1.
NoteDnaPanelHit NoteDnaPanel::hitAt (juce::Point<float> position) const
{
    const auto layout = computeLayout();
    const auto hit = [] (int kind, int row = -1)
    { return NoteDnaPanelHit { kind, row }; };
    if (layout.noteMap.contains (position))
        return hit (NoteDnaPanelHit::noteMap);
    if (layout.previousArrow().contains (position))
        return hit (NoteDnaPanelHit::previousDnaNote);
    if (layout.nextArrow().contains (position))
        return hit (NoteDnaPanelHit::nextDnaNote);
    if (layout.writeCard.contains (position))
        return hit (NoteDnaPanelHit::writeCard);

    const auto count = (int) lockList.getLocks().size();
    const auto first = lockList.getFirstVisibleRow();
    // Positions without a lock are not tested, so a click in the empty part of the table hits
    // nothing. The row reported is the index in the full list: with the first visible row at 3,
    // the third position gives 5.
    for (int visible = 0; visible < NoteDnaPanelLayout::kVisibleRows && first + visible < count; ++visible)
        if (layout.lockRowBounds (visible).contains (position))
            return hit (NoteDnaPanelHit::lockRow, first + visible);

    const auto buttons = layout.tableButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].contains (position))
            return hit (NoteDnaPanelHit::addLock + (int) i);
    if (layout.modeHalf (0).contains (position))
        return hit (NoteDnaPanelHit::relativeMode);
    if (layout.modeHalf (1).contains (position))
        return hit (NoteDnaPanelHit::absoluteMode);
    if (layout.valueField.contains (position))
        return hit (NoteDnaPanelHit::valueField);
    // A jump that cannot be made is not a hit, so the button neither reacts to hovering here nor
    // to a click. The test runs before the geometry, which means onCanRevealParameter may be
    // called during plain mouse movement and should stay cheap.
    if (canJumpToSelectedTarget() && layout.jumpButton().contains (position))
        return hit (NoteDnaPanelHit::jumpToControl);
    if (layout.removeButton().contains (position))
        return hit (NoteDnaPanelHit::removeLock);
    return {};
}

bool NoteDnaPanel::canJumpToSelectedTarget() const
{
    const auto* row = lockList.selectedTarget();
    // An unset callback counts as no, as does a missing selection.
    return row != nullptr && onCanRevealParameter && onCanRevealParameter (row->parameterId);
}

void NoteDnaPanel::showTargetRegistry()
{
    const auto& controller = service.getContext().lockStore.getController();
    auto menu = buildNoteDnaTargetRegistryMenu (controller, currentNote(), lockList.getLocks());
    const auto area = localAreaToGlobal (computeLayout().tableActions.getSmallestIntegerContainer());
    // The menu returns at once and answers later, when the panel may already be gone; the safe
    // pointer is then null and the choice is dropped.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea (area),
                        [self = juce::Component::SafePointer<NoteDnaPanel> (this)] (int result)
                        {
                            // Menu ids start at 1 because 0 means the menu was dismissed, so id 1
                            // adds target 0. The upper limit keeps any other id from becoming a
                            // target index.
                            if (self != nullptr && result >= 1 && result <= NoteDnaTargetMask::kNumTargets)
                                self->lockActions.addLock (result - 1);
                        });
}

void NoteDnaPanel::jumpToSelectedControl()
{
    const auto* row = lockList.selectedTarget();
    // The reveal callback reports success. No selection, no callback and a refused reveal all end
    // in the same failure message below.
    if (row != nullptr && onRevealParameter && onRevealParameter (row->parameterId))
        return;
    lockActions.showFailure ("JUMP TO CONTROL", "No stable visible production control is available for this target.");
}

float NoteDnaPanel::pulsePhaseAt (double timeMs)
{
    // A time as large as the epoch in milliseconds (about 1.8e12) would keep no fraction of the
    // angle in float, so the phase is taken in double.
    return (float) (0.5 + 0.5 * std::sin (0.002 * timeMs));
}

float NoteDnaPanel::pulsePhase() const
{
    return pulsePhaseAt (activity.getAnimationMs());
}

//==============================================================================
void NoteDnaPanel::paint (juce::Graphics& g)
{
    // The timer asks for its small areas together, and the window paints them under one clip
    // of several rectangles, against which every fill of the page would be cut line by line.
    // Painted one area at a time, each fill is cut to one small rectangle instead.
    if (! g.getClipBounds().contains (getLocalBounds()))
    {
        // The areas are taken as a copy before painting, because paintPage writes new ones while
        // the loop runs.
        const auto areas = pulseRepaintAreas();
        bool paintedAny = false;
        for (const auto& area : areas)
        {
            if (! g.clipRegionIntersects (area))
                continue;
            // The saved state restores the full clip after each area; without it the next area
            // would be cut against the previous one and vanish.
            const juce::Graphics::ScopedSaveState state (g);
            if (g.reduceClipRegion (area))
                paintPage (g);
            paintedAny = true;
        }
        if (paintedAny)
        {
            // What has been painted is taken out of the clip, and whatever else was asked for is
            // painted below in a final pass. After a plain pulse frame nothing remains and paint
            // ends here.
            for (const auto& area : areas)
                g.excludeClipRegion (area);
            if (g.isClipEmpty())
                return;
        }
    }
    paintPage (g);
}

std::vector<juce::Rectangle<int>> NoteDnaPanel::pulseRepaintAreas() const
{
    std::vector<juce::Rectangle<int>> areas;
    // The areas come from the last paint. Those still empty, such as before the first paint, are
    // skipped, and the rest grow by 2 px so that soft edges are repainted too.
    for (const auto& area : { notePulseArea, statePulseArea, editorPulseArea })
        if (area.getWidth() > 0.0f && area.getHeight() > 0.0f)
            areas.push_back (area.expanded (2.0f).getSmallestIntegerContainer());
    return areas;
}

void NoteDnaPanel::paintPage (juce::Graphics& g)
{
    const auto layout = computeLayout();
    const NoteDnaPagePainter painter (colours, layout.scale, mousePosition);

    // What changes only with the theme and the size is kept as an image.
    CachedLayer::Key key;
    // The key must name each changing colour the cached drawing uses, or the image would stay
    // stale after a theme change. The gold, amber, blue, red and green roles are left out because
    // fromSkin does not alter them.
    for (const auto colour : { colours.surface1, colours.surface2, colours.surface3, colours.surface4, colours.sheen, colours.whiteText,
                               colours.softWhite, colours.line1, colours.line2, colours.line3, colours.overlay, colours.chromeFace,
                               colours.chromeAccent, colours.chromeShade, colours.chromeText, colours.chromeTextSoft, colours.chromeTextMuted,
                               colours.chromeHighlight, colours.raisedFace })
        key.add (colour);
    key.add (colours.light);
    // The callback may draw only what follows from the key and the bounds. The painter it uses
    // also knows the mouse position, so nothing with a hover look belongs in here; it would be
    // frozen into the image.
    stillLayer.paint (g, getLocalBounds(), key,
                      [&] (juce::Graphics& layer)
                      {
                          drawBackground (layer, layout);
                          drawNoteDnaHeader (layer, painter, layout);
                          drawNoteDnaNoteContextCard (layer, painter, layout);
                          drawNoteDnaLockTableCard (layer, painter, layout);
                          painter.drawCard (layer, layout.lockEditorCard, 7.0f, true, false);
                          painter.drawText (layer, "SELECTED LOCK", layout.designToScreen (835, 187, 150, 16), 9.0f,
                                            colours.chromeTextMuted.withAlpha ((juce::uint8) 194), juce::Justification::centredLeft);
                      });

    // The phase is read once and handed to the three regions, so they pulse in step even if the
    // clock moves on during the paint.
    const auto pulse = pulsePhase();
    NoteDnaNoteContext context;
    context.note = currentNote();
    context.noteName = currentNoteName();
    context.lockCount = (int) lockList.getLocks().size();
    // The context holds a pointer to the service's own set, good for this call and not to be kept.
    context.notesWithLocks = &service.getNotesWithLocks();
    context.writeState = (int) service.getState();
    context.pulse = pulse;
    // The returned areas are stored for the next pulse frame, so the drawing functions decide what
    // the animation repaints.
    notePulseArea = drawNoteDnaNoteContext (g, painter, layout, context);
    statePulseArea = drawNoteDnaLockTable (g, painter, layout, lockList, context.noteName, pulse);
    drawSelectedLockEditor (g, painter, layout, pulse);
    // The toast comes last, as it lies on top of the page, to the right of the table buttons.
    drawStatusToast (g, layout);
}

void NoteDnaPanel::drawBackground (juce::Graphics& g, const NoteDnaPanelLayout& layout) const
{
    const auto& c = colours;
    // The background uses the component's bounds rather than the canvas, so the margins left by
    // the fixed proportions are covered as well.
    const auto bounds = getLocalBounds().toFloat();
    // The page is opaque, but its gradient blends toward the translucent overlay: it lies on the
    // first surface, not on whatever the window held.
    g.setColour (c.surface1.withAlpha (1.0f));
    g.fillRect (bounds);
    g.setGradientFill (juce::ColourGradient (c.surface1.interpolatedWith (c.surface3, c.pick (0.1f, 0.18f)), 0.0f, 0.0f,
                                             c.surface1.interpolatedWith (c.overlay, c.pick (0.16f, 0.035f)), 0.0f, bounds.getBottom(), false));
    g.fillRect (bounds);

    const auto card = layout.designToScreen (6, 63, 1204, 665);
    fillVertical (g, card, 9.0f, scaledAlpha (c.surface2, c.pick (0.18f, 0.22f)), scaledAlpha (c.surface4, c.pick (0.2f, 0.12f)));
    outline (g, card, 0.5f, 9.0f, scaledAlpha (c.line3, c.pick (0.18f, 0.3f)), 0.65f);
}

// Gathers the selected lock's values as text and dial positions, then leaves the drawing to
// drawNoteDnaLockEditor. Three values are compared: the one stored in the lock, the effective one
// for this note, and the target's own value, read without a note.
void NoteDnaPanel::drawSelectedLockEditor (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout, float pulse)
{
    NoteDnaLockEditorView view;
    view.lock = lockList.selectedLock();
    view.row = lockList.selectedTarget();
    view.noteName = currentNoteName();
    view.pulse = pulse;
    // With no lock or no target selected, the view keeps its defaults apart from the note name and
    // the pulse, and the editor is still drawn.
    if (view.lock != nullptr && view.row != nullptr)
    {
        auto& controller = service.getContext().lockStore.getController();
        auto& parameters = service.getContext().parameters;
        const auto& row = *view.row;
        const auto note = currentNote();
        view.active = lockList.isLockActive (*view.lock);
        view.canJump = canJumpToSelectedTarget();
        // A discrete target is shown by the text of its choice index and gets no dial positions or
        // dial text. A continuous one is normalised for the dial and formatted from the same
        // native values.
        if (row.isDiscrete != 0)
        {
            view.storedText = noteDnaDiscreteText (row, lockList.storedDiscreteIndex (*view.lock, row), parameters);
            view.effectiveText = noteDnaDiscreteText (row, controller.getEffectiveDiscreteIndex (note, row.id), parameters);
            view.parentText = noteDnaDiscreteText (row, controller.getTargetDiscreteIndex (row.id), parameters);
        }
        else
        {
            const auto stored = lockList.storedNativeValue (*view.lock, row);
            const auto effective = controller.getEffectiveValue (note, row.id);
            const auto parent = controller.getTargetValue (row.id);
            view.storedPosition = normaliseNoteDnaValue (row, stored);
            view.effectivePosition = normaliseNoteDnaValue (row, effective);
            view.parentPosition = normaliseNoteDnaValue (row, parent);
            view.storedText = noteDnaNativeValueText (row, stored, parameters);
            view.effectiveText = noteDnaNativeValueText (row, effective, parameters);
            view.parentText = noteDnaNativeValueText (row, parent, parameters);
            // An absolute lock shows its value in the target's own terms, a relative one its
            // signed amount as a percentage.
            view.dialText = view.lock->absolute ? view.storedText : formatSignedPercent (view.lock->value, 1);
        }
    }
    // This runs for an empty view too, so an area left from an earlier selection does not go on
    // being repainted.
    editorPulseArea = drawNoteDnaLockEditor (g, painter, layout, view);
}

void NoteDnaPanel::drawStatusToast (juce::Graphics& g, const NoteDnaPanelLayout& layout) const
{
    const auto& text = lockActions.getStatusText();
    if (text.isEmpty())
        return;
    const auto& c = colours;
    const auto design = layout.designToScreen (672, 633, 135, 49);
    // The margins are fixed pixels, so on a small page they could exceed the area; the sizes stop
    // at 0. At scale 1 the toast is 127 x 33 px.
    const juce::Rectangle<float> toast { design.getX() + 4.0f, design.getY() + 8.0f, juce::jmax (0.0f, design.getWidth() - 8.0f),
                                         juce::jmax (0.0f, design.getHeight() - 16.0f) };
    const auto colour = lockActions.isStatusError() ? c.red : c.blue;
    g.setColour (scaledAlpha (c.overlay, c.pick (0.42f, 0.16f)));
    g.fillRoundedRectangle (toast.translated (0.0f, 1.5f), 4.5f);
    g.setColour (withAlphaOf (colour, c.pick (0.12f, 0.08f)));
    g.fillRoundedRectangle (toast, 4.0f);
    outline (g, toast, 0.5f, 4.0f, colour.withAlpha ((juce::uint8) 184), 0.8f);
    g.setColour (colour.withAlpha ((juce::uint8) 230));
    // The text follows the toast's height down to 9.5 px: at scale 1, 0.3 x 33 gives 9.9.
    g.setFont (ombrix::makeRajdhaniFont (juce::jmax (0.3f * toast.getHeight(), 9.5f), juce::Font::bold));
    g.drawFittedText (text, toast.toNearestInt(), juce::Justification::centred, 2, 1.0f);
}

void NoteDnaPanel::resized()
{
    // A hidden entry needs no placing, since it is handed the field's rectangle when it is shown.
    if (lockEditor.getValueEntry().isVisible())
        lockEditor.layoutValueEntry (computeLayout().valueField);
}

void NoteDnaPanel::visibilityChanged()
{
    // An entry left open would reappear with the page, holding text for a lock that may have
    // changed meanwhile.
    if (! isVisible())
        lockEditor.hideValueEntry();
    updatePulseFrames();
}

void NoteDnaPanel::pulseFrame()
{
    // The areas are invalidated one by one, and the rest of the page is not asked to repaint.
    for (const auto& area : pulseRepaintAreas())
        repaint (area);
}

//==============================================================================
void NoteDnaPanel::mouseMove (const juce::MouseEvent& event)
{
    // The position is stored on each move, but a repaint follows only when the hit changes in kind
    // or row. Moving about within one button therefore costs no painting.
    mousePosition = event.position;
    const auto hit = hitAt (event.position);
    if (hit != hover)
    {
        hover = hit;
        repaint();
    }
}

void NoteDnaPanel::mouseExit (const juce::MouseEvent&)
{
    mousePosition.reset();
    // This is read before the hover is cleared, so leaving from an empty part of the page causes
    // no repaint.
    const auto wasOver = hover.kind != NoteDnaPanelHit::none;
    hover = {};
    if (wasOver)
        repaint();
}

void NoteDnaPanel::mouseDown (const juce::MouseEvent& event)
{
    if (! pageActive)
        return;
    // The old message is cleared before the click is acted on, so that a message from the new
    // action stays visible.
    if (lockActions.getStatusText().isNotEmpty() || lockActions.isStatusError())
        lockActions.showStatus ({});

    const auto hit = hitAt (event.position);
    // The count is taken before any action and guards the cases below: adding stops at kMaxLocks,
    // and clearing an empty note does nothing.
    const auto count = (int) lockList.getLocks().size();
    switch (hit.kind)
    {
        case NoteDnaPanelHit::noteMap: selectNote (computeLayout().noteAtX (event.position.x)); break;
        case NoteDnaPanelHit::previousDnaNote: stepToNoteWithDna (-1); break;
        case NoteDnaPanelHit::nextDnaNote: stepToNoteWithDna (1); break;
        case NoteDnaPanelHit::writeCard:
            service.toggleWriteArm();
            repaint();
            break;
        case NoteDnaPanelHit::lockRow:
            if (hit.row >= 0 && hit.row < count)
                lockList.select (lockList.getLocks()[(size_t) hit.row].targetText);
            else
                lockList.clearSelection();
            lockList.scrollToSelectedLock();
            lockEditor.hideValueEntry();
            repaint();
            break;
        case NoteDnaPanelHit::addLock:
            if (count < NoteDnaLockList::kMaxLocks)
                showTargetRegistry();
            break;
        case NoteDnaPanelHit::copyNote: lockActions.copyNote(); break;
        case NoteDnaPanelHit::pasteNote: lockActions.pasteNote(); break;
        case NoteDnaPanelHit::clearNote:
            if (count > 0)
                lockActions.clearNote();
            break;
        case NoteDnaPanelHit::relativeMode: lockActions.setSelectedLockMode (false); break;
        case NoteDnaPanelHit::absoluteMode: lockActions.setSelectedLockMode (true); break;
        case NoteDnaPanelHit::valueField:
            // A discrete target has choices to pick from instead of a range to drag through, so
            // the click opens a menu. Anything else, including no selection, goes to
            // beginValueDrag with the pointer's height as the start.
            if (const auto* row = lockList.selectedTarget(); row != nullptr && row->isDiscrete != 0)
                lockEditor.showAbsChoiceMenu (*this, computeLayout().valueField);
            else
                lockEditor.beginValueDrag (event.position.y);
            break;
        case NoteDnaPanelHit::jumpToControl: jumpToSelectedControl(); break;
        case NoteDnaPanelHit::removeLock: lockActions.removeSelectedLock(); break;
        default: break;
    }
}

void NoteDnaPanel::mouseDrag (const juce::MouseEvent& event)
{
    // Drags that began elsewhere on the page also arrive here and are ignored unless a value edit
    // is under way.
    if (lockEditor.isValueEditActive())
        lockEditor.dragValue (event.position.y, event.mods.isShiftDown());
}

void NoteDnaPanel::mouseUp (const juce::MouseEvent&)
{
    if (lockEditor.isValueEditActive())
        lockEditor.endValueDrag();
}

void NoteDnaPanel::mouseDoubleClick (const juce::MouseEvent& event)
{
    // The missing target is ruled out here, so isDiscrete can be read below without another null
    // test.
    if (! pageActive || hitAt (event.position).kind != NoteDnaPanelHit::valueField || lockList.selectedTarget() == nullptr)
        return;
    const auto field = computeLayout().valueField;
    if (lockList.selectedTarget()->isDiscrete != 0)
        lockEditor.showAbsChoiceMenu (*this, field);
    else
        lockEditor.showValueEntry (*this, field);
}

void NoteDnaPanel::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The wheel works over the whole table card, its header and buttons included, and the page is
    // repainted only when scrollByWheel returns true.
    if (computeLayout().lockTableCard.contains (event.position) && lockList.scrollByWheel (wheel.deltaY))
        repaint();
}
} // namespace OMBRIX::UI
