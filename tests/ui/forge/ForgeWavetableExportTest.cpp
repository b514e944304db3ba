// EXPORT on the Forge page: the file it writes read back as a wavetable,
// the editor kept responsive while the worker renders, and the files a
// failed or abandoned export leaves.
#include "ui/forge/ForgeWavetableExport.h"

#include "ui/forge/ForgePanel.h"
#include "ui/forge/ForgeWavetableSweep.h"

#include "support/GuiHarness.h"
#include "support/ParameterHost.h"
#include "support/ScopedTestFolder.h"
#include "support/StallProbe.h"
#include "support/SteppedActivityClock.h"
#include "ui/forge/ForgeDialogSpy.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <iostream>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

constexpr int kSweepSamples = kForgeSweepFrames * kForgeSweepFrameSize;
/** The finishes' peak ceiling as it reads back from 24 bits: 0.98 may round up by one step. */
constexpr float kCeilingReadBack = 0.98f + 1.0f / 8388608.0f;

struct ExportRig
{
    ExportRig()
    {
        page = std::make_unique<ForgePanel> (ForgePageSources { host.state, activity.clock });
        page->setFileDialogs (std::make_unique<ForgeDialogSpy> (dialogs));
        page->setSize (1000, 700);
    }

    /** EXPORT clicked and answered with the file; returns once the export has reported. */
    void exportTo (const juce::File& file)
    {
        const auto said = dialogs->messages.size();
        page->getExportButton().triggerClick();
        GuiHarness::pump (10);
        ASSERT_NE (dialogs->pendingChooser, nullptr);
        dialogs->choose (file);
        ASSERT_TRUE (GuiHarness::pumpUntil ([this, said]
                                            { return dialogs->messages.size() > said; }));
    }

    ParameterHost host;
    SteppedActivityClock activity;
    std::shared_ptr<ForgeDialogSpy::State> dialogs = std::make_shared<ForgeDialogSpy::State>();
    std::unique_ptr<ForgePanel> page;
};

struct ReadBack
{
    explicit ReadBack (const juce::File& file)
    {
        juce::WavAudioFormat format;
        reader.reset (format.createReaderFor (file.createInputStream().release(), true));
        if (reader == nullptr)
            return;
        samples.setSize (1, (int) reader->lengthInSamples);
        reader->read (&samples, 0, samples.getNumSamples(), 0, true, false);
    }
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::AudioBuffer<float> samples;
};

TEST (ForgeWavetableExport, ANarrowRawSweepReadsBackAsTwoHundredFiftySixEqualTwentyFourBitFrames)
{
    const ScopedTestFolder folder;
    ExportRig rig;
    rig.page->getFinishBox().setSelectedId (1, juce::sendNotificationSync); // raw
    rig.page->setZRange (0.2f, 0.2f);
    rig.exportTo (folder / "sweep.aif");

    ASSERT_EQ (rig.dialogs->choosers.size(), 1u);
    EXPECT_EQ (rig.dialogs->choosers[0].title, "Export Wavetable (.wav)");
    EXPECT_TRUE (rig.dialogs->choosers[0].warnOverwrite);
    EXPECT_FALSE ((folder / "sweep.aif").exists());
    const auto file = folder / "sweep.wav";
    EXPECT_EQ (rig.dialogs->messages.back().title, "Export Successful");
    EXPECT_EQ (rig.dialogs->messages.back().text, "Wavetable exported to:\n" + file.getFullPathName());

    const ReadBack back (file);
    ASSERT_NE (back.reader, nullptr);
    EXPECT_EQ (back.reader->numChannels, 1u);
    EXPECT_EQ (back.reader->bitsPerSample, 24u);
    EXPECT_EQ (back.reader->sampleRate, 44100.0);
    ASSERT_EQ (back.reader->lengthInSamples, kSweepSamples);
    const auto* x = back.samples.getReadPointer (0);
    EXPECT_LE (back.samples.getMagnitude (0, 0, kSweepSamples), kCeilingReadBack);
    EXPECT_GT (back.samples.getMagnitude (0, 0, kSweepSamples), 0.01f);
    int unequalFrames = 0;
    for (int frame = 1; frame < kForgeSweepFrames; ++frame)
        unequalFrames += std::memcmp (x, x + frame * kForgeSweepFrameSize, sizeof (float) * kForgeSweepFrameSize) != 0 ? 1 : 0;
    EXPECT_EQ (unequalFrames, 0);
}

