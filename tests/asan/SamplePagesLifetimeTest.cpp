// The sample pages' lifetime under AddressSanitizer: a hundred editors, each
// closed with the Synth page's pitch/time popup open or with a sampler bay's
// tempo entry focused and holding a typed tempo. Nothing may be used after
// it is freed, and closing writes nothing. The hundred run as four cases of
// twenty-five, side by side.
#include <gtest/gtest.h>

#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/CycleShares.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/sampleeditor/PitchTimeControls.h"
#include "ui/sampleeditor/PitchTimePopup.h"
#include "ui/sampleeditor/SampleEditorBay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"

#include <memory>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::CycleShare;
using OMBRIX::Testing::cycleShareName;
using OMBRIX::Testing::cycleShares;
using OMBRIX::Testing::GuiHarness;

class SamplePagesLifetime : public ::testing::TestWithParam<CycleShare>
{
};

TEST_P (SamplePagesLifetime, EditorsClosedWithThePopupOpenOrATempoEntryFocused)
{
    getUiSettingsFile().clear();
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    const OMBRIX::Testing::ScopedTestFolder folder;
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    auto& samples = processor->getOscillatorSamples();
    for (const auto oscillator : { 1, 2 })
        samples.loadOscillatorSample (oscillator, OMBRIX::Testing::writeWav (folder / ("tone" + juce::String (oscillator) + ".wav"),
                                                                             OMBRIX::Testing::makeTone (2, 4000, 0.05f))
                                                      .getFullPathName());
    ASSERT_TRUE (GuiHarness::pumpUntil ([&samples]
                                        { return samples.getOscillatorSampleInfo (1).status == OscSampleStatus::Loaded
                                                 && samples.getOscillatorSampleInfo (2).status == OscSampleStatus::Loaded; }));
    const auto tempoOf = [&samples] (int oscillator)
    {
        const auto* record = samples.findSampleRecord (oscillator);
        return record != nullptr ? record->tempo.sourceBpm : -1.0;
    };
    GuiHarness gui;
    const auto windowsBefore = GuiHarness::desktopWindows().size();

    for (const int cycle : GetParam())
    {
        std::unique_ptr<juce::AudioProcessorEditor> created (processor->createEditorIfNeeded());
        ASSERT_NE (created, nullptr);
        gui.show (*created, { 20, 20 });
        auto& editor = dynamic_cast<TarnwickAudioProcessorEditor&> (*created);
        const auto oscillator = 1 + cycle % 2;
        if (cycle % 4 < 2)
        {
            auto& panel = editor.getSynthPanel()->getOscillatorPanel (oscillator);
            panel.showPitchTimePopup();
            auto* popup = panel.getPitchTimePopup();
            ASSERT_NE (popup, nullptr) << cycle;
            auto& entry = popup->getControls().getTempoEditor();
            entry.setVisible (true);
            entry.setText ("141");
            entry.grabKeyboardFocus();
        }
        else
        {
            editor.showSampleEditor (oscillator);
            auto& entry = editor.getSampleEditor()->getBay (oscillator - 1).getPitchTimeControls().getTempoEditor();
            entry.setVisible (true);
            entry.setText ("142");
            entry.grabKeyboardFocus();
        }
        GuiHarness::pump (10);
        // Another test's window on the shared display may take the focus from the entry before the close,
        // and a tempo typed then is taken as the user's: only what the close itself does is judged.
        const auto beforeClose = std::make_pair (tempoOf (1), tempoOf (2));
        created.reset();
        GuiHarness::pump (5);
        EXPECT_EQ (std::make_pair (tempoOf (1), tempoOf (2)), beforeClose) << "closing took no typed tempo, cycle " << cycle;
    }
    GuiHarness::pump (50);
    EXPECT_EQ (GuiHarness::desktopWindows().size(), windowsBefore);
    processor.reset();
    TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
    getUiSettingsFile().clear();
}

INSTANTIATE_TEST_SUITE_P (AHundred, SamplePagesLifetime, ::testing::ValuesIn (cycleShares (100, 4)), cycleShareName);
} // namespace
