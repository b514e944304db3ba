// Intent previews on the message thread while a host's own threads save and
// restore the instance over and over, under ThreadSanitizer: the host's
// saves are served from the sound state's snapshot and its restores are
// posted to the message thread, where they supersede or drop the preview;
// no race, no deadlock, and the newest blob the host gave is the sound.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "support/Vst3TestHost.h"

using namespace OMBRIX::Processor;

namespace
{
juce::MemoryBlock blobWithDecay (TarnwickAudioProcessor& processor, float decay)
{
    auto* parameter = processor.parameters.getParameter ("DECAY");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (decay));
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

juce::ValueTree candidate (int round)
{
    juce::ValueTree tree ("PARAMS_V2");
    tree.setProperty ("ATTACK", 0.1f + 0.01f * (float) (round % 50), nullptr);
    tree.setProperty ("FILTER1_CUTOFF", 500.0f + 37.0f * (float) round, nullptr);
    tree.setProperty (round % 2 == 0 ? "REVERB_MIX" : "CHORUS_MIX", 0.3f, nullptr);
    return tree;
}
} // namespace

TEST (IntentPreviewHostTraffic, PreviewsSurviveHostThreadsSavingAndRestoringAndTheNewestBlobWins)
{
    TarnwickAudioProcessor processor;
    const auto* decay = processor.parameters.getRawParameterValue ("DECAY");
    std::vector<juce::MemoryBlock> blobs { blobWithDecay (processor, 0.3f), blobWithDecay (processor, 0.6f),
                                           blobWithDecay (processor, 1.7f) };
    blobWithDecay (processor, 0.9f);

    auto& intent = processor.getIntentTransactions();
    auto previews = 0, restores = 0, accepts = 0;

    {
        OMBRIX::Testing::HostStateTraffic host (processor, blobs, 2, 20);

        for (int round = 0; round < 8; ++round)
        {
            juce::String message;

            if (intent.previewIntentCandidate (candidate (round), &message))
                ++previews;

            // Half the previews wait while the host's posted calls run, and a restore among them drops the
            // preview; the others are kept or restored at once.
            if (round % 2 == 1)
                OMBRIX::Testing::pumpMessages (40);

            if (round % 4 == 0 ? intent.acceptIntentPreview (&message) : intent.restoreIntentPreview (&message))
                ++(round % 4 == 0 ? accepts : restores);

            OMBRIX::Testing::pumpMessages (20);
        }

        host.stop();
        EXPECT_GT (host.getSaves(), 0);
        EXPECT_GT (host.getRestores(), 1);
    }

    // A blob the message thread did not take in time waits for the processor's timer.
    for (int i = 0; i < 200 && std::abs (decay->load() - 1.7f) > 1.0e-4f; ++i)
        OMBRIX::Testing::pumpMessages (20);

    EXPECT_NEAR (decay->load(), 1.7f, 1.0e-4f) << "the newest blob the host gave is the sound";
    EXPECT_GT (previews, 0);
    EXPECT_GT (restores + accepts, 0);
    EXPECT_FALSE (processor.getSoundState().getStateAuthority()->isBusy());
}
