// The Forge page's sends under AddressSanitizer: a page closed while its send
// is in flight, its delayed calls (time-out, push, Auto-Sends, RESET's polls)
// still waiting on JUCE's timers, its file chooser open and a rail drag still
// held, a hundred times, must leave nothing that a late call, a broadcast or
// the chooser's answer could reach.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "support/SteppedActivityClock.h"
#include "ui/forge/ForgePanel.h"

#include <memory>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

TEST (ForgeSendLifetime, PagesClosedWithASendInFlightTheChooserOpenAndADragHeld)
{
    GuiHarness gui;
    OMBRIX::Testing::SteppedActivityClock activity;
    TarnwickAudioProcessor processor;
    juce::TemporaryFile settingsFile (".settings");
    juce::PropertiesFile settings (settingsFile.getFile(), juce::PropertiesFile::Options());

    for (int cycle = 0; cycle < 100; ++cycle)
    {
        auto page = std::make_unique<ForgePanel> (ForgePageSources { processor.parameters, activity.clock, nullptr, nullptr, {}, &processor.getForgeHandover(), &processor.getSoundState().getUndoHistory(), &processor, {}, &settings });
        page->setSize (1000, 700);
        gui.show (*page);

        auto& sends = *page->getSendController();
        page->getXyPad().setPosition ((float) (cycle % 10) / 10.0f, 0.5f);
        sends.handleSendClicked();
        sends.handlePuckReleased();
        sends.scheduleEditAutoSend (110);
        sends.scheduleStatePush();
        if (cycle % 10 == 0)
            sends.resetForgeGeneration();

        // LOAD opens JUCE's own chooser window, which the page's going must close.
        page->getLoadButton().triggerClick();
        GuiHarness::pump (1);
        ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1) << "the chooser is open";

        auto& rail = page->getZRail();
        gui.mouseDown (rail, { rail.xForValue (0.0f), 16.0f });
        gui.mouseDrag (rail, { rail.xForValue (0.2f), 16.0f });

        // Some cycles let a few of the calls fire, the rest close the page with all of them waiting.
        GuiHarness::pump (cycle % 3 == 0 ? 100 : 1);
        page.reset();
        GuiHarness::pump (1);
        ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "the chooser went with its page";
        processor.sendSynchronousChangeMessage();
    }

    // Every call posted by the last pages falls due after they went, the 7 s send checks last: JUCE
    // frees a delayed call only when it runs.
    GuiHarness::pump (7500);
    SUCCEED();
}
} // namespace
