/*
    DeltaRoutingComponent, the "Flux Router": the four frequency-modulation
    depths between the oscillators (A into B, B into A, the Delta modulator
    into A and into B) on the Delta emblem drawn upside down, each knob with
    a short label under it. Its 200 ms timer only follows the editor's theme;
    the emblem is not animated.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/editor/EditorServices.h"
#include "ui/oscillators/DeltaLookAndFeel.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <memory>

namespace OMBRIX::UI
{
class ModulatableKnob;

class DeltaRoutingComponent : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** The knobs in construction order. */
    enum Knob
    {
        aIntoB = 0,
        bIntoA,
        deltaIntoA,
        deltaIntoB
    };

    /** Looks at the editor's theme every 200 ms while the activity clock is awake. */
    DeltaRoutingComponent (EditorServices& editor, juce::AudioProcessorValueTreeState& parameterState,
                           SliderAttachmentList& sliderAttachments, ActivityClock& activity);
    ~DeltaRoutingComponent() override;

    /** Takes the editor's theme when it differs from the one the palette holds. */
    void applyTheme();

    void paint (juce::Graphics&) override;
    void resized() override;

    ModulatableKnob& getKnob (Knob knob) const noexcept { return *knobs[(size_t) knob]; }
    /** The short text drawn under a knob. */
    static juce::String getKnobLabel (Knob knob);
    const juce::String& getThemeKey() const noexcept { return themeKey; }
    juce::Rectangle<float> getFrameBounds() const noexcept { return frameBounds; }
    DeltaLookAndFeel& getDeltaLookAndFeel() noexcept { return *deltaLookAndFeel; }

private:
    EditorServices& editor;
    std::unique_ptr<DeltaLookAndFeel> deltaLookAndFeel;
    std::array<std::unique_ptr<ModulatableKnob>, 4> knobs;
    juce::String themeKey;
    juce::Rectangle<float> frameBounds;
    juce::uint32 glowClockMs = 0; ///< the glow's pulse clock, set when the theme repaints the panel
    ActivityClock::Subscription themeWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeltaRoutingComponent)
};
} // namespace OMBRIX::UI
