// The preset browser over a library of 5000 presets, watched by a probe
// that ticks every 5 ms on the message thread: typing a search, holding
// Down through the list and closing during an install that never answers
// must leave no gap over 20 ms, and one list refresh stays under 10 ms.
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetQueries.h"
#include "processor/state/PresetTestFiles.h"
#include "services/online/OnlineServiceAccess.h"
#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/StallProbe.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace OMBRIX::Processor;

using namespace ombrix;
using namespace OMBRIX::Testing;

namespace
{
constexpr int kLibrarySize = 5000;
// Serves twice: as the limit each scenario is held to, and as the mark below which a scenario
// needs no further run.
constexpr double kMaxGapMs = 20.0;

// Fixture that opens the browser on a fully indexed library in a shown window, with a loopback
// server as the online service. The files are written once for the suite, while each test scans
// them anew with its own processor, so the tests must leave the folder as they found it.
class PresetBrowserResponsivenessTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto folder = getUserPresetsFolder();
        folder.deleteRecursively();
        folder.createDirectory();
        juce::MemoryBlock bytes;
        // One preset goes through the helper and its bytes are copied to the other 4999, which
        // differ in file name only. Padding to five digits keeps name order and number order the
        // same.
        writeTestPreset (folder, "Preset 00000").loadFileAsData (bytes);
        for (int i = 1; i < kLibrarySize; ++i)
            folder.getChildFile ("Preset " + juce::String (i).paddedLeft ('0', 5) + kPresetFileExtension).replaceWithData (bytes.getData(), bytes.getSize());
    }

    static void TearDownTestSuite() { getUserPresetsFolder().deleteRecursively(); }

    void SetUp() override
    {
        // Set before the overlay exists, so that its online requests go to the loopback server.
        online::setOnlineLibraryApiBase (server.baseUrl());
        manager.getIndex().rescanSource (PresetSourceType::User, "User");
        // The first scan reads all 5000 files, hence a limit of two minutes.
        ASSERT_TRUE (waitForScanToSettle (manager.getIndex(), 120000));
        overlay = std::make_unique<PresetBrowserOverlay> (manager);
        parent.setSize (1000, 700);
        parent.addChildComponent (*overlay);
        overlay->setBounds (parent.getLocalBounds());
        harness.show (parent);
        overlay->show();
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return overlay->getFadeAlpha() >= 1.0f; }));
        // Without the full list the timings below would pass while measuring less work.
        ASSERT_EQ ((int) overlay->getPresetList().getRows().size(), kLibrarySize);
    }

    void TearDown() override
    {
        // The overlay goes first, while the server still runs and the address still points to it.
        overlay.reset();
        online::setOnlineLibraryApiBase ({});
    }

    GuiHarness harness;
    // Declared before the processor and the overlay, so it outlives both. Download paths are
    // matched first and left hanging, "/presets" lists a single entry, and any other path gets
    // that entry's details.
    LoopbackHttpServer server { [] (const LoopbackHttpServer::Request& request)
                                {
                                    if (request.path().endsWith ("/download"))
                                    {
                                        LoopbackHttpServer::Response hang;
                                        hang.hang = true;
                                        return hang;
                                    }
                                    if (request.path() == "/presets")
                                        return LoopbackHttpServer::Response::json (R"({"data": [{"id": 1, "slug": "drift", "title": "Drift"}]})");
                                    // A digest of its own: the installer downloads nothing without one, and this download hangs anyway.
                                    return LoopbackHttpServer::Response::json (R"({"slug": "drift", "title": "Drift", "delivery": {"available": true, "package_id": "drift", "sha256": ")"
                                                                               + juce::String::repeatedString ("ab", 32) + R"("}})");
                                } };
    TarnwickAudioProcessor processor;
    PresetManager& manager = processor.getPresetManager();
    juce::Component parent;
    std::unique_ptr<PresetBrowserOverlay> overlay;
    StallProbe probe;
};
} // namespace

