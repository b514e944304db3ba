/*
    SynapseComponent: the Reredo Rivoze page's card for one slot of the
    modulation matrix. It shows the slot number, the route's source and
    destination, a trace of the source signal scaled by the depth with a
    tracer that follows the live source, and a bipolar depth bar; and it
    edits the route: the source selector, the destination menu, the depth
    bar (pressed or dragged), sources and destination orbs dropped on it, a
    source dropped on the depth bar (a second route that modulates this
    route's depth), and its header dragged onto another card (swap; copy
    with Ctrl).

    While Note DNA WRITE is armed, source, destination, grain and depth
    edits become note-local writes through the write gesture, as for every
    other control. Parameter writes are each a gesture of their own; edits
    made of several writes are one route edit, and a route whose targets
    change is muted first and given its source last, so the voices never
    play a half-written slot.

    Message thread only. The card keeps nothing that must outlive it: the
    page deletes and rebuilds all cards after every route change.
*/
#pragma once

#include "ui/lookandfeel/ForgeLookAndFeel.h"
#include "ui/modulation/SynapseServices.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

/** The options button: three dots; a double click has its own action. */
class HexButton : public juce::Button
{
public:
    HexButton() : juce::Button ("Opt") {}

    std::function<void()> onDoubleClick;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
};

class SynapseComponent : public juce::Component, public juce::DragAndDropTarget
{
public:
    /** The page passes "MOD<n>_SRC", "MOD<n>_DST" and "MOD<n>_DEPTH" of one slot. Without services (a state
        of another processor) the card still edits its parameters, but has no Note DNA, live sources or depth
        routes. */
    SynapseComponent (juce::AudioProcessorValueTreeState& parameterState, const SynapseServices* services,
                      const juce::String& sourceParamId, const juce::String& destinationParamId,
                      const juce::String& depthParamId);
    ~SynapseComponent() override;

    std::function<void (SynapseComponent*)> onRemove, onHoverStart, onHoverEnd;

    /** Fills the trace buffer with the source's signal; set by the page. */
    std::function<void (juce::AudioBuffer<float>&)> signalSource;

    /** Whether every card draws its tracer, and shows its depth values (when its own switch allows). */
    static bool tracersEnabled;
    static bool valuesShownGlobally;

    //==============================================================================
    int getSlotIndex() const noexcept { return slotIndex; }
    int getSourceIndex() const;
    int getDestinationIndex() const;
    juce::ComboBox& getSourceSelector() noexcept { return sourceSelector; }
    float getShownDepth() const noexcept { return shownDepth; }
    bool isHovered() const noexcept { return hovered; }

    //==============================================================================
    // Route edits: each writes its own target and clears the other kinds; source and depth stay.
    void setDestination (int destination, int lane, const juce::String& parameterId, const juce::String& display);
    void setGrainDestination (int grainDestination);
    void setOeqDestination (const juce::String& instanceId, int oeqDestination);
    void setForgeLiveDestination (int forgeLiveDestination);
    /** A new route from the source to this route's depth; a full matrix says so in a message box. */
    void addDepthModulationRoute (int source);
    /** Exchanges the whole routes of this slot and slot index other (0..31); nothing for a bad slot. */
    void swapRouteWith (int otherSlot);
    /** Makes this slot a copy of slot index other (0..31); that slot is unchanged. */
    void copyRouteFrom (int otherSlot);
    /** Sets the route's source through Note DNA when WRITE is armed, else as a parameter gesture. */
    void writeSource (int source);

    bool canHostDepthModulation() const;
    /** The depth the other routes add to this one now, -1..1; count receives how many do. */
    float incomingDepthModulation (int& count) const;
    bool isGrainDestinationLive (int grainDestination) const;

    juce::String grainDestinationText() const;
    juce::String targetStatusText() const;
    juce::String destinationText() const;
    juce::String depthValueText (float amount) const;

    /** The destination menu as it would open now (empty without the processor or a destination choice). */
    juce::PopupMenu buildDestinationMenu();
    void showDestinationMenu();
    juce::PopupMenu buildOptionsMenu();

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    /** One frame of the card: follows its parameters and the live source, and repaints what changed (the
        tracer only where it moved or its pulse took a step). The page runs it on every frame of its own. */
    void refreshNow();

    /** The animation time the tracer's pulse is drawn at, in ms; the page sets it before each frame, so the
        pulse stands still while the editor is at rest. */
    void setAnimationMs (double ms) noexcept { animationMs = ms; }

private:
    /** The six parameters of one slot, looked up once. */
    struct SlotParameters
    {
        juce::RangedAudioParameter *source = nullptr, *destination = nullptr, *depth = nullptr,
                                   *grainDestination = nullptr, *oeqDestination = nullptr, *forgeLive = nullptr;
        bool complete() const noexcept
        {
            return source && destination && depth && grainDestination && oeqDestination && forgeLive;
        }
    };

