// The views reach the editor only through the door the child factory hands
// them: a Synth page built on a recording door, with no editor anywhere,
// takes the door's theme and look, shows the Forge live view through it, and
// opens the pitch/time popup on the door's popup host only while the page lies
// inside that host.
#include "ui/editor/EditorServices.h"

#include "support/GuiHarness.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/EditorTestFixture.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulationManager.h"
#include "ui/oscillators/ForgeLiveToggle.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/sampleeditor/PitchTimePopup.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** A door that records what the views ask of it; its popup host is a plain component. */
struct RecordingDoor : EditorServices
{
    RecordingDoor (TarnwickAudioProcessor& p, ActivityClock& c) : processor (p), clock (c), manager (p.parameters) {}

    const ThemeEntry& getActiveTheme() const override
    {
        ++themeReads;
        return getThemeRegistry().front();
    }
    juce::LookAndFeel& getEditorLookAndFeel() override { return look; }
    juce::Component& getPopupHost() override { return host; }
    KnobServices getKnobServices() override { return knobServicesOf (processor, manager, host, clock); }
    void showPageByName (const juce::String& name) override { pages.add (name); }
    void showRdPanel() override { pages.add ("R&D"); }
    void showSampleEditor (int oscillator) override { sampleEditors.push_back (oscillator); }
    void showForgeLiveOscillator (int oscillator) override { forgeLive.push_back (oscillator); }

    TarnwickAudioProcessor& processor;
    ActivityClock& clock;
    ModulationManager manager;
    juce::LookAndFeel_V4 look;
    juce::Component host;
    mutable int themeReads = 0;
    juce::StringArray pages;
    std::vector<int> sampleEditors, forgeLive;
};

class EditorServicesTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        door = std::make_unique<RecordingDoor> (*processor, clock);
        page = std::make_unique<SynthPanel> (synthPanelSourcesOf (*processor), *door, processor->parameters, sliders, combos, buttons,
                                             clock);
        door->host.setSize (1400, 900);
        door->host.addAndMakeVisible (*page);
        page->setBounds (0, 0, 1060, 660);
    }

    void TearDown() override
    {
        page.reset();
        sliders.clear();
        combos.clear();
        buttons.clear();
        door.reset();
        EditorTest::TearDown();
    }

    void set (const char* id, float plainValue)
    {
        auto& p = *processor->parameters.getParameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
    }

    ActivityClock clock;
    SliderAttachmentList sliders;
    ComboBoxAttachmentList combos;
    ButtonAttachmentList buttons;
    std::unique_ptr<RecordingDoor> door;
    std::unique_ptr<SynthPanel> page;
};

TEST_F (EditorServicesTest, ASynthPageWithNoEditorAroundItAsksTheDoorItWasGiven)
{
    gui.show (door->host);
    EXPECT_GT (door->themeReads, 0) << "the page and its panels wear the door's theme";

    auto& a = page->getOscillatorPanel (1);
    set ("OSC1_ENGINE_TYPE", 0.0f);
    gui.click (a.getBayButton (OscillatorPanel::bayForge), { 16.0f, 16.0f });
    ASSERT_TRUE (a.getForgeLiveToggle().isVisible());
    gui.click (a.getForgeLiveToggle(), { 17.0f, 6.0f });
    ASSERT_TRUE (a.getForgeLiveToggle().getToggleState());
    EXPECT_EQ (door->forgeLive, std::vector<int> { 0 }) << "switching Live on shows oscillator A's Forge live view";

    auto& b = page->getOscillatorPanel (2);
    b.showPitchTimePopup();
    ASSERT_NE (b.getPitchTimePopup(), nullptr);
    EXPECT_EQ (b.getPitchTimePopup()->getParentComponent(), &door->host) << "the popup goes on the door's host, over the page";
    EXPECT_EQ (b.getPitchTimePopup()->getBounds(), door->host.getLocalBounds());

    // A page outside the host has nowhere to put the popup.
    door->host.removeChildComponent (page.get());
    auto& a2 = page->getOscillatorPanel (1);
    a2.showPitchTimePopup();
    EXPECT_EQ (a2.getPitchTimePopup(), nullptr);
}
} // namespace
