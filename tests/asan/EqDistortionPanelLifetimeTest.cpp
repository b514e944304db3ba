// The EQ and Distortion panels' lifetimes under AddressSanitizer: a hundred cycles each of building
// a panel for a module running in the chain, showing it while its views poll and paint and the host
// automates its lane from another thread, and destroying it mid-flight, with the theme switched and
// the layout expanded on the way. Nothing may leak or be used after it is freed.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/VavavovuzDistortionPanel.h"
#include "ui/fx/VavavovuzEQPanel.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <atomic>
#include <memory>
#include <thread>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::GuiHarness;

template <typename Panel>
void cycleAHundredTimes (const juce::String& type, const juce::String& automatedId)
{
    getUiSettingsFile().clear();
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    auto& rack = processor.getFxRack();
    rack.addModule (0, type);
    auto* engine = rack.getFxEngine();
    const int lane = engine->getSlot (0).lane;
    auto* parameter = processor.parameters.getParameter ("vavavovuz_" + juce::String (lane) + automatedId);
    ASSERT_NE (parameter, nullptr);

    TarnwickAudioProcessorEditor editor (processor);
    GuiHarness gui;
    std::atomic<bool> running { true };
    std::thread host ([&]
                      {
                          juce::AudioBuffer<float> buffer (2, 256);
                          juce::MidiBuffer midi;
                          for (int i = 0; running.load(); ++i)
                          {
                              parameter->setValueNotifyingHost ((float) (i % 100) / 100.0f);
                              buffer.clear();
                              processor.processBlock (buffer, midi);
                              std::this_thread::sleep_for (std::chrono::milliseconds (2));
                          } });
    const auto& themes = OMBRIX::UI::getThemeRegistry();
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        juce::Component holder;
        holder.setSize (420, 320);
        auto panel = std::make_unique<Panel> (Vavavovuz::FxPanelContext { editor, processor.parameters, engine, nullptr, editor.getActivityClock() }, lane);
        holder.addAndMakeVisible (*panel);
        panel->setBounds (10, 10, 400, 300);
        panel->applyTheme (themes[(size_t) cycle % themes.size()]);
        gui.show (holder);
        GuiHarness::pump (cycle % 3 == 0 ? 70 : 35); // a tick or two of the views, with their paints
        if (cycle % 2 == 1)
            panel->setExpanded (true);
        GuiHarness::pump (5);
        if (cycle % 4 == 0)
            panel.reset(); // the panel goes while its holder is still on screen
        gui.hide (holder);
        panel.reset();
    }
    running = false;
    host.join();
    processor.releaseResources();
    getUiSettingsFile().clear();
}

TEST (EqDistortionPanelLifetime, AHundredEQPanelsComeAndGoWhileTheyPaint)
{
    cycleAHundredTimes<Vavavovuz::VavavovuzEQPanel> ("EQ", "_eq_mid_gain");
}

TEST (EqDistortionPanelLifetime, AHundredDistortionPanelsComeAndGoWhileTheyPaint)
{
    cycleAHundredTimes<Vavavovuz::VavavovuzDistortionPanel> ("Distortion", "_dist_drive");
}
} // namespace
