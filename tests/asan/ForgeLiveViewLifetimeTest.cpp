// The Forge page's Diver Uror view under AddressSanitizer: its knobs and
// deep controls are rebuilt when a slot's engine changes, so an engine change
// while the pointer drags one of them, and an editor closed in the middle of
// such a drag, must free nothing still in use; two editors of two processors
// on the view at once share nothing that one of them frees.
#include <gtest/gtest.h>

#include "processor/forge/RdnaCoordinator.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/forge/ForgePanel.h"

#include <memory>

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::GuiHarness;
using namespace OMBRIX::UI;

/** An editor on the Diver Uror view with engines in both slots. */
struct LiveView
{
    explicit LiveView (TarnwickAudioProcessor& p, GuiHarness& gui, juce::Point<int> at) : processor (p)
    {
        editor.reset (dynamic_cast<TarnwickAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        gui.show (*editor, at);
        editor->showPage (5);
        page().setForgeLiveView (true);
        choose (0, "hme");
        choose (1, "forge.fractal_fm");
    }

    ForgePanel& page() { return *editor->getForgePanel(); }
    ForgeLivePanel& panel() { return *page().getForgeLivePanel(); }

    void choose (int slot, const juce::String& engine)
    {
        processor.getDiverUrorCoordinator().selectEngine (processor.parameters.state, slot, engine);
        panel().refreshFromState();
    }

    /** Presses the slot's first knob and drags it a little; the pointer stays down. */
    void beginKnobDrag (GuiHarness& gui, int slot)
    {
        auto& section = panel().getShapingSection (slot);
        ASSERT_GT (section.getNumPrimaryKnobs(), 0);
        auto& dial = section.getPrimaryKnob (0).getKnob();
        const auto centre = dial.getLocalBounds().getCentre().toFloat();
        gui.mouseDown (dial, centre);
        gui.mouseDrag (dial, centre.translated (0.0f, -15.0f));
    }

    TarnwickAudioProcessor& processor;
    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
};

TEST (ForgeLiveViewLifetime, EngineChangesMidKnobDragAndEditorsClosedMidDrag)
{
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    TarnwickAudioProcessor processor;
    GuiHarness gui;
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        LiveView view (processor, gui, { 20, 20 });
        view.beginKnobDrag (gui, 0);
        view.choose (0, cycle % 2 == 0 ? "forge.classic_saw" : "forge.gritty_pwm"); // the dragged knob goes
        GuiHarness::pump (40);
        auto& panel = view.panel();
        gui.mouseDrag (panel, { 100.0f, 400.0f });
        gui.mouseUp (panel, { 100.0f, 400.0f });
        if (cycle % 3 == 0)
            view.beginKnobDrag (gui, 1); // the editor closes with the pointer down
    }
    GuiHarness::pump (50);
}

TEST (ForgeLiveViewLifetime, TwoEditorsOnTheViewAtOnce)
{
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    TarnwickAudioProcessor first, second;
    GuiHarness gui;
    for (int cycle = 0; cycle < 10; ++cycle)
    {
        LiveView a (first, gui, { 20, 20 });
        LiveView b (second, gui, { 80, 80 });
        a.beginKnobDrag (gui, 0);
        b.choose (0, cycle % 2 == 0 ? "forge.classic_saw" : "hme");
        a.choose (1, "hme");
        GuiHarness::pump (60);
        gui.mouseUp (a.panel(), { 10.0f, 10.0f });
        EXPECT_EQ (obfl::RdnaCoordinator::getOscRdnaEngineId (second.parameters.state, 1), "forge.fractal_fm")
            << "each editor works on its own processor";
    }
    GuiHarness::pump (50);
}
} // namespace