TEST (ForgeWavetableExport, EveryFinishStaysUnderTheCeilingAndTheEditorKeepsRunning)
{
    const ScopedTestFolder folder;
    ExportRig rig;
    // Heavy parents ("AION Morphogenetic Field"), so the worker renders for a while.
    for (int corner = 0; corner < 4; ++corner)
        rig.page->getRecipeBox (corner).setSelectedId (22, juce::sendNotificationSync);
    GuiHarness::pump (200);
    for (const auto finishId : { 2, 3 })
    {
        rig.page->getFinishBox().setSelectedId (finishId, juce::sendNotificationSync);
        GuiHarness::pump (200); // the page's own preview refresh is not the export's
        // The longest gap is the best of up to three exports: an export on the message thread stalls
        // it for the whole render (hundreds of ms) every time, a busy machine only now and then.
        double longestGapMs = 1.0e9;
        for (int run = 0; run < 3 && longestGapMs >= 20.0; ++run)
        {
            StallProbe probe;
            const auto start = juce::Time::getMillisecondCounterHiRes();
            rig.exportTo (folder / "sweep.wav");
            std::cout << "export with heavy parents: " << juce::Time::getMillisecondCounterHiRes() - start << " ms, longest message-thread gap "
                      << probe.longestGapMs << " ms\n";
            EXPECT_EQ (rig.dialogs->messages.back().title, "Export Successful");
            longestGapMs = juce::jmin (longestGapMs, probe.longestGapMs);
        }
        EXPECT_LT (longestGapMs, 20.0) << finishId;
        EXPECT_TRUE (rig.page->getExportButton().isEnabled());

        const ReadBack back (folder / "sweep.wav");
        ASSERT_NE (back.reader, nullptr);
        // Exporting twice to one file leaves one table, not two.
        ASSERT_EQ (back.reader->lengthInSamples, kSweepSamples);
        EXPECT_LE (back.samples.getMagnitude (0, 0, kSweepSamples), kCeilingReadBack) << finishId;
    }
}

TEST (ForgeWavetableExport, TheExportIsTheDesignOfTheMomentTheFileWasChosen)
{
    const ScopedTestFolder folder;
    ExportRig rig;
    rig.page->setZRange (0.0f, 1.0f);
    const auto snapshot = rig.page->captureSnapshot();
    rig.page->getExportButton().triggerClick();
    GuiHarness::pump (10);
    rig.dialogs->choose (folder / "moment.wav");
    EXPECT_FALSE (rig.page->getExportButton().isEnabled());
    rig.page->getXyPad().setPosition (1.0f, 1.0f); // edits while the worker runs change nothing
    rig.page->getExportButton().triggerClick();    // nor does a second EXPORT
    GuiHarness::pump (10);
    EXPECT_EQ (rig.dialogs->choosers.size(), 1u);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&rig]
                                        { return ! rig.page->getWavetableExport().isExporting(); }));

    std::array<std::unique_ptr<OMBRIX::Generators::IGenerator>, 4> parents;
    const auto book = makeRecipeBook();
    for (size_t i = 0; i < 4; ++i)
        for (const auto& entry : book)
            if (entry.name == snapshot.corners[i].recipe)
            {
                parents[i] = entry.makeGenerator();
                parents[i]->setParametersFromSnapshots (snapshot.corners[i].tweaks);
                break;
            }
    juce::AudioBuffer<float> expected;
    ASSERT_TRUE (renderForgeSweep (parents, { snapshot.xyPadX, snapshot.xyPadY, 0.0f, 1.0f, snapshot.finishMode }, expected));
    EXPECT_TRUE (checkForgeWavetableFile (folder / "moment.wav", expected.getReadPointer (0), kSweepSamples).wasOk());
}

TEST (ForgeWavetableExport, AFailedOrAbandonedExportLeavesNoBrokenFile)
{
    const ScopedTestFolder folder;
    {
        ExportRig rig;
        const auto blocker = folder / "blocker";
        blocker.replaceWithText ("a file where a folder should be");
        rig.exportTo (blocker.getChildFile ("sweep.wav"));
        EXPECT_EQ (rig.dialogs->messages.back().title, "Export Failed");
        EXPECT_EQ (rig.dialogs->messages.back().text, "Could not write to file:\n" + blocker.getChildFile ("sweep.wav").getFullPathName());
        EXPECT_EQ (rig.dialogs->messages.back().icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_TRUE (rig.page->getExportButton().isEnabled());

        // A new extension naming a file that exists is confirmed first; Cancel keeps it.
        const auto old = folder / "kept.wav";
        old.replaceWithText ("old");
        rig.page->getExportButton().triggerClick();
        GuiHarness::pump (10);
        rig.dialogs->choose (folder / "kept.aif");
        ASSERT_EQ (rig.dialogs->questions.size(), 1u);
        rig.dialogs->answer (2);
        EXPECT_FALSE (rig.page->getWavetableExport().isExporting());
        EXPECT_EQ (old.loadFileAsString(), "old");
    }
    {
        // The page closed while the worker renders: the worker stops, nothing is written or said.
        ExportRig rig;
        rig.page->getWavetableExport().exportTo (folder / "abandoned.wav");
        const auto start = juce::Time::getMillisecondCounterHiRes();
        rig.page.reset();
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
        GuiHarness::pump (50);
        EXPECT_TRUE (rig.dialogs->messages.empty());
    }
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, "*.wav"), 1); // kept.wav
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles, "*.tmp"), 0);
}
} // namespace