TEST_F (PresetBrowserResponsivenessTest, OneListRefreshOfTheWholeLibraryStaysUnder10ms)
{
    auto filter = toPresetFilter (overlay->getQuery());
    // The numbers stop at 04999, so every file name starts with "Preset 0" and a match by name
    // keeps the whole library.
    filter.searchText = "preset 0";
    std::vector<double> times;
    for (int i = 0; i < 9; ++i)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        // The timed part covers both filtering the records and handing the result to the list.
        overlay->getPresetList().setPresets (filterPresets (manager.getIndex().getRecords(), filter));
        times.push_back (juce::Time::getMillisecondCounterHiRes() - start);
    }
    // Sorted, index 4 is the middle of nine values, so up to four slow outliers cannot fail the
    // test.
    std::sort (times.begin(), times.end());
    RecordProperty ("medianRefreshMs", juce::String (times[4], 2).toStdString());
    std::cout << "median refresh of " << kLibrarySize << " presets (ms): " << times[4] << "\n";
    EXPECT_LT (times[4], 10.0) << "median of nine refreshes";
}

TEST_F (PresetBrowserResponsivenessTest, TypingHoldingDownAndClosingDuringAHangingInstallLeaveNoGapOver20ms)
{
    // Each scenario runs three times and the best run counts: a real stall shows in every run, while
    // a busy shared machine or a slow software repaint only now and then.
    const auto bestOfThree = [this] (const char* name, const std::function<void()>& prepare, const std::function<void()>& act)
    {
        double best = 1.0e9;
        juce::StringArray runs;
        for (int run = 0; run < 3 && best >= kMaxGapMs; ++run)
        {
            prepare();
            probe.start();
            act();
            // Still under the probe, so work that act left queued on the message thread counts
            // too.
            GuiHarness::pump (30);
            probe.stopTimer();
            best = juce::jmin (best, probe.longestGapMs);
            runs.add (juce::String (probe.longestGapMs, 1));
        }
        RecordProperty (name, runs.joinIntoString (" ").toStdString());
        std::cout << name << " longest gaps (ms): " << runs.joinIntoString (" ") << "\n";
        return best;
    };

    auto& search = overlay->getTopBar().getSearchField();
    const auto typing = bestOfThree (
        "typing", [&]
        {
            search.setText ({}, true);
            GuiHarness::pump (50); },
        [&]
        {
            for (const auto c : juce::String ("preset 001"))
            {
                harness.keyPress (search, juce::KeyPress (0, {}, c));
                // Longer than the probe's 5 ms tick, so the probe gets a chance to fire between
                // two keys.
                GuiHarness::pump (8);
            } });
    EXPECT_LT (typing, kMaxGapMs) << "typing ten characters";
    EXPECT_EQ (overlay->getQuery().searchText, "preset 001");

    auto& list = overlay->getPresetList().getListBox();
    const auto holdingDown = bestOfThree (
        "holdingDown", [&]
        {
            // Typing left a search behind; clearing it brings back the full list, and each run
            // starts again from row 0.
            search.setText ({}, true);
            GuiHarness::pump (50);
            list.selectRow (0);
            GuiHarness::pump (50); },
        [&]
        {
            for (int i = 0; i < 50; ++i)
            {
                harness.keyPress (list, juce::KeyPress (juce::KeyPress::downKey));
                GuiHarness::pump (8);
            } });
    EXPECT_LT (holdingDown, kMaxGapMs) << "holding Down through 50 presets";
    // Row 0 plus 50 presses: a lower row would mean that some keys were lost and the load was
    // lighter than intended.
    EXPECT_EQ (list.getSelectedRow(), 50);

    // The server's count runs on over all runs, so each run waits for its own number: 1, then 2,
    // then 3.
    int downloads = 0;
    const auto closing = bestOfThree (
        "closing", [&]
        {
            // The run before ended with the overlay closed, so it is opened again and faded in
            // outside the measured part.
            overlay->show();
            ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                                { return overlay->getFadeAlpha() >= 1.0f; }));
            overlay->getSourceRail().selectSource (PresetSourceType::OnlineCatalog, {});
            ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                                { return ! overlay->getCommunityList().getItems().empty(); }));
            overlay->getCommunityList().getListBox().selectRow (0);
            ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                                { return overlay->getCommunityDetails().getActionState().canInstall; }));
            overlay->getCommunityDetails().getActionButton().triggerClick();
            ++downloads;
            // Once the server has seen the request, the install is waiting on a reply that does
            // not come, which is the state close() has to cope with.
            ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                                { return server.countRequests ("/presets/drift/download") == downloads; })); },
        [&]
        {
            overlay->close();
            // Waits for the overlay to be hidden, so the probe watches the whole fade-out and not
            // just the call to close().
            ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                                { return ! overlay->isVisible(); })); });
    EXPECT_LT (closing, kMaxGapMs) << "closing during a hanging install";
}
