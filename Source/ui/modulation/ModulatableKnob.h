/*
    ModulatableKnob: the editor's modulation-aware rotary knob. It is a
    rotary Slider bound to one parameter that also knows which modulation
    target it stands for (a Diver Uror control, a grain destination, an EQ
    band or a fixed destination in an FX lane, tried in that order), and
    shows every route that hits that target as a ring around its body: the
    outermost ring for the first route, the next one inwards for each
    further route (KnobRingGeometry). A ring's end is a handle that drags the
    route's depth. Sources dropped on the knob, or chosen in its right-click
    menu, make new routes; the menu and a double-click on a handle remove
    them. The knob drives the floating value readout, MIDI learn and Note
    DNA writes of its parameter.

    Routes come from the modulation manager of the nearest parent that is a
    KnobRouteSource (the editor); the knob copies the manager's list when it
    broadcasts, and builds its ring states afresh on every paint. Rings are
    only drawn under a CustomLookAndFeel; any other look shows a plain
    slider.

    The knob moves on the editor's activity clock (from its route source):
    its rings follow the live sources and its readout refreshes while
    something is active, and it repaints only when a ring would change; at
    rest it does nothing, unless it waits for a MIDI controller to learn. A
    knob with nothing to animate (no route, readout, pointer, drag or learn)
    takes no frames at all.

    Files: ModulatableKnob.cpp (addressing, routes, names, source values,
    mouse dispatch, frames), ...Rings.cpp (ring states, painting, handle
    hit test and depth drag), ...Menu.cpp (drops, the menu, publishing and
    removing routes), ...Readout.cpp (the readout payloads and their cache),
    ...Learn.cpp (MIDI learn and Note DNA). Message thread only.
*/
#pragma once

