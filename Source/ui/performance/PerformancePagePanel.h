/*
    PerformancePagePanel: the full-window performance page (the header's
    Genome view). The genome renderer draws the scene behind it; the page
    paints its chrome over that picture: the header, the preset strip with
    previous, next and BROWSE, GENESIS, SETTINGS and EXIT, the eight macro
    rings, the camera stage card, the settings overlay and the function
    inspector. It changes the sound only through parameters (the macro
    lanes' host gestures) and the preset manager.

    The editor shows it, activates and deactivates it, suspends it under an
    overlay and resumes it. While active its tick runs every 33 ms on the
    editor's activity clock and stops with the clock at rest, so a page
    nobody plays costs nothing. Every gesture it opens is closed by whatever
    ends the page: deactivation, suspension, a preset change or its
    destruction mid-drag. EXIT and Escape leave the page.

    The page reads the processor only through PerformancePageSources and
    asks the renderer through PerformanceRenderSeam, which does nothing
    until a renderer is plugged in. Message thread only.
*/
#pragma once

#include "ui/performance/GenomeMapOverlay.h"
#include "ui/performance/PerformanceCameraStages.h"
#include "ui/performance/PerformanceChromeSprites.h"
#include "ui/performance/PerformanceMacroLanes.h"
#include "ui/performance/PerformancePageSettings.h"
#include "ui/performance/PerformancePageSources.h"
#include "ui/performance/PerformanceRenderSeam.h"
#include "ui/performance/genome/GenomeEditGesture.h"
#include "ui/performance/genome/GenomeModel.h"
#include "ui/performance/genome/PerformanceTelemetry.h"
#include "ui/performance/genome/WavetablePreviewFeed.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace OMBRIX::UI
{
class OmbrixNativeReadoutOverlay;

class PerformancePagePanel : public juce::Component, public juce::TooltipClient
{
public:
    explicit PerformancePagePanel (const PerformancePageSources& sources);
    ~PerformancePagePanel() override;

    //==============================================================================
    /** Requests the page makes of the editor; empty ones do nothing. */
    std::function<void()> onOpenPresetBrowser;
    std::function<void()> onOpenGenesis;
    std::function<void()> onCloseRequested;
    /** Escape without Shift, Ctrl or Alt when the page has no overlay of its own to close. */
    std::function<void()> onEscape;

    //==============================================================================
    /** The startup camera: 1 free, 0 overview, from "genomeStartupCamera". */
    int getCameraMode() const noexcept { return settings.startupCameraMode; }

    /** Stores the startup camera ("free" for 1, else "overview"); the camera moves at the next opening. */
    void setStartupCameraMode (int mode);

    /** Starts the page: the tick, the renderer and keyboard focus. A second call only refreshes. */
    void activate();

    /** Stops the tick and the renderer, ends every gesture and resets the scene. */
    void deactivate();

    /** An overlay covers the page: gestures end, the tick stops and the backdrop stands in for the scene. */
    void suspendForOverlay();

    /** The overlay is gone: the page follows the sound and is live again. */
    void resumeFromOverlay();

    /** Pulls fresh telemetry and the preset strip and repaints. */
    void refreshNow();

    /** Follows a new sound: telemetry, preview, genome, macro rings; ends gestures first. */
    void refreshTelemetryAndPreview();

    /** Paints the software backdrop over the chrome while on. */
    void setSoftwareBackdrop (bool on);

    /** Hides the page's floating value readout. */
    void dismissReadout();

    /** Forgets the focus and what the renderer highlights. */
    void clearPickState();

    /** Plugs in the renderer; the page keeps asking the do-nothing seam until then. */
    void setRenderer (std::unique_ptr<Performance::PerformanceRenderSeam> renderer);

    /** Replaces the camera's clock (ms), for tests. */
    void setCameraClock (std::function<double()> clock);

    //==============================================================================
    /** One 33 ms tick of the page; the activity clock runs it while active and awake. */
    void tick();

    //==============================================================================
    bool isActive() const noexcept { return active; }
    bool isSuspended() const noexcept { return suspended; }
    bool isTicking() const noexcept { return tickSubscription.isSubscribed(); }
    bool isSoftwareBackdrop() const noexcept { return softwareBackdrop; }
    bool isSettingsOverlayVisible() const noexcept { return settingsOverlayVisible; }
    const juce::String& getPresetName() const noexcept { return presetName; }
    const Performance::PerformanceSettings& getSettings() const noexcept { return settings; }
    const Performance::PerformanceCameraStages& getCamera() const noexcept { return camera; }
    Genome::GenomeModel& getGenome() noexcept { return genome; }
    /** The focused strand index, -1 for none, and its region. */
    int getFocusIndex() const noexcept { return focus.index; }
    /** Whether the focused rung's midpoint in the scene is known (a pick frame or a double-click placed it). */
    bool isFocusPointValid() const noexcept { return focusPointValid; }
    const juce::String& getFocusRegion() const noexcept { return focus.region; }
    const Performance::GenomeMapOverlay& getMap() const noexcept { return map; }
    bool isMapCollapsed() const noexcept { return mapCollapsed; }
    bool isRegionListOpen() const noexcept { return regionListOpen; }

    /** Focuses a strand index from the map: clamped to the strand, the window centred on it. */
    bool focusIndexFromMap (int index);

    /** The rung under a point of the page in the renderer's latest pick frame of this genome: the nearest
        along the ray among those whose screen point is within max(1.45 pick radius, 10) px. */
    bool pickEntryAt (juce::Point<float> position, Genome::GenomePickEntry& hit) const;

    /** The readout of the rung under the pointer; false (and the readout hidden) for none. */
    bool updateHover (juce::Point<float> position);

    /** The best placed rung of the latest pick frame: near the middle of the view, on screen, neither too
        near nor behind the camera, and not tiny; false without a frame of this genome. */
    bool findBestVisibleEntry (juce::Identifier& id) const;

    /** The rung of an id in the latest pick frame of this genome. */
    bool findPickEntryForId (const juce::Identifier& id, Genome::GenomePickEntry& hit) const;

    /** The value text the readout shows for an id; empty without its entry or value sample. */
    juce::String entryValueText (const juce::Identifier& id) const;

    /** Whether a press on a rung waits for the drag to pass the dead zone, or the edit runs. */
    bool isEditPending() const noexcept { return editPending; }
    bool isEditDragging() const noexcept { return editDragging; }
    const Genome::GenomeEditGesture& getEditGesture() const noexcept { return editGesture; }
    /** The strand index marked by a double-click or an edit, -1 for none. */
    int getSelectionIndex() const noexcept { return selection.index; }

    /** The readout card, once the page has shown one; null before. */
    const OmbrixNativeReadoutOverlay* getReadout() const noexcept { return readoutOverlay.get(); }
    bool isReadoutShown() const noexcept { return readoutShown; }

    /** The page's control at a point: settings rows while the overlay shows, then the strip and the top
        buttons, then the camera stage card while the scene is on; 0 for none. */
    int hitTestControl (juce::Point<float> point) const;

    /** The tip of the drawn control under the pointer (controlTip); empty elsewhere. */
    juce::String getTooltip() override;

    /** Runs a control's action. */
    void performControlAction (int code);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;
    void focusLost (FocusChangeType) override;
    void visibilityChanged() override;

private:
    // Settings (each writes its key at once).
    void applySettingsToRenderer();
    void setQualityTier (int tier);
    void setBrightnessMode (int mode);
    void setBloomEnabled (bool on);
    void setBloomAmountMode (int mode);
    void toggleAutoOrbit();
    void toggleSemanticSurface();
    void performSettingsAction (int code);

    // Lifecycle.
    void captureTelemetry();
    void refreshPresetStrip();
    void syncGenomeState();
    void resetScene();
    void endAllGestures();
    void releaseReadoutHost();
    void stepPreset (bool forward);
    void updateOrbitBits();
    void endSnipe();
    void updateCamera();
    void setCameraStage (int stage, bool force = false);
    void beginSnipe();
    bool resolveHeldTarget();
    void refreshHeldTarget();
    void inspectFocus();
    Performance::StageFocus stageFocus (int stage);
    void pollPreview();

    // Picking and the readout.
    std::shared_ptr<const Genome::GenomePickFrame> currentPickFrame() const;
    void showEntryReadout (const Genome::GenomePickEntry& entry, juce::Point<float> anchor, int mode, bool force);

    // Editing a rung by dragging it.
    bool beginEditAt (const juce::MouseEvent&);
    void updateEditDrag (const juce::MouseEvent&);
    void endEditDrag();
    bool validateEditTarget();
    void clearEdit();
    void endEdit (bool commit);
    void markSelection (const juce::Identifier& id);
    juce::Point<float> editAnchor() const;

    // Focus and the genome map.
    struct RegionRow
    {
        juce::String label;
        juce::Colour colour;
        int first = 0, members = 0;
        bool variableMembership = false, slotted = false;
    };
    bool genomeShown() const;
    bool setFocusIndex (int index);
    bool setFocusId (const juce::Identifier& id);
    void ensureFocus (bool preferVisible);
    void moveFocusTo (int index);
    void pushFocusToRenderer();
    bool showFocusReadout();
    bool stepFocusByWheel (const juce::MouseEvent&, const juce::MouseWheelDetails&);
    bool handleGenomeMapWheel (const juce::MouseEvent&, const juce::MouseWheelDetails&);
    int wheelStepTarget (float delta) const;
    bool handleGenomeMapClick (const juce::MouseEvent&);
    void rebuildRegionRows();
    juce::Rectangle<float> regionListBounds() const;
    juce::Rectangle<float> regionRowBounds (int row) const;
    Performance::GenomeMapMarks mapMarks() const;
    void paintRegionChip (juce::Graphics&) const;
    void paintGenomeMap (juce::Graphics&);
    void paintRegionList (juce::Graphics&) const;
    bool sceneEnabled() const noexcept { return active && ! suspended; }

    // Painting.
    void paintSoftwareBackdrop (juce::Graphics&) const;
    void paintEdgeVignettes (juce::Graphics&) const;
    void paintHeaderCard (juce::Graphics&) const;
    void paintHeader (juce::Graphics&) const;
    void paintPresetStrip (juce::Graphics&) const;
    void paintTopButtons (juce::Graphics&) const;
    void paintMacroColumn (juce::Graphics&, bool left) const;
    void paintMacroColumnBackdrop (juce::Graphics&, bool left) const;
    juce::Rectangle<float> macroColumnBackdropArea (bool left) const;
    void paintPresetCard (juce::Graphics&) const;
    float ringEmphasis (int lane) const;
    juce::Rectangle<float> ringFaceArea (int lane) const;
    void paintRingFace (juce::Graphics&, int lane) const;
    juce::Rectangle<float> labelCardArea (int lane) const;
    void paintLabelCardBase (juce::Graphics&, int lane) const;
    bool mapCardShown() const;
    bool stageCardShown() const;
    void paintStageCardBase (juce::Graphics&) const;
    bool piecesJoinBackdrop() const;
    void paintMacroRing (juce::Graphics&, int lane, juce::Point<float> centre, float ringSize, float value, bool hovered, bool dragged) const;
    void paintMacroLabelCard (juce::Graphics&, int lane, juce::Point<float> centre, float ringSize, float value, juce::Colour accent) const;
    void paintCameraStageCard (juce::Graphics&) const;
    void paintSnipeOverlay (juce::Graphics&) const;
    juce::Point<float> snipeAnchor() const;
    void paintSnipeCard (juce::Graphics&, juce::Point<float> anchor) const;
    void paintFunctionInspector (juce::Graphics&) const;
    void paintSettingsOverlay (juce::Graphics&) const;
    void drawSettingsButton (juce::Graphics&, juce::Rectangle<float> area, const juce::String& text, bool isActive, int code) const;
    bool highlighted (int code) const noexcept { return code != 0 && (code == hoveredControl || code == pressedControl); }
    /** The chrome's unchanging pieces, kept between paints. */
    mutable Performance::ChromeSprites sprites;
    bool piecesJoined = false;

    PerformancePageSources sources;
    Performance::PerformanceSettings settings;
    Genome::PerformanceTelemetrySource telemetrySource;
    Genome::PerformanceVisualTelemetryFrame telemetry;
    Genome::GenomeModel genome;
    Performance::PerformanceMacroLanes macros;
    Performance::PerformanceCameraStages camera;
    std::unique_ptr<Performance::PerformanceRenderSeam> renderer;
    std::unique_ptr<OMBRIX::Processor::WavetableAtlasSource> atlasSource;
    std::unique_ptr<Genome::WavetablePreviewFeed> previewFeed;
    ActivityClock::Subscription tickSubscription;

    struct Focus
    {
        juce::int64 generation = 0, structureRevision = 0;
        int index = -1, windowIndex = -1;
        juce::Identifier id;
        juce::String paramId, display, region;
        juce::Colour accent = juce::Colour::fromFloatRGBA (0.08f, 0.78f, 0.9f, 1.0f);
    } focus;
    std::array<float, 3> focusPoint {};
    bool focusPointValid = false;
    std::array<float, 3> heldFocusPoint {};
    bool heldFocusPointValid = false;
    /** What the region runs last sent were made of, so they go again only when the window changed. */
    struct RunsKey
    {
        juce::int64 revision = -1;
        int strandSize = 0, start = -1, size = 0;
        bool sent = false;
    } runsKey;
    Performance::GenomeMapOverlay map;
    std::vector<RegionRow> regionRows;
    bool mapCollapsed = false, regionListOpen = false, mapScrubbing = false;

    Genome::GenomeEditGesture editGesture;
    bool editPending = false, editDragging = false;
    struct EditTarget
    {
        Genome::GenomePickEntry entry;
        juce::int64 token = 0;
        int viewportWidth = 1, viewportHeight = 1;
        juce::Point<float> press;
    } editTarget;
    struct Selection
    {
        juce::Identifier id;
        int index = -1, windowIndex = -1;
    } selection;

    std::unique_ptr<OmbrixNativeReadoutOverlay> readoutOverlay;
    bool readoutShown = false;
    juce::Identifier readoutEntryId;
    juce::Point<float> readoutAnchor;

    juce::String presetName;
    bool active = false, suspended = false, softwareBackdrop = false;
    bool functionInspectorVisible = false, settingsOverlayVisible = false, debugOverlayVisible = false;
    bool spaceHeld = false, orbitDragActive = false, freeDragActive = false;
    juce::Point<float> dragLast;
    int pressedControl = 0, hoveredControl = 0, hoveredMacro = -1;
    bool unboundedMovement = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerformancePagePanel)
};
} // namespace OMBRIX::UI
