/*
    OmbrixPlainSliderReadoutAdapter: shows the floating value readout for
    any juce::Slider (usually an OmbrixNoteDnaPlainSlider): a card on hover,
    while dragging and briefly after release, with the value formatted in
    the parameter's own unit and the tag "BASE" (the card shows the
    parameter's own value, not a note-local one). A right click opens the
    READOUTS menu, with the MIDI-learn items when the adapter has a
    processor for them. While a Note DNA write owns the slider, the write
    gesture's card is shown instead of this one.

    The adapter listens to the slider (mouse and value); it owns its own
    overlay, and only one card is visible in the process at a time.
    Message thread only.
*/
#pragma once

#include "ui/controls/OmbrixNativeReadoutOverlay.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace OMBRIX::Processor
{
class MidiLearnManager;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

class OmbrixPlainSliderReadoutAdapter : public juce::MouseListener, public juce::Slider::Listener
{
public:
    /** Accent of a plain-slider card. */
    static constexpr juce::uint32 kDefaultAccent = 0xffff9a2e;

    OmbrixPlainSliderReadoutAdapter() = default;
    ~OmbrixPlainSliderReadoutAdapter() override;

    /** Attaches to the slider (detaching first); the card lives in host. An empty title shows the
        parameter id. */
    void attach (juce::Slider& slider, juce::Component* host, juce::AudioProcessorValueTreeState* parameterState,
                 const juce::String& parameterId, const juce::String& title, juce::Colour accent);

    /** Lets go of the slider and hides the card; the overlay stays. */
    void detach();

    /** Tells an attached OmbrixNoteDnaPlainSlider its Note DNA service and parameter. */
    void bindNoteDna (NoteDnaInteractionService* service);

    /** With a manager, the right-click menu also carries the MIDI-learn items. */
    void setMidiLearnManager (OMBRIX::Processor::MidiLearnManager* manager) { midiLearn = manager; }

    /** Switches the slider's own JUCE value popup on under Legacy, off otherwise. */
    void applyReadoutMode();

    /** Shows or updates the card; kind as OmbrixNativeReadoutOverlay::show. */
    void updateReadout (int kind, bool force);

    /** The card stays for its grace time, then goes. */
    void releaseReadout();

    /** The adapter's overlay, once made. */
    OmbrixNativeReadoutOverlay* getOverlay() const noexcept { return overlay.get(); }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

private:
    /** True while a Note DNA write owns the slider's readout. */
    bool noteDnaWriteOwns() const;
    void hideCard();
    void showContextMenu();

    juce::Component::SafePointer<juce::Slider> slider;
    juce::Component::SafePointer<juce::Component> host;
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    OMBRIX::Processor::MidiLearnManager* midiLearn = nullptr;
    NoteDnaInteractionService* noteDna = nullptr; ///< disarmed by a MIDI learn from the menu
    juce::String parameterId;
    juce::String title;
    juce::Colour accent { kDefaultAccent };
    bool interacting = false;
    bool textCacheValid = false;
    double lastTextUpdateMs = -100000.0;
    juce::String valueText;
    juce::String baseText;
    std::unique_ptr<OmbrixNativeReadoutOverlay> overlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixPlainSliderReadoutAdapter)
};

/** A detached adapter with the default accent. */
std::unique_ptr<OmbrixPlainSliderReadoutAdapter> makePlainSliderReadoutAdapter();
} // namespace OMBRIX::UI
