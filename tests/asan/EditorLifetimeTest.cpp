// Editor lifetime under AddressSanitizer: two processors, each opening and
// closing its editor a hundred times on the desktop, now and then with a
// floating Zovodev window or an open popup menu at the moment it closes.
// Nothing may leak, be used after it is freed, or stay on the screen.
// Then a hundred editors that come and go while another thread automates
// the oscillators' engines and the visualiser mode, as a host does: the
// panels' parameter callbacks, their posted work and their fades must never
// outlive the panels.
#include <gtest/gtest.h>

#include "engine/forge/RdnaCoordinator.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <atomic>
#include <memory>
#include <thread>

namespace
{
using OMBRIX::Testing::GuiHarness;

TEST (EditorLifetime, AHundredOpenCloseCyclesOnTwoProcessors)
{
    getUiSettingsFile().clear();
    // The first-run card's lifetime has a test of its own; here its veil would only make every
    // frame of every cycle a full repaint.
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    auto first = std::make_unique<TarnwickAudioProcessor>();
    auto second = std::make_unique<TarnwickAudioProcessor>();
    GuiHarness gui;
    const auto windowsBefore = GuiHarness::desktopWindows().size();
    const auto holdersBefore = OMBRIX::UI::ScopedCanonicalMenuLook::getNumHolders();

    for (int cycle = 0; cycle < 100; ++cycle)
    {
        std::unique_ptr<juce::AudioProcessorEditor> a (first->createEditorIfNeeded());
        std::unique_ptr<juce::AudioProcessorEditor> b (second->createEditorIfNeeded());
        ASSERT_NE (a, nullptr);
        ASSERT_NE (b, nullptr);
        gui.show (*a, { 20, 20 });
        gui.show (*b, { 80, 80 });

        auto& editorA = dynamic_cast<TarnwickAudioProcessorEditor&> (*a);
        auto& editorB = dynamic_cast<TarnwickAudioProcessorEditor&> (*b);
        editorA.showPage (cycle % 9);
        editorB.applyTheme (cycle % 2 == 0 ? "ombrix.albino" : "ombrix.cobalt", false);
        if (cycle % 3 == 0)
        {
            editorA.showPerformancePage();
            editorA.openGenesisPanel(); // floats as a window of its own over the performance page
        }
        else if (cycle % 3 == 1)
        {
            juce::PopupMenu menu;
            menu.addItem (1, "One");
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (b.get()),
                                [safe = juce::Component::SafePointer<juce::Component> (b.get())] (int)
                                {
                                    if (safe != nullptr)
                                        safe->repaint();
                                });
        }
        editorB.toggleMacroPanel();
        GuiHarness::pump (10);

        if (cycle % 2 == 0)
        {
            a.reset();
            b.reset();
        }
        else
        {
            b.reset();
            a.reset();
        }
        GuiHarness::pump (5);
    }
    GuiHarness::pump (50);
    EXPECT_EQ (GuiHarness::desktopWindows().size(), windowsBefore);
    EXPECT_EQ (OMBRIX::UI::ScopedCanonicalMenuLook::getNumHolders(), holdersBefore);
    second.reset();
    first.reset();
    getUiSettingsFile().clear();
}

TEST (EditorLifetime, AHundredEditorsComeAndGoWhileAHostAutomatesTheEnginesAndTheMode)
{
    getUiSettingsFile().clear();
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    GuiHarness gui;
    const auto windowsBefore = GuiHarness::desktopWindows().size();

    std::atomic<bool> running { true };
    std::atomic<int> writes { 0 };
    std::thread host ([&]
                      {
                          auto& parameters = processor->parameters;
                          const char* const ids[] = { "OSC1_ENGINE_TYPE", "OSC2_ENGINE_TYPE", "osc1_forge_mode", "osc2_forge_mode",
                                                      "OSC1_ZEROZIZODA_ENABLE", "VISUALIZATION_MODE" };
                          for (int step = 0; running.load(); ++step)
                          {
                              auto* parameter = parameters.getParameter (ids[step % 6]);
                              parameter->setValueNotifyingHost ((float) ((step * 7) % 11) / 10.0f);
                              writes.fetch_add (1);
                              std::this_thread::sleep_for (std::chrono::microseconds (300));
                          } });

    for (int cycle = 0; cycle < 100; ++cycle)
    {
        // Now and then oscillator A is live, so that its panel shows the Diver Uror terrain.
        processor->getDiverUrorCoordinator().setOscLiveEnabled (processor->parameters.state, 0, cycle % 4 == 0);
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        gui.show (*editor, { 20, 20 });
        dynamic_cast<TarnwickAudioProcessorEditor&> (*editor).showPage (0);
        GuiHarness::pump (cycle % 5 == 0 ? 60 : 8); // now and then long enough for fades and ticks
        editor.reset();
        GuiHarness::pump (2);
    }

    running = false;
    host.join();
    EXPECT_GT (writes.load(), 100);
    processor->getDiverUrorCoordinator().setOscLiveEnabled (processor->parameters.state, 0, false);
    GuiHarness::pump (50);
    EXPECT_EQ (GuiHarness::desktopWindows().size(), windowsBefore);
    processor.reset();
    getUiSettingsFile().clear();
}
} // namespace
