/*
 * Turns mouse, keyboard and a 33 ms tick into focus moves, camera poses, macro changes and
 * parameter edits, and pushes the result to an exchangeable renderer. Each tick reads telemetry
 * and the wavetable preview, brings the genome snapshot up to date, settles a released snipe and
 * then moves the camera, so the camera works from the current genome. Edits, macro drags, camera
 * drags and the snipe share a handful of flags that decide which gesture owns the pointer, and
 * those gestures must be ended before the page is switched off. Activating, suspending and
 * resuming all hinge on one active flag, which keeps the renderer attachment and the tick
 * subscription from being doubled. User settings are written out and sent to the renderer at the
 * moment they change.
 */
#include "ui/performance/PerformancePagePanel.h"

#include "processor/StartupConstants.h"
#include "processor/state/PresetManager.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/performance/PerformanceControlTips.h"
#include "ui/performance/PerformancePageDrawing.h"
#include "ui/performance/PerformancePageLayout.h"
#include "processor/wavetables/WavetableAtlasSource.h"

namespace OMBRIX::UI
{
using namespace Performance;

namespace
{
// About 30 ticks a second; it is also the longest usual wait before a released space bar or a
// changed parameter is noticed.
constexpr int kTickMs = 33;
} // namespace

// Builds the page idle: no tick runs, and a plain PerformanceRenderSeam stands in as renderer so
// that the many unchecked renderer calls have an object to land on. The genome, the macros and the
// edit gesture all work on the same parameters object.
PerformancePagePanel::PerformancePagePanel (const PerformancePageSources& s)
    : sources (s),
      telemetrySource (s.telemetry),
      genome (s.parameters, s.readChain),
      macros (s.parameters),
      renderer (std::make_unique<PerformanceRenderSeam>()),
      editGesture (s.parameters, s.noteDna)
{
    captureTelemetry();
    // The audio thread publishes for the page only while it is live: an inactive page reads nothing.
    telemetrySource.setReading (false);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);
    setRepaintsOnMouseActivity (true);

    // The lambda keeps its own copy of the lookup function and does not capture the panel, so the
    // genome can ask for value texts without relying on the panel's state.
    genome.setValueTextProvider ([entryForSlot = sources.catalogueEntryForSlot] (const juce::String& id, float value)
                                 { return wavetableSlotValueText (entryForSlot, id, value); });
    // A macro that sets a value refreshes the page at once; otherwise the new value would wait for
    // the next tick.
    macros.onValueSet = [this]
    {
        captureTelemetry();
        repaint();
        renderer->triggerRepaint();
    };

    // The factory is optional and may return null. In either case previewFeed stays null and
    // pollPreview does nothing, so the page runs without a table preview.
    if (sources.makeAtlasSource != nullptr)
        atlasSource = sources.makeAtlasSource();
    if (atlasSource != nullptr)
        previewFeed = std::make_unique<Genome::WavetablePreviewFeed> (*atlasSource);

    // Settings are loaded before the next two steps because both read them. A startup mode of 1
    // begins in the free camera, and other values begin in the overview.
    settings = loadPerformanceSettings();
    applySettingsToRenderer();
    camera.startIn (settings.startupCameraMode == 1 ? freeStage : overviewStage);
    refreshNow();
}

// Goes through the whole shutdown even if the page was not activated, because the tick callback,
// the macro callback and the readout host all refer to this panel.
PerformancePagePanel::~PerformancePagePanel()
{
    deactivate();
}

// A null argument brings back the plain seam, so renderer is not left empty. The new renderer
// receives just the settings here; attaching and priming happen in activate(), which skips them on
// a page that is already active, so install the renderer before activating.
void PerformancePagePanel::setRenderer (std::unique_ptr<PerformanceRenderSeam> r)
{
    renderer = r != nullptr ? std::move (r) : std::make_unique<PerformanceRenderSeam>();
    applySettingsToRenderer();
}

void PerformancePagePanel::setCameraClock (std::function<double()> clock)
{
    // The clock is handed over at construction, so the camera object is replaced as a whole. The
    // stage is carried across by hand; a snipe or a move in progress is not.
    const auto stage = camera.getStage();
    camera = PerformanceCameraStages (std::move (clock));
    camera.startIn (stage);
}

//==============================================================================
void PerformancePagePanel::applySettingsToRenderer()
{
    // Clamped here as well, since this value can come straight from the loaded settings without
    // passing through setQualityTier.
    renderer->requestQualityTier (juce::jlimit (0, 3, settings.qualityTier));
    renderer->requestExposureOffset (exposureOffsetFor (settings.brightnessMode));
    renderer->requestBloomEnabled (settings.bloomEnabled);
    renderer->requestBloomOffset (bloomOffsetFor (settings.bloomAmountMode));
    renderer->setAutoOrbit (settings.autoOrbitEnabled);
    updateOrbitBits();
}

// The setters share one order: limit the value, keep it, write it out, then tell the renderer. A
// tier of 7 is therefore kept, saved and requested as 3.
void PerformancePagePanel::setQualityTier (int tier)
{
    settings.qualityTier = juce::jlimit (0, 3, tier);
    writePerformanceSetting (SettingsKeys::qualityTier, settings.qualityTier);
    renderer->requestQualityTier (settings.qualityTier);
}

// The mode runs from -1 to 1 with 0 in the middle; exposureOffsetFor turns it into the offset that
// the renderer gets.
void PerformancePagePanel::setBrightnessMode (int mode)
{
    settings.brightnessMode = juce::jlimit (-1, 1, mode);
    writePerformanceSetting (SettingsKeys::brightnessMode, settings.brightnessMode);
    renderer->requestExposureOffset (exposureOffsetFor (settings.brightnessMode));
}

void PerformancePagePanel::setBloomEnabled (bool on)
{
    settings.bloomEnabled = on;
    writePerformanceSetting (SettingsKeys::bloomEnabled, on);
    renderer->requestBloomEnabled (on);
}

