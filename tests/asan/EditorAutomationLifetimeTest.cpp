// Editor lifetime under AddressSanitizer while a host automates: a hundred
// editors come and go while another thread writes both oscillators'
// engines, the ZEROZIZODA switch and the visualiser mode, now and then with
// oscillator A live. The panels' parameter callbacks, their posted work and
// their fades must never outlive the panels. The hundred run as four cases of
// twenty-five, side by side.
#include <gtest/gtest.h>

#include "processor/forge/RdnaCoordinator.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/CycleShares.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <atomic>
#include <memory>
#include <thread>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::CycleShare;
using OMBRIX::Testing::cycleShareName;
using OMBRIX::Testing::cycleShares;
using OMBRIX::Testing::GuiHarness;

class EditorAutomationLifetime : public ::testing::TestWithParam<CycleShare>
{
};

TEST_P (EditorAutomationLifetime, EditorsComeAndGoWhileAHostAutomatesTheEnginesAndTheMode)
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

    for (const int cycle : GetParam())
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

INSTANTIATE_TEST_SUITE_P (AHundred, EditorAutomationLifetime, ::testing::ValuesIn (cycleShares (100, 4)), cycleShareName);
} // namespace
