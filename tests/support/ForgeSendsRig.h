/*
    ForgeSendsRig: a Forge page on a real processor with its sends wired, its
    delayed calls on a virtual clock and its Auto-Send settings in a file of
    its own, for the page's send and Z-rail tests. TransactionLog records the
    undo transaction open at each write of a Forge state property.
*/
#pragma once

#include "processor/forge/ForgeHandover.h"
#include "processor/ProcessorTimer.h"
#include "processor/state/UndoHistory.h"
#include "support/ProcessorFixture.h"
#include "support/SteppedActivityClock.h"
#include "support/VirtualDelayedCalls.h"
#include "ui/forge/ForgePanel.h"

#include <chrono>
#include <thread>

namespace OMBRIX::Testing
{
/** The undo transaction open at each write of the Forge properties, in order. */
struct TransactionLog : juce::ValueTree::Listener
{
    TransactionLog (juce::ValueTree t, const OMBRIX::Processor::UndoHistory& h) : tree (std::move (t)), history (h) { tree.addListener (this); }
    ~TransactionLog() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override
    {
        if (changed == tree && property.toString().contains ("FORGE"))
            entries.push_back (property.toString() + " in " + history.getTransactionLabel());
    }
    juce::ValueTree tree;
    const OMBRIX::Processor::UndoHistory& history;
    std::vector<juce::String> entries;
};

class ForgeSendsRig : public ProcessorFixture
{
public:
    using ProcessorFixture::processor;

    void SetUp() override
    {
        ProcessorFixture::SetUp();
        settings = std::make_unique<juce::PropertiesFile> (settingsFile.getFile(), juce::PropertiesFile::Options());
        makePage();
    }

    void TearDown() override
    {
        page.reset();
        ProcessorFixture::TearDown();
    }

    void makePage()
    {
        page.reset();
        page = std::make_unique<UI::ForgePanel> (UI::ForgePageSources { processor->parameters, activity.clock, nullptr, nullptr, {}, &forge(), &undo(), processor.get(), calls.poster(), settings.get() });
        page->setSize (1000, 700);
    }

    OMBRIX::Processor::ForgeHandover& forge() { return processor->getForgeHandover(); }
    OMBRIX::Processor::UndoHistory& undo() { return processor->getSoundState().getUndoHistory(); }
    UI::ForgeSendController& sends() { return *page->getSendController(); }
    juce::String statusText() { return page->getStatusLabel().getText(); }

    /** Ticks the processor's timer and delivers its broadcasts until the request is installed. */
    bool deliverUntilInstalled (int requestId)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
        while (forge().getForgeRequestState (requestId) != OMBRIX::Processor::ForgeHandover::RequestState::installed)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
            processor->getProcessorTimer().tick();
        }
        processor->dispatchPendingMessages();
        return true;
    }

    void waitForRestart()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
        while (forge().isForgeGeneratorRestarting() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    void releasePuckAt (float x)
    {
        page->getXyPad().setPosition (x, 0.5f);
        sends().handlePuckReleased();
    }

    SteppedActivityClock activity;
    VirtualDelayedCalls calls;
    juce::TemporaryFile settingsFile { ".settings" };
    std::unique_ptr<juce::PropertiesFile> settings;
    std::unique_ptr<UI::ForgePanel> page;
};
} // namespace OMBRIX::Testing
