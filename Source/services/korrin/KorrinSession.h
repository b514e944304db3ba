/*
    KorrinSession: the client of the maker's local sample-generation engine.

    The processor creates one with its host callbacks, the output folder for
    generated samples, the default feedback ledger and an optional engine URL
    override. Its thread, "OMBRIX KORRIN client", starts only when the user
    first uses the engine, so a processor that never talks to Korrin never
    waits for it. Its settings travel with the sound's host state as the
    "KorrinSession" child. The lease, jobs, artifacts and the checks of the
    settings grow here.
*/
#pragma once

#include "platform/WorkerThreads.h"
#include "processor/BackgroundServices.h"
#include "processor/KorrinHostCallbacks.h"

#include <juce_core/juce_core.h>

#include <mutex>

namespace ombrix::korrin
{
class KorrinSession : public OMBRIX::SessionStateService,
                      private OMBRIX::WorkerThread
{
public:
    /** Creates an idle session; the ledger is replaced by an absolute path in $OMBRIX_KORRIN_FEEDBACK_LEDGER. */
    KorrinSession (KorrinHostCallbacks callbacks,
                   const juce::File& outputFolder,
                   const juce::File& defaultFeedbackLedger,
                   const juce::String& engineUrlOverride);
    ~KorrinSession() override;

    /** Folder the generated samples are written to. */
    const juce::File& getOutputFolder() const noexcept { return outputFolder; }

    /** The feedback ledger file in use. */
    const juce::File& getFeedbackLedgerFile() const noexcept { return feedbackLedger; }

    /** The engine URL override; empty when none was given. */
    const juce::String& getEngineUrlOverride() const noexcept { return engineUrlOverride; }

    /** The "KorrinSession" child of the host state: the generation settings, in their fixed order. */
    juce::ValueTree createStateTree() const override;

    /** Takes the settings a "KorrinSession" child carries; missing ones keep their values (a missing
        "make" reads as "legacy"). Other trees are ignored. */
    void restoreFromStateTree (const juce::ValueTree& tree) override;

    /** Time the thread is given to stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 4000;

private:
    KorrinHostCallbacks host;
    const juce::File outputFolder;
    juce::File feedbackLedger;
    const juce::String engineUrlOverride;

    // The settings as the state child holds them; read and written from any thread.
    mutable std::mutex settingsLock;
    juce::ValueTree settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinSession)
};
} // namespace ombrix::korrin
