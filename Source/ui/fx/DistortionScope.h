/*
    DistortionScope: the Distortion module's static transfer curve (input
    -1..1 against output -1..1) for the chosen algorithm and the Drive,
    Tone and Mix positions, over the identity line, in a framed plot whose
    accent follows the algorithm. Drawn from the control settings alone;
    no audio is analysed.

    The panel writes the inputs through the setters, which mark the scope
    dirty only for a real change. Every 33 ms of the editor's activity clock
    (which ticks only while the scope is on screen and the editor awake) the
    scope advances the pulse phase by the clock's animation time and
    repaints when an input changed, or while expanded as long as the pulse
    moves, where the processed curve's thickness pulses; an idle compact
    scope never paints, and the expanded one comes to rest with the editor.
    Message thread only.
*/
#pragma once

#include "ui/fx/AnimationTicks.h"
#include "ui/fx/FxShadowCache.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vavavovuz
{
class DistortionScope : public juce::Component
{
public:
    static constexpr int kTimerMs = 33;
    static constexpr int kCurvePoints = 160;
    /** The smallest change of a knob position that the scope takes. */
    static constexpr float kMoveThreshold = 1.0e-4f;

    /** The algorithms in the order of the Distortion module's choice (-1: none chosen). */
    enum Algorithm
    {
        tape,
        tube,
        diode,
        hardClip,
        bitCrush,
        rateReduce,
        wavefold
    };

    explicit DistortionScope (OMBRIX::UI::ActivityClock& activity);
    ~DistortionScope() override;

    /** The algorithm's transfer at input x (-1..1) for drive 0..1; tanh((4 drive + 1) x) for an unknown index. */
    static float transfer (int algorithm, float drive, float x);
    /** The algorithm's base colour shaded by Tone and saturated by Mix (alpha of the base). */
    static juce::Colour accentColour (int algorithm, float tone, float mix);

    /** Knob positions 0..1 (clamped; NaN is ignored); each marks the scope dirty when it moves by kMoveThreshold or more. */
    void setDrive (float position);
    void setTone (float position);
    void setMix (float position);
    void setAlgorithm (int index);
    void setBypassed (bool shouldBeBypassed);
    /** The expanded frame style and its continuous pulse; repaints when it changes. */
    void setExpanded (bool shouldBeExpanded);

    float getDrive() const noexcept { return drive; }
    float getTone() const noexcept { return tone; }
    float getMix() const noexcept { return mix; }
    int getAlgorithm() const noexcept { return algorithm; }
    bool isBypassed() const noexcept { return bypassed; }
    bool isExpanded() const noexcept { return expanded; }
    bool isDirty() const noexcept { return dirty; }
    /** The ticks the scope has run. */
    int getTicksRun() const noexcept { return ticksRun; }
    /** How often the scope has painted (for idle checks). */
    int getPaintCount() const noexcept { return paintCount; }
    /** How often its drop shadow was blurred into an image. */
    int getShadowRenderCount() const noexcept { return shadows.getRenderCount(); }

    /** One tick: the phase advances, and the scope repaints when dirty, or expanded with the pulse moving. */
    void tick();
    void paint (juce::Graphics& g) override;

private:
    void setPosition (float& field, float position);

    bool expanded = false;
    float drive = 0.5f, tone = 0.5f, mix = 0.5f;
    int algorithm = 0;
    bool bypassed = false;
    float phase = 0.0f;
    bool dirty = true;
    int paintCount = 0;
    int ticksRun = 0;
    juce::Path identityPath, processedPath;
    FxShadowCache shadows;
    AnimationTicks pulseTicks;
    OMBRIX::UI::ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DistortionScope)
};
} // namespace Vavavovuz
