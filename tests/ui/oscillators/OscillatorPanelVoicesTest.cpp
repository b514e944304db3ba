// The unison voices slider of the oscillator panel: its right-click menu
// carries the MIDI-learn items beside the readout modes, and learning from
// it binds the controller that moves next to the oscillator's voices.
#include "ui/editor/EditorTestFixture.h"

#include "processor/midilearn/MidiLearnManager.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/oscillators/OscillatorPanel.h"

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

class OscillatorPanelVoices : public EditorTest
{
protected:
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        GuiHarness::pump (30);
        EditorTest::TearDown();
    }

    /** Right-clicks the slider and returns the menu window it opened; null when none opened. */
    juce::Component* openMenu (juce::Slider& slider)
    {
        const auto before = GuiHarness::desktopWindows().size();
        gui.click (slider, slider.getLocalBounds().getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);
        if (! GuiHarness::pumpUntil ([before]
                                     { return GuiHarness::desktopWindows().size() > before; }))
            return nullptr;
        return GuiHarness::desktopWindows().back();
    }
};

TEST_F (OscillatorPanelVoices, TheRightClickMenuLearnsAControllerForEachOscillatorsVoices)
{
    auto& editor = openEditor();
    editor.setSize (1400, 900);
    gui.show (editor);
    auto& learn = processor->getMidiLearnManager();

    for (const auto& [oscillator, parameterId, controller] : { std::tuple { 1, "OSC1_UNISON_VOICES", 21 },
                                                               std::tuple { 2, "OSC2_UNISON_VOICES", 22 } })
    {
        SCOPED_TRACE (parameterId);
        auto& voices = editor.getSynthPanel()->getOscillatorPanel (oscillator).getVoicesSlider();
        auto* menu = openMenu (voices);
        ASSERT_NE (menu, nullptr) << "a right-click opens the slider's menu";

        // The last item is the learn request: up from no selection wraps to it.
        gui.keyPress (*menu, juce::KeyPress (juce::KeyPress::upKey));
        gui.keyPress (*menu, juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (GuiHarness::pumpUntil ([&learn, id = parameterId]
                                            { return learn.getBindingInfo (id).pending; }))
            << "choosing MIDI Learn waits for a controller";

        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, controller, 64), 0);
        learn.handleIncomingMidi (midi);
        learn.tick();
        const auto info = learn.getBindingInfo (parameterId);
        EXPECT_TRUE (info.learned);
        EXPECT_FALSE (info.pending);
        EXPECT_EQ (info.controller, controller);
        EXPECT_EQ (info.channel, 1);
    }
}
} // namespace