    void refreshLiveSource();
    /** The tracer's pulse at the animation time, as the colour byte it is drawn with. */
    juce::uint8 tracerPulseAlpha() const noexcept;
    /** Where the tracer stands now, across the card. */
    float tracerX() const noexcept;
    /** The part of the trace strip a moved tracer repaints. */
    juce::Rectangle<int> tracerRepaintArea() const;
    void rebuildTracePath();
    void sourceSelectorChanged();
    void destinationSelectorChanged();
    void showOptionsMenu();
    void applyDepthPress (float x);
    void updateDestinationTooltip();
    bool updateDepthDropHover (const SourceDetails&);

    void paintFrame (juce::Graphics&, juce::Colour sourceColour);
    void paintTrace (juce::Graphics&, juce::Colour sourceColour, float depth);
    void paintTexts (juce::Graphics&);
    void paintDepthBar (juce::Graphics&, juce::Rectangle<float> bar, float depth, float incomingSum,
                        int incomingCount, bool highlight, juce::Colour sourceColour);

    int choiceIndex (const juce::RangedAudioParameter* parameter) const;
    static int choiceCount (const juce::RangedAudioParameter* parameter);
    float liveSourceValue (int source) const;
    NoteDnaInteractionService* noteDna() const;
    juce::String slotKey (const char* suffix) const;
    void setSlotProperty (const char* suffix, const juce::var& value);
    void setOrRemoveSlotText (const char* suffix, const juce::String& text);
    void rebindLaneTarget (int slot);

    juce::AudioProcessorValueTreeState& parameters;
    std::optional<SynapseServices> services;
    ForgeLookAndFeel look;
    juce::ComboBox sourceSelector, destinationSelector;
    juce::Slider depthSlider;
    HexButton optionsButton;
    std::unique_ptr<juce::ComboBoxParameterAttachment> destinationAttachment;
    std::unique_ptr<juce::SliderParameterAttachment> depthAttachment;
    const juce::String sourceParamId, destinationParamId, depthParamId;
    const int slotIndex;
    std::array<SlotParameters, 32> slots; ///< every slot's parameters, for swaps, copies and incoming depth
    SlotParameters own;
    std::array<std::atomic<float>*, 8> macroValues {}; ///< the eight macros' values, for the live trace of a macro source
    const juce::Identifier oeqInstanceKey;             ///< the slot's OEQ instance property, read every tick

    bool hovered = false, depthDragActive = false, pressedOnDestination = false;
    int noteDnaDepthMode = 0;
    float shownDepth = 0.0f;
    bool dragHover = false, depthDropHover = false;
    int lastGrainDestination = -1, lastOeqDestination = -1, lastForgeLiveDestination = -1;
    juce::String lastOeqInstanceId;
    juce::String shownDestinationText; ///< the destination text as the last target change left it
    bool showValuesHere = true;
    float sourcePhase = 0.0f, sourceValue = 0.0f;
    bool hasSource = false, sourceHasPhase = false;
    juce::AudioBuffer<float> traceBuffer { 1, 128 };
    juce::Path tracePath;
    /** The trace's glow and core outlines, stroked once per trace (at the pixel scale they were
        stroked for) rather than on every tracer tick that repaints across them. */
    juce::Path traceGlowOutline, traceCoreOutline;
    float traceOutlineScale = 0.0f; ///< 0 while the outlines are out of date
    /** The card's rounded fill and its two outlines, made again only for a new size or pixel scale:
        every tracer tick repaints across them. */
    struct FrameShape
    {
        juce::Rectangle<int> bounds;
        float scale = 0.0f;
        juce::Path fill, outer, inner;
    };
    FrameShape frameShape;
    static constexpr float kTracerReach = 18.0f; ///< the tails' 15 px, the dot's edge and the smoothing
    float paintedTracerX = 0.0f;                 ///< the tracer's x at the last paint
    float paintedSourceValue = 0.0f;             ///< the source value the tracer last stood at
    juce::uint8 paintedTracerPulse = 0;          ///< the pulse byte the tracer was last drawn with
    bool tracerPainted = false;                  ///< false until the tracer is painted
    double animationMs = 0.0;
    std::atomic<bool> traceDirty { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynapseComponent)
};

/** The destination's display name for slot index i: its FX lane target, its stored display, else the table name. */
juce::String routeDisplayName (juce::AudioProcessorValueTreeState& parameters, const OMBRIX::Processor::ModulationRoutes* routes,
                               int slotIndex, int destination);
} // namespace OMBRIX::UI
