// The Rivoz dynamics panel and its visualiser under AddressSanitizer: a hundred create/destroy
// cycles of two panels on different lanes and skins, each fed frames from its own module and torn
// down with a drag open on its view. Nothing may be used after it is freed, and every host gesture
// a drag opened must be closed.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "processor/fx/FxRack.h"
#include "support/FxModuleFeed.h"
#include "support/GestureCounter.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/DynamicsVisualizer.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <memory>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;

TEST (DynamicsVisualizerLifetime, AHundredPanelsDieMidDragWhileFramesArrive)
{
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    auto& rack = processor.getFxRack();
    rack.addModule (0, "Dynamics");
    rack.addModule (1, "Dynamics");
    auto& engine = *rack.getFxEngine();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    auto& ombrixEditor = dynamic_cast<TarnwickAudioProcessorEditor&> (*editor);
    GuiHarness gui;
    OMBRIX::UI::CustomLookAndFeel dark { OMBRIX::UI::ThemeID::black }, light { OMBRIX::UI::ThemeID::albino };
    const auto thresholdOf = [&processor] (int lane) -> juce::RangedAudioParameter&
    { return *processor.parameters.getParameter ("vavavovuz_" + juce::String (lane) + "_dyn_threshold"); };
    GestureCounter first (thresholdOf (engine.getSlot (0).lane)), second (thresholdOf (engine.getSlot (1).lane));

    for (int cycle = 0; cycle < 100; ++cycle)
    {
        OMBRIX::UI::ComboBoxAttachmentList combos;
        OMBRIX::UI::ButtonAttachmentList buttons;
        auto a = std::make_unique<Vavavovuz::VavavovuzDynamicsPanel> (
            Vavavovuz::FxPanelContext { ombrixEditor, processor.parameters, &engine, nullptr, ombrixEditor.getActivityClock() }, engine.getSlot (0).lane, combos, buttons);
        auto b = std::make_unique<Vavavovuz::VavavovuzDynamicsPanel> (
            Vavavovuz::FxPanelContext { ombrixEditor, processor.parameters, &engine, nullptr, ombrixEditor.getActivityClock() }, engine.getSlot (1).lane, combos, buttons);
        a->setLookAndFeel (&dark);
        b->setLookAndFeel (&light);
        a->setSize (420, 320);
        const bool focused = cycle % 2 == 1; // every other cycle in the focused view, at its size
        b->setSize (focused ? 1040 : 420, focused ? 520 : 320);
        b->setExpanded (focused);
        gui.show (*a, { 20, 20 });
        gui.show (*b, { 480, 20 });
        for (int block = 0; block < 3; ++block)
        {
            feedFxModule (engine, 0);
            feedFxModule (engine, 1);
            a->tick();
            b->tick();
        }
        auto& view = (cycle % 2 == 0 ? *a : *b).getVisualizer();
        const auto bottom = view.getLayout().graphArea.getBottom() - 4.0f; // the layout before its scales
        const auto onThreshold = juce::Point<float> (view.dbToX (view.getSettings().thresholdDb), bottom);
        gui.mouseUp (view, {}); // the release the last cycle's window never saw
        gui.mouseDown (view, onThreshold);
        gui.mouseDrag (view, onThreshold.translated (4.0f, 0.0f));
        feedFxModule (engine, cycle % 2); // a frame waits in the ring as the panel goes
        combos.clear();                   // the rack slot's lists go before their panels
        buttons.clear();
        a->setLookAndFeel (nullptr);
        b->setLookAndFeel (nullptr);
        (cycle % 2 == 0 ? a : b).reset(); // the one with the open drag first
        a.reset();
        b.reset();
        ASSERT_EQ (first.begins, first.ends) << "cycle " << cycle;
        ASSERT_EQ (second.begins, second.ends) << "cycle " << cycle;
    }
    EXPECT_EQ (first.begins + second.begins, 100);
}
} // namespace