void PerformancePagePanel::setBloomAmountMode (int mode)
{
    settings.bloomAmountMode = juce::jlimit (-1, 1, mode);
    writePerformanceSetting (SettingsKeys::bloomAmountMode, settings.bloomAmountMode);
    renderer->requestBloomOffset (bloomOffsetFor (settings.bloomAmountMode));
}

void PerformancePagePanel::toggleAutoOrbit()
{
    settings.autoOrbitEnabled = ! settings.autoOrbitEnabled;
    writePerformanceSetting (SettingsKeys::autoOrbit, settings.autoOrbitEnabled);
    renderer->setAutoOrbit (settings.autoOrbitEnabled);
    updateOrbitBits();
    repaint();
    renderer->triggerRepaint();
}

void PerformancePagePanel::toggleSemanticSurface()
{
    settings.semanticSurfaceVisible = ! settings.semanticSurfaceVisible;
    writePerformanceSetting (SettingsKeys::semanticSurface, settings.semanticSurfaceVisible);
    if (! settings.semanticSurfaceVisible)
    {
        // Without the surface there are no rungs to act on, so whatever refers to one (the open
        // list, an edit, the snipe, the readout) ends before the renderer is told to hide it.
        regionListOpen = false;
        endEdit (false);
        spaceHeld = false;
        endSnipe();
        dismissReadout();
    }
    // A genome that is not built yet has no list to send; syncGenomeState sends it with the
    // current visibility once it is ready.
    if (genome.isBuilt())
        renderer->setSemanticList (genome.getSnapshot(), settings.semanticSurfaceVisible);
    pushFocusToRenderer();
    repaint();
    renderer->triggerRepaint();
}

// Changes the saved choice and leaves the running camera alone, because the setting is read when a
// page is constructed. It is stored as a word although it is held in memory as 0 or 1.
void PerformancePagePanel::setStartupCameraMode (int mode)
{
    settings.startupCameraMode = mode == 1 ? 1 : 0;
    writePerformanceSetting (SettingsKeys::startupCamera, mode == 1 ? "free" : "overview");
    repaint();
}

// Maps a control code to a setting by its distance from the first code of its block: four codes
// from qualityLow give tiers 0 to 3, and three codes from brightnessDim or bloomLess give -1 to 1.
// For example, brightnessDim + 2 becomes 2 - 1 = 1. The codes within each block must stay
// consecutive. A code that matches nothing is ignored.
void PerformancePagePanel::performSettingsAction (int code)
{
    if (code >= qualityLow && code <= qualityLow + 3)
        setQualityTier (code - qualityLow);
    else if (code >= brightnessDim && code <= brightnessDim + 2)
        setBrightnessMode (code - brightnessDim - 1);
    else if (code == bloomSwitch)
        setBloomEnabled (! settings.bloomEnabled);
    else if (code >= bloomLess && code <= bloomLess + 2)
        setBloomAmountMode (code - bloomLess - 1);
    else if (code == startupOverview || code == startupFree)
        setStartupCameraMode (code == startupFree ? 1 : 0);
    else if (code == autoOrbitSwitch)
        toggleAutoOrbit();
    else if (code == inspectorSwitch)
        functionInspectorVisible = ! functionInspectorVisible;
    else if (code == debugSwitch)
    {
        // This flag mirrors the renderer's switch. The D key in keyPressed changes both as well,
        // so a new way to toggle the overlay has to keep the two in step.
        debugOverlayVisible = ! debugOverlayVisible;
        renderer->setSwitch (RendererSwitch::debugOverlay, debugOverlayVisible);
    }
    else if (code == regenerate)
        renderer->requestReseed();
}

//==============================================================================
void PerformancePagePanel::activate()
{
    // May be called on a page that is already active: the flags are reset and the display
    // refreshed, but the block below is skipped, so there is still one attachment and one tick
    // subscription.
    suspended = false;
    softwareBackdrop = false;
    macros.clearDragging();
    refreshNow();
    if (! active)
    {
        // Reading has to be on before the captures below, because the constructor, deactivate()
        // and suspendForOverlay() all leave it off.
        telemetrySource.setReading (true);
        // Two captures, so the first frame the renderer sees is a fresh one.
        captureTelemetry();
        captureTelemetry();
        pollPreview();
        renderer->attach (*this, sources.activity, telemetrySource);
        renderer->primeScene (telemetry);
        renderer->setActive (true);
        // Set before the subscription, since tick() returns at once while this flag is false.
        active = true;
        syncGenomeState();
        tickSubscription = sources.activity.subscribe (*this, kTickMs, [this]
                                                       { tick(); });
        // The scene's GL surface covers the editor: the Note DNA cards of a refused edit go on the page.
        if (sources.noteDna != nullptr)
            sources.noteDna->setReadoutHost (this);
    }
    if (isShowing())
        grabKeyboardFocus();
    repaint();
}

// Gives up the host role only if this page still holds it; if another component has taken it over
// in the meantime, that one stays in place.
void PerformancePagePanel::releaseReadoutHost()
{
    if (sources.noteDna != nullptr && sources.noteDna->getReadoutHost() == this)
        sources.noteDna->setReadoutHost (nullptr);
}

// Closes whatever gesture is open without waiting for a mouse-up or key-up, which may not arrive
// once the page is hidden or covered. Edits and macro drags are ended through their own calls, not
// just by clearing flags.
void PerformancePagePanel::endAllGestures()
{
    endEdit (true);
    macros.endOpenGesture();
    macros.clearDragging();
    if (unboundedMovement)
    {
        // There is no mouse event here to take the source from, as mouseUp does, so the main mouse
        // source is told to end the unbounded movement.
        juce::Desktop::getInstance().getMainMouseSource().enableUnboundedMouseMovement (false, true);
        unboundedMovement = false;
    }
    orbitDragActive = freeDragActive = false;
    // A lost space key-up must not keep the snipe.
    spaceHeld = false;
    endSnipe();
}

