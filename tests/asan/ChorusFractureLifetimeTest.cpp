// The Chorus and Fracture panels under AddressSanitizer: a hundred of each come and go while another
// thread runs their modules, so frames keep arriving. Their polls, the host's fades and animator, the
// mandalas' and the monitor's timers must never outlive the panels, and nothing may leak.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"
#include "support/FxModuleFeed.h"
#include "ui/editor/EditorTestFixture.h"
#include "ui/fx/VavavovuzChorusPanel.h"
#include "ui/fx/VavavovuzFracturePanel.h"

#include <atomic>
#include <thread>

namespace
{
using namespace OMBRIX::Testing;

class ChorusFractureLifetime : public EditorTest
{
};

TEST_F (ChorusFractureLifetime, AHundredPanelsOfEachComeAndGoWhileTheirModulesPublishFrames)
{
    openEditor();
    processor->prepareToPlay (48000.0, 512);
    auto& fx = *processor->getFxRack().getFxEngine();
    ASSERT_FALSE (fx.addModuleAt (0, "Chorus", 1).isEmpty());
    ASSERT_FALSE (fx.addModuleAt (1, "Fracture", 4).isEmpty());

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
                       {
                           while (running.load())
                           {
                               feedFxModule (fx, 0);
                               feedFxModule (fx, 1);
                               blocks.fetch_add (1);
                               std::this_thread::sleep_for (std::chrono::milliseconds (1));
                           } });

    const Vavavovuz::FxPanelContext context { *editor, processor->parameters, &fx, &processor->getDisplayPublisher(), editor->getActivityClock() };
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        auto chorus = std::make_unique<Vavavovuz::VavavovuzChorusPanel> (context, 1);
        auto fracture = std::make_unique<Vavavovuz::VavavovuzFracturePanel> (context, 4);
        for (juce::Component* panel : { (juce::Component*) chorus.get(), (juce::Component*) fracture.get() })
        {
            panel->setSize (400, 300);
            gui.show (*panel);
        }
        chorus->tick();
        fracture->tick();
        if (cycle % 3 == 0)
            chorus->cycleVisualizerMode(); // a fade still running when the panel goes
        fracture->setExpanded (cycle % 2 == 0);
        GuiHarness::pump (cycle % 5 == 0 ? 70 : 8);
        chorus.reset();
        fracture.reset();
        GuiHarness::pump (2);
    }

    running = false;
    audio.join();
    EXPECT_GT (blocks.load(), 100);
}
} // namespace
