#include "services/korrin/KorrinSession.h"

#include "processor/WorkerThreads.h"

namespace ombrix::korrin
{
KorrinSession::KorrinSession (KorrinHostCallbacks callbacks,
                              const juce::File& outputFolderToUse,
                              const juce::File& defaultFeedbackLedger,
                              const juce::String& urlOverride)
    : juce::Thread ("OMBRIX KORRIN client"),
      host (std::move (callbacks)),
      outputFolder (outputFolderToUse),
      feedbackLedger (defaultFeedbackLedger),
      engineUrlOverride (urlOverride)
{
    const auto ledgerOverride = juce::SystemStats::getEnvironmentVariable ("OMBRIX_KORRIN_FEEDBACK_LEDGER", {});

    // A relative path has no defined base here, so only an absolute one is taken.
    if (juce::File::isAbsolutePath (ledgerOverride))
        feedbackLedger = juce::File (ledgerOverride);
}

KorrinSession::~KorrinSession()
{
    signalThreadShouldExit();
    notify();
    stopThread (kStopTimeoutMs);
}

void KorrinSession::run()
{
    OMBRIX::labelCurrentWorkerThread (getThreadName());

    while (! threadShouldExit())
        wait (OMBRIX::kWorkerWakeIntervalMs);
}
} // namespace ombrix::korrin
