/*
    GrainControlDeck: the strip of ZEROZIZODA controls under a sample bay's
    grain field: nine modulatable knobs for the continuous grain settings
    (POSITION, SCAN, SIZE, DENSITY, COHERENCE in the first row; SPRAY, PITCH
    SPREAD, STEREO FIELD, ANCHOR in the second), a SEED slider, DIRECTION and
    WINDOW drop-downs and a FREEZE button, each under a small caption.

    Every control is attached to its parameter of the deck's oscillator;
    SEED, DIRECTION, WINDOW and FREEZE also write the selected note's lock
    while Note DNA WRITE is armed. Until the bay attaches the deck to the
    editor it shows those four only, bound to the parameters alone; the
    knobs, which find their routes through the editor, come with the
    attachment. Each knob carries its grain modulation destination (1..9
    for oscillator 1, 10..18 for oscillator 2, in the order of the
    destination list). Message thread only.
*/
#pragma once

#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"
#include "ui/controls/OmbrixNoteDnaPlainSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace OMBRIX::UI
{
class ModulatableKnob;
class NoteDnaInteractionService;

class GrainControlDeck : public juce::Component
{
public:
    /** Oscillators below 1 become 1, above 2 become 2. */
    GrainControlDeck (juce::AudioProcessorValueTreeState& parameterState, int oscillator);
    ~GrainControlDeck() override;

    /** The first call binds SEED, DIRECTION, WINDOW and FREEZE for Note DNA writes (null: none) and
        makes the nine knobs; later calls change nothing. */
    void attachToEditor (NoteDnaInteractionService* noteDna);
    bool isAttached() const noexcept { return attached; }

    /** Enables or disables every control that exists; knobs made later take the flag. */
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    int getOscillator() const noexcept { return oscillator; }
    /** The knob of row 0 (POSITION) .. 8 (ANCHOR) in the grain destination order; null before the
        deck is attached. */
    ModulatableKnob* getKnob (int row) const noexcept;
    int getNumKnobs() const noexcept { return (int) knobs.size(); }
    OmbrixNoteDnaPlainSlider& getSeedSlider() noexcept { return seed; }
    OmbrixNoteDnaDiscreteDropdown& getDirectionBox() noexcept { return directionBox; }
    OmbrixNoteDnaDiscreteDropdown& getWindowBox() noexcept { return windowBox; }
    OmbrixNoteDnaDiscreteTextButton& getFreezeButton() noexcept { return freeze; }
    /** The text the drop-down shows now (its short form of the choice). */
    static juce::String shownText (const juce::ComboBox& box);

    /** Each control's caption and the rectangle it is drawn in, as laid out last. */
    struct Caption
    {
        juce::Component* control = nullptr;
        juce::Rectangle<int> bounds;
    };
    const std::vector<Caption>& getCaptions() const noexcept { return captions; }

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    juce::String grainId (const char* suffix) const;
    void addChoiceControl (OmbrixNoteDnaDiscreteDropdown& box, const char* name, const char* suffix);
    void updateShortLabel (juce::ComboBox& box);
    void updateFreezeText();
    void layoutRow (juce::Rectangle<int> row, const std::vector<juce::Component*>& items, const std::vector<float>& weights);
    void placeInCell (juce::Component* control, juce::Rectangle<int> cell);

    juce::AudioProcessorValueTreeState& parameterState;
    const int oscillator;
    bool active = true;
    bool attached = false;

    std::vector<std::unique_ptr<ModulatableKnob>> knobs; ///< in row order once attached
    OmbrixNoteDnaDiscreteTextButton freeze { "OFF" };
    OmbrixNoteDnaDiscreteDropdown directionBox, windowBox;
    OmbrixNoteDnaPlainSlider seed;

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    std::vector<std::unique_ptr<SliderAttachment>> knobAttachments;
    std::unique_ptr<SliderAttachment> seedAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> directionAttachment, windowAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> freezeAttachment;

    std::vector<Caption> captions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GrainControlDeck)
};
} // namespace OMBRIX::UI