void PerformancePagePanel::deactivate()
{
    // Dropping the subscription ends the callback that captured this panel. The destructor relies
    // on it too.
    tickSubscription.reset();
    telemetrySource.setReading (false);
    releaseReadoutHost();
    renderer->setActive (false);
    active = false;
    suspended = false;
    softwareBackdrop = false;
    endAllGestures();
    genome.setEnabled (false);
    // The scene is reset while the renderer is still attached; detaching comes afterwards.
    resetScene();
    renderer->detach();
    dismissReadout();
    clearPickState();
    pressedControl = hoveredControl = 0;
    hoveredMacro = -1;
}

// A lighter stop than deactivate(): the renderer is suspended and not detached, and the genome
// stays enabled. Because active becomes false, the next activate() runs its full start-up again,
// and suspended records that the page was covered and not closed.
void PerformancePagePanel::suspendForOverlay()
{
    endAllGestures();
    softwareBackdrop = true;
    dismissReadout();
    clearPickState();
    resetScene();
    tickSubscription.reset();
    telemetrySource.setReading (false);
    releaseReadoutHost();
    renderer->setActive (false);
    renderer->suspend();
    active = false;
    suspended = true;
    repaint();
}

void PerformancePagePanel::resumeFromOverlay()
{
    setVisible (true);
    softwareBackdrop = false;
    repaint();
    renderer->triggerRepaint();
    refreshTelemetryAndPreview();
    // A page that kept running under the overlay needs no more than the refresh above. One that
    // was suspended or inactive has its renderer resumed first, so that activate() then attaches
    // and primes a running one.
    if (suspended || ! active)
    {
        suspended = false;
        macros.clearDragging();
        renderer->resume();
        activate();
    }
    toFront (false);
    if (isShowing())
        grabKeyboardFocus();
}

void PerformancePagePanel::refreshNow()
{
    captureTelemetry();
    refreshPresetStrip();
    repaint();
    renderer->triggerRepaint();
}

// For moments when the whole sound may have changed, such as a preset step or the return from an
// overlay. Open gestures end first so that an edit begun on the old sound does not carry on into
// the new one, and the genome is invalidated before syncGenomeState so that the sync does not
// settle for the old structure.
void PerformancePagePanel::refreshTelemetryAndPreview()
{
    endEdit (true);
    macros.endOpenGesture();
    macros.clearDragging();
    macros.snapNext();
    captureTelemetry();
    pollPreview();
    renderer->primeScene (telemetry);
    genome.invalidate();
    dismissReadout();
    syncGenomeState();
    refreshPresetStrip();
    repaint();
    renderer->triggerRepaint();
}

void PerformancePagePanel::setSoftwareBackdrop (bool on)
{
    softwareBackdrop = on;
    renderer->setSoftwareBackdrop (on);
    repaint();
    renderer->triggerRepaint();
}

// Hides the overlay just when this page has a readout up. The flag and the id are cleared in any
// case, because resolveHeldTarget uses them to choose the rung to hold.
void PerformancePagePanel::dismissReadout()
{
    if (readoutShown && readoutOverlay != nullptr)
        readoutOverlay->hideNow();
    readoutShown = false;
    readoutEntryId = {};
}

void PerformancePagePanel::resetScene()
{
    // The renderer forgets the runs it was sent, so they go again with the next genome.
    renderer->resetSceneState();
    runsKey = {};
}

// Forgets the focus together with its place in the scene; a point left marked valid would have the
// camera frame a spot from the previous scene. The -1 values tell the renderer that there is
// nothing to mark.
void PerformancePagePanel::clearPickState()
{
    focus = {};
    focusPointValid = false;
    renderer->setFocusMarks (-1.0f, -1.0f, -1, -1);
}

void PerformancePagePanel::captureTelemetry()
{
    telemetrySource.captureFrame (telemetry);
}

void PerformancePagePanel::pollPreview()
{
    // Only a new or changed table crosses to the renderer (or an empty frame when the preview went).
    Genome::WavetablePreviewFrame frame;
    if (previewFeed != nullptr && previewFeed->capture (frame) != Genome::WavetablePreviewFeed::nothingNew)
        renderer->setPreviewFrame (frame);
}

void PerformancePagePanel::refreshPresetStrip()
{
    presetName = sources.presets.getCurrentPresetName();
    // A name made of blanks counts as empty too, so the strip does not show a gap.
    if (presetName.trim().isEmpty())
        presetName = "INIT PERFORMANCE";
    telemetrySource.readLatest (telemetry);
    macros.updateDisplay();
}

// Brings the genome, focus, held rung and renderer into agreement; it runs on each active tick as
// well as after larger changes. With the scene off, everything that depends on it is cleared. With
// the genome not ready, scene, readout and focus are cleared but the map and region rows stay.
// Otherwise the stored targets are checked and the list goes to the renderer.
void PerformancePagePanel::syncGenomeState()
{
    genome.setEnabled (sceneEnabled());
    if (! sceneEnabled())
    {
        resetScene();
        camera.dropTransientState();
        clearPickState();
        regionListOpen = mapScrubbing = mapCollapsed = false;
        map.clear();
        regionRows.clear();
        heldFocusPointValid = false;
        return;
    }
    // Read before the next line, because prime() may change the answer. A built genome is
    // refreshed; an unbuilt one is primed unless it has already failed, which keeps a failing
    // build from being tried again on every tick.
    const bool wasBuilt = genome.isBuilt();
    const bool ready = wasBuilt ? genome.refreshStructure() : (! genome.hasFailed() && genome.prime());
    if (! ready)
    {
        resetScene();
        dismissReadout();
        clearPickState();
        return;
    }
    if (wasBuilt)
    {
        // The structure may have changed under an open edit or a held rung, so both are checked
        // against the new one before focus and list are settled.
        validateEditTarget();
        refreshHeldTarget();
    }
    // A camera that frames the focus keeps it; otherwise the focus goes to the rung best in view.
    ensureFocus (! wasBuilt || ! (focus.index >= 0 && camera.followsFocus()));
    renderer->setSemanticList (genome.getSnapshot(), settings.semanticSurfaceVisible);
}

