/*
    RiredaArpComponent: the editor of the arpeggiator's 16-step pattern.
    Each step is a column: a numbered header, an on/off pad, velocity and
    gate bars, a trigger-activity strip and a meter for the lane chosen in
    the footer's STEP FOCUS tabs (pitch, ratchet, probability, timing or
    velocity humanize). Three footer buttons randomize, humanize or clear
    the pattern.

    It writes only parameters, each edit inside a gesture and each action
    one named undo step; it draws the steps from those parameters, which
    the engine copies into its own records every block, and reads of the
    engine only the relaxed atomics it publishes (the last triggered step,
    each step's note and trigger time), so nothing here races the audio
    thread. The selection of steps is published in the UI-only
    "ArpSelection" tree (one "Step" child with its 0-based "index" per
    selected step, ascending) for the inspector and the page.

    While showing, a 16 ms frame on the editor's activity clock follows the
    step length (the tempo the audio thread resolved and ARP_RATE_SYNC), the
    playhead flash and the trigger waves, and repaints the step area only
    while something moves: a flash above 0, a wave younger than 260 ms, or a
    step value that changed. The arpeggiator running and every parameter
    change keep the clock awake; at rest a frame every 250 ms still follows
    a tempo the host changes with nothing playing. Hidden, it gets no
    frames. Message thread only.
*/
#pragma once

#include "ui/arp/ArpCoreLookAndFeel.h"
#include "ui/arp/ArpParameterEdits.h"
#include "ui/arp/ArpStepCellLayout.h"
#include "ui/arp/ArpStepParameters.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <random>

namespace OMBRIX::Arp
{
class RiredaArpEngine;
}

namespace OMBRIX::UI
{
class RiredaArpComponent : public juce::Component
{
public:
    /** What the current press does. */
    enum class DragMode
    {
        none,
        select,
        toggle,
        velocity,
        gate,
        activity,
        laneEdit,
        lasso
    };

    /** The frames' interval in milliseconds. */
    static constexpr int kTickMs = 16;
    /** The frames' interval at rest, in milliseconds: only a tempo changed by the host moves then. */
    static constexpr int kRestTickMs = 250;
    /** How long a trigger's wave shows, in milliseconds. */
    static constexpr double kWaveMs = 260.0;
    /** How much the playhead flash fades per tick. */
    static constexpr float kFlashFadePerTick = 0.08f;

    /** The grid's frames run on the clock. */
    RiredaArpComponent (juce::AudioProcessorValueTreeState& parameterState, ActivityClock& clock);
    ~RiredaArpComponent() override;

    //==============================================================================
    /** The engine whose triggers are shown (null for none: 16 default steps, no input). */
    void setArpEngine (const OMBRIX::Arp::RiredaArpEngine* engine);

    /** The tempo the audio thread last resolved, in bpm (null: the step length stays as set). */
    void setTempoSource (const std::atomic<double>* bpm) noexcept { tempoSource = bpm; }

    /** The step length in seconds (0 = not known); the timer follows the tempo source. */
    void setStepSeconds (double seconds);
    double getStepSeconds() const noexcept { return stepSeconds; }

    /** Called when the timer finds a new step length. */
    std::function<void (double)> onStepSecondsChanged;

    /** Where edits open and close their named undo steps. */
    void setUndoSteps (ArpUndoSteps steps) { undoSteps = std::move (steps); }

    /** The page's "ArpSelection" tree. */
    void setSelectionTree (juce::ValueTree tree) { selectionTree = std::move (tree); }

    /** Called after every rewrite of the selection tree. */
    std::function<void()> onSelectionWritten;

    /** Colours each active step by the note it last played. */
    void setShowStepColours (bool on);

    /** Draws trigger waves in the activity strips. */
    void setShowVisualizer (bool on);

    //==============================================================================
    FocusLane getFocusLane() const noexcept { return focusLane; }
    DragMode getDragMode() const noexcept { return dragMode; }
    const juce::SparseSet<int>& getSelection() const noexcept { return selection; }
    bool isLassoActive() const noexcept { return lassoActive; }
    float getPlayheadFlash() const noexcept { return playheadFlash; }
    ArpGridGeometry geometry() const noexcept;

    /** One timer step: follows the step length and the engine's triggers, fades the flash and
        repaints the step area when something on it changed. Returns whether it repainted. */
    bool tick();

    /** The strength of a trigger wave of that age (0 when none shows). */
    static float triggerWaveStrength (double ageMs) noexcept;

    juce::TextButton& getRandomizeButton() noexcept { return randomizeButton; }
    juce::TextButton& getHumanizeButton() noexcept { return humanizeButton; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }

    /** Takes the grid's frames while it is showing and gives them up otherwise; the owner calls it
        when it was shown or hidden itself. */
    void followShowing();

    /** Whether the grid takes frames. */
    bool isFollowing() const noexcept { return frames.isSubscribed(); }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    /** What a step shows. */
    struct StepView
    {
        bool on = true;
        float velocity = 1.0f, gate = 0.5f, laneValue = 0.0f;
        double lastTriggerMs = 0.0;
        int lastNote = 0;
    };

    int numSteps() const noexcept;
    StepView stepView (int step) const;
    juce::uint64 valueSignature() const;
    bool followTrigger();
    void repaintColumn (int step);

    void selectStep (int step, bool additive);
    void writeSelectionTree();
    void beginEdit (juce::RangedAudioParameter* parameter, const juce::String& undoName);
    void endLaneGesture();
    void setLaneValueFromY (int step, float y);
    void toggleStep (int step);

    void paintBackground (juce::Graphics&, const ArpPalette&);
    void drawStepGrid (juce::Graphics&, const ArpPalette&);
    void drawStepColumnStill (juce::Graphics&, const ArpPalette&, const ArpGridGeometry&, int step);
    void drawStepColumn (juce::Graphics&, const ArpPalette&, const ArpGridGeometry&, int step, double now);
    void drawFocusStrip (juce::Graphics&, const ArpPalette&);

    //==============================================================================
    juce::AudioProcessorValueTreeState& parameters;
    ActivityClock& clock;
    ActivityClock::Subscription frames;
    const ArpStepParameters stepParameters;
    std::atomic<float>* rateIndexValue = nullptr;
    const OMBRIX::Arp::RiredaArpEngine* arpEngine = nullptr;
    const std::atomic<double>* tempoSource = nullptr;
    ArpUndoSteps undoSteps;

    juce::ValueTree selectionTree;
    juce::SparseSet<int> selection;
    bool lassoActive = false;
    juce::Rectangle<int> lassoBounds;
    juce::Point<int> lassoStart;
    bool showStepColours = false;
    bool showVisualizer = true;

    float playheadFlash = 0.0f;
    int flashStep = -1;
    double flashTriggerMs = 0.0;
    juce::uint64 paintedSignature = 0;

    ArpCore::LookAndFeel arpLookAndFeel;
    juce::TextButton randomizeButton { "RND" }, humanizeButton { "HUM" }, clearButton { "CLR" };
    std::mt19937 rng;

    FocusLane focusLane = FocusLane::pitch;
    DragMode dragMode = DragMode::none;
    int pressedStep = -1;
    int hoveredStep = -1;
    juce::RangedAudioParameter* gestureParameter = nullptr;
    bool undoStepOpen = false;
    double stepSeconds = 0.0;

    CachedLayer backgroundLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RiredaArpComponent)
};
} // namespace OMBRIX::UI
