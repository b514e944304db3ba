/*
    HyperUnisonViz: animates an oscillator's unison voices as a ring of
    orbiting points whose spread, count and brightness follow the snapshot it
    is given. Its state lives in an implementation object with a 16 ms
    timer (running only while the visualiser shows) and a settings block
    under a lock, so a feeder may hand it snapshots at any rate.

    With the frameless flag set and the frame path cleared it draws no
    hexagonal frame of its own, for owners that frame it themselves.
*/
#pragma once

#include "processor/telemetry/OscillatorVisualState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace OMBRIX::UI
{
class HyperUnisonViz : public juce::Component
{
public:
    /** The animation state and the settings the feeder writes. */
    struct Impl;

    HyperUnisonViz();
    ~HyperUnisonViz() override;

    /** Copies the unison fields of the snapshot and derives the activity value. */
    void setUnisonState (const OscillatorVisualState& state);

    /** Draws with these two ARGB colours instead of its own. */
    void setOverrideColours (juce::uint32 first, juce::uint32 second);

    /** Draws without its hexagonal frame (the frame path is cleared too). */
    void setFrameless (bool frameless);

    Impl& getImpl() noexcept { return *impl; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;

private:
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HyperUnisonViz)
};

struct HyperUnisonViz::Impl : private juce::Timer
{
    explicit Impl (HyperUnisonViz& owner);
    ~Impl() override;

    /** Starts the 16 ms animation while the visualiser shows, else stops it. */
    void updateAnimation();

    void paint (juce::Graphics&);
    void resized();

    struct Settings
    {
        float unisonSpread = 0.0f;
        float reservedA = 0.0f;
        float reservedB = 0.0f;
        int unisonVoices = 1;
        float level = 0.0f;
        float warpAmount = 0.0f;
        float firstModulation = 0.0f;
        float activity = 0.0f; ///< clamp(|mutate| + |FM| + 0.5 |warp|, 0, 1)
        bool overrideColours = false;
        juce::uint32 firstColour = 0xffff8c00, secondColour = 0xff1ca3f7;
    };

    HyperUnisonViz& owner;
    juce::CriticalSection settingsLock;
    Settings settings;
    int framelessPresentation = 0; ///< 1: no frame of its own
    juce::Path framePath;
    double phase = 0.0;

private:
    void timerCallback() override;
};
} // namespace OMBRIX::UI
