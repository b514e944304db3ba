/*
    OmbrixNoteDnaPlainSlider: a plain slider that knows Note DNA. While WRITE
    is off it is an ordinary juce::Slider. While WRITE is armed every edit
    (a drag, the wheel, a double-click or the modifier click that returns it
    to its default) goes through the Note DNA write gesture of the editor's
    service as one note-local gesture, and never reaches the global value:
    JUCE's own double-click handling would otherwise reset the parameter for
    every note. The note-local drag and wheel writes grow here.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TarnwickAudioProcessor;

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

class OmbrixNoteDnaPlainSlider : public juce::Slider
{
public:
    OmbrixNoteDnaPlainSlider() = default;
    ~OmbrixNoteDnaPlainSlider() override = default;

    /** Binds the slider to the parameter's Note DNA target on the processor. */
    void bindNoteDna (TarnwickAudioProcessor& processor, const juce::String& parameterId);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    /** The editor's service while WRITE is armed, else null. */
    NoteDnaInteractionService* armedService() const;

    /** The double-click default as one note-local gesture. */
    void writeNoteLocalDefault (NoteDnaInteractionService& service);

    TarnwickAudioProcessor* processor = nullptr;
    juce::String parameterId;
    bool swallowing = false; ///< the press was taken by Note DNA; its drag and release are too

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNoteDnaPlainSlider)
};
} // namespace OMBRIX::UI
