/*
    PitchTimePopup: the overlay an oscillator panel opens from its sample
    view's pitch/time chip. It covers the whole editor but draws only a card
    beside the sample view (header "PITCH / TIME", the sample's name, a
    summary line) that hosts the large pitch/time controls. Every click
    outside the card belongs to the popup and closes it, as do the card's
    close button and Escape.

    The popup never deletes itself: close hides and detaches it at once and
    posts onClose, with which the owner destroys it. Message thread only.
*/
#pragma once

#include "ui/sampleeditor/PitchTimeControls.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace OMBRIX::UI
{
class PitchTimePopup : public juce::Component
{
public:
    /** oscillator: 2 for OSC B, anything else OSC A; the controls read the processor on the clock. */
    PitchTimePopup (OMBRIX::Processor::OscillatorSamples& samples, const juce::AudioProcessorValueTreeState& parameters, int oscillator,
                    ActivityClock& activity);
    ~PitchTimePopup() override;

    /** Set by the opener; posted (and cleared) by the first close. */
    std::function<void()> onClose;

    /** The sample view's bounds in the popup's coordinates; the card is placed beside it. */
    juce::Rectangle<int> anchorBounds;

    /** Hides and detaches the popup and posts onClose. */
    void close();

    /** "One Shot", "Gate" or "Loop" · the oscillator · the source tempo when there is one. */
    juce::String buildSubtitle() const;

    juce::Rectangle<int> getCardBounds() const noexcept { return cardBounds; }
    juce::Rectangle<int> getCloseButtonBounds() const noexcept { return closeButtonBounds; }
    PitchTimeControls& getControls() noexcept { return controls; }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

private:
    OMBRIX::Processor::OscillatorSamples& samples;
    const juce::AudioProcessorValueTreeState& parameters;
    const int oscillator;
    PitchTimeControls controls;
    juce::Rectangle<int> cardBounds, closeButtonBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchTimePopup)
};
} // namespace OMBRIX::UI