#include "engine/modulation/ModulationDestinationIds.h"
#include "ui/modulation/KnobRingGeometry.h"
#include "ui/modulation/KnobRingState.h"
#include "ui/modulation/KnobRouteSource.h"
#include "ui/modulation/ModulationManager.h"
#include "ui/modulation/NativeReadoutPayload.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::UI
{
class NoteDnaInteractionService;
class OmbrixNativeReadoutOverlay;
struct RouteDisplaySpec;

class ModulatableKnob : public juce::Slider,
                        public juce::DragAndDropTarget,
                        public juce::ChangeListener
{
public:
    /** What the knob hands the value readout. */
    using NativeReadoutPayload = OMBRIX::UI::NativeReadoutPayload;
    using RouteInfo = ModulationManager::RouteInfo;

    /** Why the knob shows its readout now. */
    enum class ReadoutKind
    {
        None = 0,
        Value = 1,         ///< the knob's own value is being changed
        RouteDrag = 2,     ///< a route handle is being dragged
        Drop = 3,          ///< a source is dragged over the knob
        RouteOverview = 4, ///< the mouse rests on a knob with routes
        MidiLearn = 5,
        NoteDna = 6
    };

    /** The value range of a modulation source; known is false where it is only a guess. */
    struct SourceRange
    {
        float minimum = 0.0f;
        float maximum = 1.0f;
        bool known = false;
    };

    /** A route of the menu as it was when the menu was built. */
    struct MenuRoute
    {
        int slot = -1;
        int source = 0;
    };

    /** The right-click menu and the routes its removal items stand for. */
    struct RouteMenu
    {
        juce::PopupMenu menu;
        std::vector<MenuRoute> routes;
    };

    /** The period of the knob's frames while the clock is awake, in ms. */
    static constexpr int kTimerIntervalMs = 33;
    static constexpr int kRemoveRouteItemBase = 2000;
    static constexpr int kNoRoutesItemId = -1;
    /** Pixels of vertical drag for the whole travel of a cutoff and of a route handle. */
    static constexpr float kCutoffDragPixels = 200.0f;
    static constexpr float kRouteDragPixels = 400.0f;

    /** A knob for a fixed destination in an FX lane (-1 for none), or for a grain destination
        1..18 (clamped; 0 for none); the parameter id and label may be empty. */
    ModulatableKnob (juce::AudioProcessorValueTreeState& parameterState, int destination, int lane,
                     const juce::String& parameterId, const juce::String& label, int grainDestination);
    ~ModulatableKnob() override;

    /** Binds the parameter (trimmed; kept only when the parameter state has it) and, when not
        empty, the label its titles show. */
    void setParameterId (const juce::String& parameterId, const juce::String& label);

    /** Addresses an EQ band destination 1..30 of the instance; anything else clears it. */
    void setOeqTarget (int oeqDestination, const juce::String& instanceId);

    /** A text for values that is tried before every other rule (empty: none). */
    void setTextFromValueFunction (std::function<juce::String (float)> function);

    /** Marks a modulation source as dragged over the knob (it then glows as a drop target)
        and repaints. */
    void setDragHover (bool hovering);

    /** Re-reads the routes from the manager; call after changing forgeLiveDestination. */
    void refreshRoutes();

    /** Diver Uror destination 1..48, 0 none; set by the Diver Uror panel. */
    int forgeLiveDestination = 0;
    /** False: sources are refused and "Add Modulation" is disabled. */
    bool acceptsModulation = true;

    const juce::String& getParameterId() const noexcept { return parameterId; }
    const juce::String& getLabel() const noexcept { return label; }
    int getDestination() const noexcept { return destination; }
    /** The EQ band destination 1..30 the knob is addressed to (0 none) and its instance. */
    int getOeqDestination() const noexcept { return oeqDestination; }
    const juce::String& getOeqInstanceId() const noexcept { return oeqInstanceId; }
    int getGrainDestination() const noexcept { return grainDestination; }
    const ModulationManager::RouteList& getRoutes() const noexcept { return routes; }
    int getActiveRoute() const noexcept { return activeRoute; }
    bool isDragHovering() const noexcept { return dragHover; }
    /** The manager the knob listens to, or null outside a KnobRouteSource. */
    ModulationManager* getModulationManager() const noexcept { return manager; }

    //==============================================================================
    // Targets, names and sources
    /** The parameter the knob edits; without an id, the filter cutoff that a cutoff destination moves. */
    juce::RangedAudioParameter* getKnobParameter() const;
    juce::String getKnobTitle() const;
    juce::String getRouteTargetName (const RouteInfo& route) const;
    juce::String getSourceName (int source) const;
    SourceRange getSourceRange (int source) const;
    /** The source's value as the audio thread last published it; 0 where nothing is published. */
    float getLiveSourceValue (int source) const;
    /** The EQ instance that sits in the knob's lane, stored and returned; empty when none. */
    juce::String resolveOeqInstanceId();
    bool canAcceptSource (int source) const;
    juce::String getTextFromValue (double value) override;

    //==============================================================================
    // Rings
    KnobRingGeometry computeRingGeometry() const;
    KnobRingState makeRingState (const RouteInfo& route, int index);
    /** Where the route ends at full source swing for the raw depth value. */
    float routeEndProportion (const RouteInfo& route, float rawDepth);
    /** The depth that makes the route end at the proportion. */
    float depthFromProportion (const RouteInfo& route, float proportion);
    /** The route whose handle lies within 10 px of the point (outer rings first), or -1. */
    int hitTestRouteHandle (juce::Point<float> point);
    void updateHoveredRoute();

    //==============================================================================
    // Drops and the menu
    /** Publishes a route from the source to the knob's target; the slot index or -1. */
    int publishRoute (int source);
    /** Removes route index i of the knob's list. */
    void removeRoute (int routeIndex);
    /** The right-click menu as it would open now. */
    RouteMenu makeRouteMenu();
    /** Acts on a result of a menu built with these routes; a removal only takes a route that still
        has the slot and source it had when the menu was built. */
    void handleRouteMenuResult (int result, const std::vector<MenuRoute>& menuRoutes);
    /** Opens the menu asynchronously at the knob. */
    void showRouteMenu();

    //==============================================================================
    // Readout
    void updateReadout (bool force);
    NativeReadoutPayload makeValuePayload();
    NativeReadoutPayload makeRoutePayload (const RouteInfo& route, float rawDepth);
    NativeReadoutPayload makeDropPayload (int source);
    NativeReadoutPayload makeOverviewPayload();
    NativeReadoutPayload makeMidiLearnPayload();
    ReadoutKind getReadoutKind() const noexcept { return readoutKind; }
    /** The knob's own readout, once made. */
    OmbrixNativeReadoutOverlay* getReadoutOverlay() const noexcept { return readoutOverlay.get(); }
    /** The knob that shows its readout now, or null. */
    static ModulatableKnob* getReadoutKnob() noexcept;

    //==============================================================================
    // MIDI learn (menu results 1..3 of handleMidiLearnMenuResult) and Note DNA
    void startMidiLearn();
    void resetMidiLearn();
    bool isMidiLearnWaiting() const noexcept { return midiLearnWaiting; }
    /** One frame, as the clock runs it every 33 ms while awake; for tests. */
    void tick() { frame(); }

    //==============================================================================
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    void frame();
    void attachToRouteSource();
    void detachFromManager();
    /** Keeps the knob on its route source's clock while it has something to animate, polling at rest
        too while MIDI learn waits. */
    void followClock();
    /** A route, a readout, the pointer, a drag or a learn: something a frame moves. */
    bool hasSomethingToAnimate() const;
    /** What the rings draw that moves without an event: each route's live source value and depth. */
    std::vector<float> ringMotion();
    void applyValuePopupMode();
    float currentValue() const;
    float baseProportion();
    float rawDepthOf (const RouteInfo& route) const;
    bool isFixedDestinationRoute (const RouteInfo& route) const;
    bool isCutoffKnob() const noexcept
    {
        return destination == ModulationDestinations::cutoff1 || destination == ModulationDestinations::cutoff2;
    }
    juce::NormalisableRange<float> valueRange() const;
    juce::Point<float> handlePoint (const KnobRingGeometry& geometry, int ring, float proportion) const;
    /** Where the amount takes the value of a grain, EQ or Diver Uror route's target, and as a proportion. */
    float routeTargetValue (const RouteInfo& route, float amount) const;
    float ringProportionAt (const RouteInfo& route, float amount);
    void showPublishFailure();
    void clearDragState();

    // Drags
    void beginRouteDrag (int routeIndex);
    void dragRoute (const juce::MouseEvent&);
    void endRouteDrag();
    void dragCutoff (const juce::MouseEvent&);

    // Readout
    void showReadout (ReadoutKind kind, const NativeReadoutPayload& payload, juce::Point<float> anchor, bool force);
    void hideReadoutNow();
    void releaseReadout();
    NativeReadoutPayload getCachedPayload (ReadoutKind kind, const std::function<NativeReadoutPayload()>& build, bool force);
    juce::Point<float> defaultAnchor() const;
    juce::String routeAmountText (const RouteInfo& route, float rawDepth);
    juce::String overviewValueText (const RouteInfo& route, const RouteDisplaySpec& spec, float value);

    // MIDI learn and Note DNA
    void pollMidiLearn();
    bool beginNoteDnaGesture();
    void dragNoteDnaGesture (const juce::MouseEvent&);
    void finishNoteDnaGesture();
    bool showNoteDnaHover();
    void paintNoteDnaStrip (juce::Graphics&);

    /** The Note DNA service of the editor the knob is in, or null. */
    NoteDnaInteractionService* getNoteDnaService() const;

    juce::AudioProcessorValueTreeState& parameterState;
    const int destination;
    const int lane;
    const int grainDestination;
    int oeqDestination = 0;
    juce::String oeqInstanceId;
    juce::String parameterId;
    juce::String label;
    std::function<juce::String (float)> textFromValue;

    KnobRouteSource* routeSource = nullptr;
    ModulationManager* manager = nullptr;
    ModulationManager::RouteList routes;
    int hoveredRoute = -1;
    int activeRoute = -1;
    float routeDragStart = 0.0f;
    bool dragHover = false;
    int hoveredSource = 0;
    juce::Point<float> dragPosition;
    bool cutoffDragActive = false;
    float cutoffDragStart = 0.0f;
    bool noteDnaGestureActive = false;
    float noteDnaStartProportion = 0.0f;
    float noteDnaStartCutoff = 0.0f;
    float noteDnaValue = 0.0f;

    std::unique_ptr<OmbrixNativeReadoutOverlay> readoutOverlay;
    ReadoutKind readoutKind = ReadoutKind::None;
    NativeReadoutPayload cachedPayload;
    ReadoutKind cachedKind = ReadoutKind::None;
    double cachedAtMs = -100000.0;
    bool cacheValid = false;

    bool midiLearnWaiting = false;
    bool midiLearnPendingSeen = false;
    int learnedChannel = 0;
    int learnedController = -1;
    std::uint32_t bindingRevision = 0;
    double assignedUntilMs = 0.0;

    std::vector<float> paintedMotion; ///< ringMotion() as the rings last repainted for it
    ActivityClock* clock = nullptr;   ///< the route source's clock the frames run on, or null
    bool pollingAtRest = false;       ///< the frames run at rest too (MIDI learn waits or shows)
    ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatableKnob)
};
} // namespace OMBRIX::UI
