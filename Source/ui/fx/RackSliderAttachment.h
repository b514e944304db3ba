/*
    RackSliderAttachment: binds a knob of the FX rack to its parameter, as
    JUCE's slider attachment does (the parameter's range, skew, step, texts
    and default; a drag is one change gesture), with two differences.

    - A change that arrives off the message thread (host automation on the
      audio thread) takes no lock and posts no message: it leaves the value
      in an atomic, and a 30 Hz message-thread poll, one for all the rack's
      knobs, run by the FX bay on the editor's activity clock (which the
      change itself wakes), moves the knob. JUCE's
      attachment posts a message per change, and the platform's queue takes
      a lock for each; a full rack of knobs under automation would add that
      to every automated block.
    - A panel removed from the rack while its knob is held (an undo, a chain
      rebuild) ends no drag; the attachment remembers the open gesture and
      closes it when it goes, so the host never records an edit that does
      not finish.

    Message thread, apart from the parameter's change callback.
*/
#pragma once

#include "platform/MessageThreadId.h"
#include "ui/fx/RackAttachmentPoll.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace Vavavovuz
{
class RackSliderAttachment : private juce::Slider::Listener,
                             private juce::AudioProcessorParameter::Listener
{
public:
    /** The bay polls for changes made off the message thread this often. */
    static constexpr int kPollHz = 30;

    /** Binds the slider to the parameter with this id (nothing when there is none); the slider must
        outlive the attachment. */
    RackSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::Slider& slider);
    ~RackSliderAttachment() override;

    /** True while a drag of the slider holds the parameter's gesture open. */
    bool isGestureOpen() const noexcept { return gestureOpen; }

    /** Ends the open drag gesture now, for a panel that hides under a held knob; the drag's own end
        then ends nothing, and further moves of that drag are whole gestures each. */
    void endGesture();

    /** Moves the slider to a value that changed off the message thread; the shared poll calls it. */
    void poll();

private:
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void parameterValueChanged (int, float newValue) override;
    void parameterGestureChanged (int, bool) override {}
    void showValue (float normalisedValue);

    juce::Slider& slider;
    juce::RangedAudioParameter* parameter;
    std::atomic<float> pendingValue { 0.0f };
    std::atomic<bool> pending { false };
    // Made on the message thread; a host's automation thread asks it without a lock.
    const OMBRIX::Platform::MessageThreadId messageThread;
    bool ignoreSliderChanges = false;
    bool gestureOpen = false;
    juce::SharedResourcePointer<RackAttachmentPoll> sharedPoll;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RackSliderAttachment)
};
} // namespace Vavavovuz
