#include "services/korrin/KorrinSession.h"

namespace ombrix::korrin
{
KorrinSession::KorrinSession (KorrinHostCallbacks callbacks,
                              const juce::File& outputFolderToUse,
                              const juce::File& defaultFeedbackLedger,
                              const juce::String& urlOverride)
    : OMBRIX::WorkerThread ("OMBRIX KORRIN client"),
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
    stopWorker (kStopTimeoutMs);
}
} // namespace ombrix::korrin

std::unique_ptr<OMBRIX::BackgroundService> OMBRIX::makeKorrinSession (KorrinHostCallbacks hooks,
                                                                      const juce::File& outputFolder,
                                                                      const juce::File& defaultFeedbackLedger,
                                                                      const juce::String& engineUrlOverride)
{
    return std::make_unique<ombrix::korrin::KorrinSession> (std::move (hooks), outputFolder, defaultFeedbackLedger,
                                                            engineUrlOverride);
}