//==============================================================================
bool PerformancePagePanel::genomeShown() const
{
    return sceneEnabled() && settings.semanticSurfaceVisible && genome.isBuilt() && ! genome.getSnapshot().strand.empty();
}

// Returns true when the click belongs to the map, even if it lands on an empty part of the card,
// so that mouseDown does not go on to start a camera drag beneath it. While the card is collapsed,
// a click anywhere on it opens it.
bool PerformancePagePanel::handleGenomeMapClick (const juce::MouseEvent& e)
{
    const auto card = genomeMapBounds ((float) getWidth(), (float) getHeight(), mapCollapsed);
    if (! genomeShown() || e.mods.isPopupMenu() || ! card.contains (e.position))
        return false;
    if (genomeMapToggle (card).contains (e.position) || mapCollapsed)
    {
        mapCollapsed = ! mapCollapsed;
        resized();
        return true;
    }
    // Rebuilt from the current snapshot and card size, so the segments tested below match what is
    // on the page now.
    map.rebuild (genome.getSnapshot(), card, mapCollapsed);
    // Each segment includes its left edge and excludes its right one, so a point on a shared
    // border picks one segment. The click goes to the first rung of the run; dragging on from
    // there picks single rungs through indexAt.
    for (const auto& segment : map.getSegments())
        if (e.position.x >= segment.bounds.getX() && e.position.x < segment.bounds.getRight())
        {
            mapScrubbing = true;
            focusIndexFromMap (segment.run.first);
            return true;
        }
    if (const auto index = map.indexAt (e.position.x); index >= 0)
    {
        mapScrubbing = true;
        focusIndexFromMap (index);
    }
    return true;
}

// Merges runs of the same family into one row, in order of first appearance. Two runs of one
// family with 3 and 5 members, starting at 4 and 20, give a single row with 8 members that leads
// to rung 4. A flag set on either run is set on the row.
void PerformancePagePanel::rebuildRegionRows()
{
    regionRows.clear();
    map.rebuild (genome.getSnapshot(), genomeMapBounds ((float) getWidth(), (float) getHeight(), mapCollapsed), mapCollapsed);
    for (const auto& run : genome.getSnapshot().segments)
    {
        const auto family = Genome::regionFamilyFor (run.region);
        auto row = std::find_if (regionRows.begin(), regionRows.end(), [&] (const RegionRow& r)
                                 { return r.label == family.label; });
        if (row == regionRows.end())
            regionRows.push_back ({ family.label, toColour (family.colour), run.first, run.memberCount, run.variableMembership, run.slotted });
        else
        {
            row->members += run.memberCount;
            row->first = std::min (row->first, run.first);
            row->variableMembership |= run.variableMembership;
            row->slotted |= run.slotted;
        }
    }
}

juce::Rectangle<float> PerformancePagePanel::regionListBounds() const
{
    const auto chip = regionChipBounds ((float) getWidth(), (float) getHeight());
    if (! regionListOpen || regionRows.empty() || chip.isEmpty())
        return {};
    // Each row is 26 high and 12 is added for padding, so 5 rows need 142. On a page 700 high with
    // the chip from 630 to 660, the list would run from 666 to 808, past the limit of 690, so it
    // moves above the chip to 630 - 6 - 142 = 482. It does not go higher than 10.
    const auto height = 26.0f * (float) regionRows.size() + 12.0f;
    auto y = chip.getBottom() + 6.0f;
    if (y + height > (float) getHeight() - 10.0f)
        y = std::max (chip.getY() - 6.0f - height, 10.0f);
    return { 44.0f, y, std::max (224.0f, chip.getWidth()), height };
}

juce::Rectangle<float> PerformancePagePanel::regionRowBounds (int row) const
{
    // The insets of 6 and the row height of 26 repeat the sums in regionListBounds, so both have
    // to change together. Row 2 starts 6 + 52 = 58 below the top of the list.
    const auto list = regionListBounds();
    return { list.getX() + 6, list.getY() + 6 + 26.0f * (float) row, list.getWidth() - 12, 26 };
}

GenomeMapMarks PerformancePagePanel::mapMarks() const
{
    return { focus.index, focus.region, focus.accent, selection.index };
}

void PerformancePagePanel::tick()
{
    if (! active)
        return;
    captureTelemetry();
    pollPreview();
    refreshPresetStrip();
    syncGenomeState();
    const bool editing = editPending || editDragging;
    // This poll is where a released space bar is noticed, since keyStateChanged does no more than
    // claim the key. The snipe therefore ends with a tick and not with the key-up itself.
    if (spaceHeld && ! juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::spaceKey))
    {
        spaceHeld = false;
        // Let go during an edit, the snipe holds the rung until the edit ends.
        if (camera.isSnipeActive() && editing)
            camera.deferRelease();
        else
            endSnipe();
    }
    // Finishes a release that was put off, once neither a pending nor a dragged edit is left.
    // Pressing space again before then sets spaceHeld and keeps the snipe.
    if (camera.isReleaseDeferred() && ! spaceHeld && ! editing)
        endSnipe();
    updateOrbitBits();
    updateCamera();
    // The scene can move under a pointer that stands still, so the readout is looked up again at
    // its anchor. During an edit it is left alone.
    if (readoutShown && ! editing)
        updateHover (readoutAnchor);
    repaint();
    renderer->triggerRepaint();
}

void PerformancePagePanel::stepPreset (bool forward)
{
    // A refused preset leaves the sound as it was; the manager keeps why.
    if (forward)
        sources.presets.loadNextPreset();
    else
        sources.presets.loadPreviousPreset();
    // Done after a refusal as well, so open gestures and the readout end whichever way the load
    // went. The message box below is asynchronous and does not hold up the page.
    refreshTelemetryAndPreview();
    if (const auto& notice = sources.presets.getLastLoadNotice(); notice.isNotEmpty())
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Load Preset", notice);
}

