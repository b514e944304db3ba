/*
    OmbrixNoteDnaPlainSlider: a plain slider that knows Note DNA. While
    WRITE is off it is an ordinary juce::Slider bound to its parameter by
    its panel's attachment. While WRITE is armed on a note, a press, drag,
    double-click or wheel step becomes a note-local write through the
    service's write gesture and never moves the parameter: a press shows
    the note's value, a drag moves it (200 px across the normalised range,
    a fifth of that with Shift), a wheel step moves it by 0.15 (0.03 with
    Shift) as one complete gesture, and a double-click sets the note's value
    to the parameter default. While the service is not idle, a double-click
    is always that one note-local gesture: JUCE delivers it after the
    second release, when no write is running any more, and the base class
    would reset the parameter for every note. A slider destroyed during its
    write puts the note's previous lock back.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

class OmbrixNoteDnaPlainSlider : public juce::Slider
{
public:
    /** Drag travel across the whole normalised range, in pixels. */
    static constexpr float kDragTravelPx = 200.0f;
    /** Normalised change of one wheel step, and with Shift. */
    static constexpr float kWheelStep = 0.15f;
    static constexpr float kFineWheelStep = 0.03f;

    OmbrixNoteDnaPlainSlider() = default;
    ~OmbrixNoteDnaPlainSlider() override;

    /** Binds the slider to the parameter's Note DNA target; without a service (null) it stays plain. */
    void bind (NoteDnaInteractionService* service, juce::AudioProcessorValueTreeState* parameterState, const juce::String& parameterId);

    /** Shows the parameter's own value again, without notification. */
    void syncFromParameter();

    /** Applied to every value before it is written; empty by default. */
    std::function<float (float)> valueMapper;

    /** 0 plain, 1 writing a note-local value, 2 refused. */
    int getWriteMode() const noexcept { return writeMode; }
    const juce::String& getParameterId() const noexcept { return parameterId; }
    /** The service the slider writes through; null when bound without one. */
    NoteDnaInteractionService* getNoteDnaService() const noexcept { return noteDna; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    NoteDnaInteractionService* boundService() const;
    juce::RangedAudioParameter* parameter() const;
    float startOf (NoteDnaInteractionService& service) const;
    void writeValue (NoteDnaInteractionService& service, juce::RangedAudioParameter& parameter, float normalised);
    void finishIfOurs (NoteDnaInteractionService& service);

    NoteDnaInteractionService* noteDna = nullptr;
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    juce::String parameterId;
    float dragStartValue = 0.0f;
    int writeMode = 0;
    bool discreteWrite = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNoteDnaPlainSlider)
};
} // namespace OMBRIX::UI