// Packs the reasons that affect orbiting into one number: 1 for auto orbit, 2 for a snipe, 4 for
// an edit drag and 8 for a camera drag. Auto orbit during an edit drag gives 1 + 4 = 5. Code that
// changes one of these flags either calls this or leaves it to the next tick.
void PerformancePagePanel::updateOrbitBits()
{
    renderer->setOrbitModeBits ((settings.autoOrbitEnabled ? 1 : 0) | (camera.isSnipeActive() ? 2 : 0) | (editDragging ? 4 : 0)
                                | (orbitDragActive || freeDragActive ? 8 : 0));
}

//==============================================================================
StageFocus PerformancePagePanel::stageFocus (int stage)
{
    // Where the focused rung lies in the scene comes with the renderer's pick frame; a rung the frame does
    // not show yet is brought into the window first, so the next frame places it.
    if (Genome::GenomePickEntry hit; focus.index >= 0 && findPickEntryForId (focus.id, hit))
    {
        focusPoint = { hit.midpoint.x, hit.midpoint.y, hit.midpoint.z };
        focusPointValid = true;
    }
    else if (stage != overviewStage && focus.index >= 0 && genome.centreWindowOn (focus.index))
    {
        // The window has moved, so the renderer needs the new list, and the focus is set again
        // from its index against the changed snapshot. Until a pick frame shows the rung,
        // focusPoint keeps its earlier value.
        renderer->setSemanticList (genome.getSnapshot(), settings.semanticSurfaceVisible);
        setFocusIndex (focus.index);
    }
    StageFocus f;
    f.index = focus.index;
    f.id = focus.id.isValid() ? focus.id.toString() : juce::String();
    f.point = focusPoint;
    f.pointValid = focusPointValid;
    if (camera.isSnipeActive())
    {
        Genome::GenomePickEntry held;
        // Uses the focus id when the camera holds none. If the pick frame lacks the held rung, the
        // last point still goes out but is marked invalid, whereas the ordinary focus point above
        // keeps its valid mark.
        heldFocusPointValid = findPickEntryForId (juce::Identifier (camera.getHeldId().isNotEmpty() ? camera.getHeldId() : f.id), held);
        if (heldFocusPointValid)
            heldFocusPoint = { held.midpoint.x, held.midpoint.y, held.midpoint.z };
        f.heldPoint = heldFocusPoint;
        f.heldPointValid = heldFocusPointValid;
    }
    return f;
}

void PerformancePagePanel::updateCamera()
{
    if (! sceneEnabled() || ! genome.isBuilt())
        return;
    // Asks for the stage being shown, and hands over the renderer's live pose so that the camera
    // can continue from what is on screen.
    const auto focusNow = stageFocus (camera.getShownStage());
    renderer->applyCameraPose (camera.update (focusNow, renderer->liveCameraPose()));
}

// Switches the camera stage, with a snipe as the special case. Choosing the snipe stage starts
// one. While one runs, the choice may merely set where the camera returns to, or may wait for an
// edit to end; otherwise the snipe is dropped and the new stage set at once.
void PerformancePagePanel::setCameraStage (int stage, bool force)
{
    if (! sceneEnabled())
        return;
    if (stage == snipeStage)
    {
        beginSnipe();
        return;
    }
    if (camera.isSnipeActive() || camera.isReleaseDeferred())
    {
        // During a snipe a stage chosen again, or any stage chosen while an edit runs, is where the snipe
        // returns to; the framing of the held rung stays.
        if (stage == camera.getStage() && ! force)
        {
            if (stage != freeStage)
                camera.returnTo (stage, stageFocus (stage), renderer->liveCameraPose());
            resized();
            return;
        }
        if (editPending || editDragging)
        {
            // The edit still needs its rung to stay in place, so the new stage is kept as the
            // return target and tick() lets go when the edit is over.
            camera.returnTo (stage, stageFocus (stage), renderer->liveCameraPose());
            camera.deferRelease();
            resized();
            return;
        }
        spaceHeld = false;
        heldFocusPointValid = false;
        camera.dropSnipe();
    }
    camera.setStage (stage, force);
    updateCamera();
    if (stage == detailStage || stage == inspectionStage)
        showFocusReadout();
    resized();
}

bool PerformancePagePanel::resolveHeldTarget()
{
    // The rung whose readout shows, else the focus.
    juce::Identifier candidate;
    if (readoutShown && genome.indexOfStrandId (readoutEntryId) >= 0)
        candidate = readoutEntryId;
    else
    {
        if (focus.index < 0)
            ensureFocus (false);
        candidate = focus.id;
    }
    const auto index = candidate.isValid() ? genome.indexOfStrandId (candidate) : -1;
    if (index < 0)
    {
        heldFocusPointValid = false;
        return false;
    }
    Genome::GenomePickEntry hit;
    // A rung outside the pick frame can still be held: the snipe starts with its point marked
    // invalid, and stageFocus fills it in when a later frame contains the rung.
    heldFocusPointValid = findPickEntryForId (candidate, hit);
    if (heldFocusPointValid)
        heldFocusPoint = { hit.midpoint.x, hit.midpoint.y, hit.midpoint.z };
    if (readoutOverlay != nullptr)
        readoutOverlay->hideNow();
    // Clears the flag by hand and not through dismissReadout, so readoutEntryId keeps the id of
    // the rung.
    readoutShown = false;
    camera.beginSnipe (renderer->liveCameraPose(), index, candidate.toString());
    return true;
}

void PerformancePagePanel::beginSnipe()
{
    if (! sceneEnabled() || ! settings.semanticSurfaceVisible)
        return;
    // A held key repeats, so this is reached again and again during one snipe. It just renews
    // spaceHeld, which also cancels the effect of a release that is waiting for an edit.
    if (camera.isSnipeActive())
    {
        spaceHeld = true;
        return;
    }
    if (editPending || editDragging || ! genome.isBuilt())
        return;
    // The camera is updated before the target is resolved, so the snipe starts from a current pose
    // and focus; the second update below then applies the hold.
    updateCamera();
    if (! resolveHeldTarget())
        return;
    spaceHeld = true;
    updateCamera();
    resized();
}

// The hold is kept by id, since a structural change can shift positions: if the held rung moves
// from index 12 to 9, the camera is given 9. If the id has gone, a running drag postpones the
// decision to a later sync.
void PerformancePagePanel::refreshHeldTarget()
{
    if (! camera.isSnipeActive())
        return;
    if (const auto index = genome.indexOfStrandId (juce::Identifier (camera.getHeldId())); index >= 0)
    {
        camera.setHeldIndex (index);
        return;
    }
    if (editDragging)
        return;
    // The held rung went with the sound: nothing is left to hold.
    if (editPending)
        clearEdit();
    heldFocusPointValid = false;
    endSnipe();
}

// May be called with no snipe running, as losing the focus or hiding the page does. The camera is
// told in either case, but a repaint is asked for only if a snipe was active.
void PerformancePagePanel::endSnipe()
{
    heldFocusPointValid = false;
    if (! camera.isSnipeActive())
    {
        camera.endSnipe (renderer->liveCameraPose());
        return;
    }
    camera.endSnipe (renderer->liveCameraPose());
    repaint();
    renderer->triggerRepaint();
}

//==============================================================================
int PerformancePagePanel::hitTestControl (juce::Point<float> point) const
{
    const auto w = (float) getWidth();
    // The order of the tests settles overlaps: the open settings panel wins, then the top bar, the
    // region chip and the stage controls.
    if (settingsOverlayVisible)
        if (const auto code = settingsCodeAt (point, w, OMBRIX::Build::developerShortcuts); code != noControl)
            return code;
    for (const int code : { previousPreset, nextPreset, starBadge, browse, genesis, openSettings, exitPage })
        if (topControlBounds (code, w).contains (point))
            return code;
    if (genomeShown() && focus.index >= 0 && regionChipBounds (w, (float) getHeight()).contains (point))
        return regionChip;
    if (sceneEnabled())
        for (const int code : { (int) surfaceSwitch, (int) orbitSwitch, 28, 29, 30, 31, 32 })
            if (stageControlBounds (code, w).contains (point))
                return code;
    return noControl;
}

juce::String PerformancePagePanel::getTooltip()
{
    return controlTip (hitTestControl (getMouseXYRelative().toFloat()));
}

void PerformancePagePanel::performControlAction (int code)
{
    switch (code)
    {
        case previousPreset: stepPreset (false); break;
        case nextPreset: stepPreset (true); break;
        case browse:
            if (onOpenPresetBrowser)
                onOpenPresetBrowser();
            break;
        case genesis:
            if (onOpenGenesis)
                onOpenGenesis();
            break;
        case openSettings:
            settingsOverlayVisible = ! settingsOverlayVisible;
            resized();
            break;
        case exitPage:
            if (onCloseRequested)
                onCloseRequested();
            return;
        case surfaceSwitch: toggleSemanticSurface(); break;
        case orbitSwitch: toggleAutoOrbit(); break;
        case 28:
        case 29:
        case 30:
        // Codes 28 to 31 stand for stages 0 to 3, so 30 selects stage 2; the keys 1 to 4 reach the
        // same stages.
        case 31: setCameraStage (code - 28); break;
        case 32: setCameraStage (freeStage); break;
        case regionChip:
            if (genomeShown())
            {
                // The rows are rebuilt at each press, so the list reflects the current genome, and
                // a list without rows stays closed.
                rebuildRegionRows();
                regionListOpen = ! regionListOpen && ! regionRows.empty();
            }
            else
                regionListOpen = false;
            break;
        default: performSettingsAction (code); break;
    }
    repaint();
}

// Holds no layout, because the bounds are worked out from the current size whenever they are
// needed. Other methods call it simply to redraw both the page and the scene.
void PerformancePagePanel::resized()
{
    repaint();
    renderer->triggerRepaint();
}

void PerformancePagePanel::focusLost (FocusChangeType)
{
    // The space key-up may go to another window; the snipe ends with the focus.
    spaceHeld = false;
    endSnipe();
}

void PerformancePagePanel::visibilityChanged()
{
    if (! isVisible())
    {
        spaceHeld = false;
        endSnipe();
    }
}

//==============================================================================
void PerformancePagePanel::mouseDown (const juce::MouseEvent& e)
{
    if (isShowing())
        grabKeyboardFocus();
    if (regionListOpen)
    {
        // List rows take the press before any control, as the open list can lie over them.
        for (int row = 0; row < (int) regionRows.size(); ++row)
            if (regionRowBounds (row).contains (e.position))
            {
                regionListOpen = false;
                focusIndexFromMap (regionRows[(size_t) row].first);
                return;
            }
        // A press on the chip leaves the list open, because the release toggles it. Closing it
        // here would make that release open it again.
        if (! regionChipBounds ((float) getWidth(), (float) getHeight()).contains (e.position))
            regionListOpen = false;
    }
    pressedControl = hitTestControl (e.position);
    // Presses outside the panel close it. The settings button is exempt for the same reason as the
    // chip: its release does the toggling.
    if (settingsOverlayVisible && pressedControl != openSettings && ! (pressedControl >= qualityLow && pressedControl <= autoOrbitSwitch)
        && pressedControl != settingsPanelBody)
        settingsOverlayVisible = false;
    // Controls act on release in mouseUp; the press is just remembered, and nothing below can
    // start a gesture with it.
    if (pressedControl != noControl)
    {
        dismissReadout();
        repaint();
        return;
    }
    if (e.mods.isPopupMenu())
    {
        pressedControl = noControl;
        dismissReadout();
        return;
    }
    if (camera.isSnipeActive())
    {
        // While a rung is held, an edit is the one gesture that may begin; map, macros and camera
        // drags are shut out so the framing stays.
        if (macroLaneAt (e.position, (float) getWidth(), (float) getHeight()) < 0 && beginEditAt (e))
            repaint();
        return;
    }
    if (handleGenomeMapClick (e))
    {
        repaint();
        return;
    }
    if (const auto lane = macroLaneAt (e.position, (float) getWidth(), (float) getHeight()); lane >= 0)
    {
        dismissReadout();
        macros.press (lane, e.position.y);
        // Lets a macro drag continue past the edge of the screen. The flag records that this is
        // on, so that mouseUp or endAllGestures can switch it off.
        e.source.enableUnboundedMouseMovement (true, false);
        unboundedMovement = true;
        repaint();
        return;
    }
    if (beginEditAt (e))
    {
        repaint();
        return;
    }
    dismissReadout();
    if (camera.getStage() == freeStage)
        freeDragActive = true;
    else
    {
        orbitDragActive = true;
        updateOrbitBits();
    }
    dragLast = e.position;
}

void PerformancePagePanel::mouseDrag (const juce::MouseEvent& e)
{
    if (camera.isSnipeActive())
    {
        if (editPending || editDragging)
            updateEditDrag (e);
        return;
    }
    if (macros.getDraggedLane() >= 0)
    {
        macros.drag (e.position.y, e.mods.isShiftDown() || e.mods.isAltDown());
        return;
    }
    if (editPending || editDragging)
    {
        updateEditDrag (e);
        return;
    }
    if (mapScrubbing)
    {
        if (const auto index = map.indexAt (e.position.x); index >= 0)
            focusIndexFromMap (index);
        return;
    }
    const auto delta = e.position - dragLast;
    dragLast = e.position;
    if (freeDragActive)
    {
        // Starts from the live pose, so the drag continues from what is visible. Without shift,
        // 100 pixels to the right lower yaw by 30, and pitch stops at 80 either way. With shift,
        // the same distance shifts panX by -0.16 within limits of 1.5.
        auto pose = renderer->liveCameraPose();
        if (e.mods.isShiftDown())
        {
            pose.panX = juce::jlimit (-1.5f, 1.5f, pose.panX - 0.0016f * delta.x);
            pose.panY = juce::jlimit (-1.5f, 1.5f, pose.panY + 0.0016f * delta.y);
        }
        else
        {
            pose.yaw -= 0.3f * delta.x;
            pose.pitch = juce::jlimit (-80.0f, 80.0f, pose.pitch - 0.3f * delta.y);
        }
        pose.free = true;
        pose.staged = false;
        renderer->applyCameraPose (pose);
        resized();
        return;
    }
    if (orbitDragActive)
    {
        // The nudged pose is applied directly, so the orbit follows the pointer without waiting
        // for a tick.
        camera.nudge (delta.x, delta.y, e.mods.isShiftDown(), stageFocus (camera.getStage()));
        renderer->applyCameraPose (camera.getCurrentPose());
        repaint();
        renderer->triggerRepaint();
        return;
    }
    if (const auto code = hitTestControl (e.position); code != hoveredControl)
    {
        hoveredControl = code;
        repaint();
    }
}

void PerformancePagePanel::mouseUp (const juce::MouseEvent& e)
{
    if (editDragging)
    {
        endEditDrag();
        repaint();
        return;
    }
    // The press found something to edit but did not become a drag, so the edit is cleared.
    if (editPending)
    {
        clearEdit();
        repaint();
        return;
    }
    if (mapScrubbing)
    {
        mapScrubbing = false;
        repaint();
        return;
    }
    if (freeDragActive)
    {
        freeDragActive = false;
        return;
    }
    if (orbitDragActive)
    {
        orbitDragActive = false;
        updateOrbitBits();
        repaint();
        return;
    }
    if (macros.getDraggedLane() >= 0)
    {
        macros.release();
        if (unboundedMovement)
            e.source.enableUnboundedMouseMovement (false, true);
        unboundedMovement = false;
        repaint();
        return;
    }
    const auto pressed = pressedControl;
    pressedControl = noControl;
    // Sliding off a control before letting go cancels the action.
    if (pressed != noControl && hitTestControl (e.position) == pressed)
        performControlAction (pressed);
    repaint();
}

void PerformancePagePanel::mouseMove (const juce::MouseEvent& e)
{
    const auto code = hitTestControl (e.position);
    const auto lane = code != noControl ? -1 : macroLaneAt (e.position, (float) getWidth(), (float) getHeight());
    if (code != hoveredControl || lane != hoveredMacro)
    {
        hoveredControl = code;
        hoveredMacro = lane;
        repaint();
    }
    // The readout stays up only over a rung for which updateHover returns true, and not while a
    // control or macro lane is under the pointer.
    if (code != noControl || lane >= 0 || ! updateHover (e.position))
        dismissReadout();
}

void PerformancePagePanel::mouseExit (const juce::MouseEvent&)
{
    // An edit drag may leave the page, so its readout stays until the edit ends.
    if (! editPending && ! editDragging)
        dismissReadout();
    if (hoveredControl != noControl || hoveredMacro >= 0)
    {
        hoveredControl = noControl;
        hoveredMacro = -1;
        repaint();
    }
}

void PerformancePagePanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (const auto lane = macroLaneAt (e.position, (float) getWidth(), (float) getHeight()); lane >= 0)
    {
        macros.reset (lane);
        repaint();
        return;
    }
    // Quick clicks on the map are swallowed here, or the second one would reset the camera as a
    // double click on empty space does.
    if (genomeShown() && genomeMapBounds ((float) getWidth(), (float) getHeight(), mapCollapsed).contains (e.position))
        return;
    Genome::GenomePickEntry hit;
    if (! editDragging && pickEntryAt (e.position, hit))
    {
        setFocusId (hit.label);
        markSelection (hit.label);
        focusPoint = { hit.midpoint.x, hit.midpoint.y, hit.midpoint.z };
        focusPointValid = true;
        if (camera.getStage() == freeStage)
        {
            // The free camera turns to the rung and comes at least as close as 2.
            auto pose = renderer->liveCameraPose();
            pose.target = focusPoint;
            pose.targetAmount = 1.0f;
            // A distance of 5 comes in to 2, one of 1.5 stays as it is, and one below 1.25 is
            // raised to 1.25.
            pose.distance = juce::jlimit (1.25f, 8.0f, std::min (pose.distance, 2.0f));
            renderer->applyCameraPose (pose);
            updateCamera();
            resized();
        }
        else
            inspectFocus();
        return;
    }
    if (camera.getStage() == freeStage)
    {
        auto pose = renderer->liveCameraPose();
        pose.target = {};
        pose.targetAmount = 0.0f;
        renderer->applyCameraPose (pose);
        updateCamera();
    }
    else
        setCameraStage (camera.getStage(), true);
    resized();
}

void PerformancePagePanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Some systems report a wheel turned with shift as horizontal movement, so deltaX is used when
    // deltaY is practically zero.
    const auto delta = std::abs (wheel.deltaY) > 0.0001f ? wheel.deltaY : wheel.deltaX;
    const bool modifier = e.mods.isShiftDown() || e.mods.isCtrlDown() || e.mods.isAltDown();
    if (! modifier && camera.getStage() != freeStage && handleGenomeMapWheel (e, wheel))
        return;
    if (const auto lane = macroLaneAt (e.position, (float) getWidth(), (float) getHeight()); lane >= 0)
    {
        dismissReadout();
        macros.wheel (lane, wheel.deltaY, e.mods.isShiftDown() || e.mods.isAltDown(), e.mods.isCtrlDown());
        repaint();
        return;
    }
    if (camera.isSnipeActive())
        return;
    if (modifier && std::abs (delta) > 0.0001f)
    {
        // The free camera has no place in the row of fixed stages, so stepping starts from the
        // last fixed one. Each event moves a single stage, whatever its size, and stops at the
        // overview and inspection ends.
        const auto from = camera.getStage() == freeStage ? camera.getLastFixedStage() : camera.getStage();
        setCameraStage (juce::jlimit ((int) overviewStage, (int) inspectionStage, from + (delta > 0 ? 1 : -1)));
        return;
    }
    if (modifier)
        return;
    if (camera.getStage() == freeStage)
    {
        dismissReadout();
        auto pose = renderer->liveCameraPose();
        // Scrolling up brings the camera nearer: a delta of 0.5 at distance 4 gives 4 - 0.45 =
        // 3.55.
        pose.distance = juce::jlimit (1.25f, 8.0f, pose.distance - 0.9f * delta);
        renderer->applyCameraPose (pose);
        resized();
    }
    else if (! stepFocusByWheel (e, wheel))
        dismissReadout();
}

bool PerformancePagePanel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool plain = ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown();
    if (key.isKeyCode (juce::KeyPress::escapeKey) && plain)
    {
        // Each press closes one layer: the settings, then the region list, and then the key passes
        // to the onEscape callback. The key counts as used even if no callback is set.
        if (settingsOverlayVisible)
        {
            settingsOverlayVisible = false;
            repaint();
            renderer->triggerRepaint();
        }
        else if (regionListOpen)
        {
            regionListOpen = false;
            resized();
        }
        else if (onEscape)
            onEscape();
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::leftKey) && plain)
    {
        stepPreset (false);
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::rightKey) && plain)
    {
        stepPreset (true);
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::returnKey) && plain)
    {
        // Returning false leaves the key to other components while there is no scene to inspect.
        if (! sceneEnabled())
            return false;
        inspectFocus();
        return true;
    }
    // From here on the typed character counts and modifiers are not checked, so upper and lower
    // case letters do the same.
    const auto c = juce::CharacterFunctions::toUpperCase (key.getTextCharacter());
    if (c == ' ' && sceneEnabled())
    {
        beginSnipe();
        return true;
    }
    if (c >= '1' && c <= '4' && sceneEnabled())
    {
        setCameraStage ((int) (c - '1'));
        return true;
    }
    switch (c)
    {
        case 'I':
            functionInspectorVisible = ! functionInspectorVisible;
            resized();
            return true;
        case 'O': toggleAutoOrbit(); return true;
        case 'L': toggleSemanticSurface(); return true;
        case 'B':
            setBloomEnabled (! settings.bloomEnabled);
            resized();
            return true;
        case 'R':
            renderer->requestReseed();
            resized();
            return true;
        default: break;
    }
    const std::pair<juce::juce_wchar, RendererSwitch> switchKeys[] = { { 'D', RendererSwitch::debugOverlay }, { 'A', RendererSwitch::atlasPreview }, { 'N', RendererSwitch::noteRungs }, { 'F', RendererSwitch::depthOfField }, { 'P', RendererSwitch::sharpSpecular }, { 'S', RendererSwitch::groundStage }, { 'G', RendererSwitch::classicScene } };
    for (const auto& [letter, which] : switchKeys)
        if (c == letter)
        {
            // The new state is taken from the renderer and not from a copy kept here, so a toggle
            // is right even if the switch was changed elsewhere.
            const auto on = ! renderer->getSwitch (which);
            renderer->setSwitch (which, on);
            if (which == RendererSwitch::debugOverlay)
                debugOverlayVisible = on;
            syncGenomeState();
            resized();
            return true;
        }
    return false;
}

bool PerformancePagePanel::keyStateChanged (bool)
{
    // Claims key changes while space is held for a snipe; the release itself is handled in tick().
    return spaceHeld;
}
} // namespace OMBRIX::UI
