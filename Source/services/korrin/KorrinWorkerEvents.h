/*
    What the session's worker learns from the engine, as calls the session
    turns into posts to the message thread. The worker-side parts (the
    engine link and the job runner) report only through this interface, so
    they can be driven and checked on a thread of a test's own.
*/
#pragma once

#include "services/korrin/KorrinArtifact.h"
#include "services/korrin/KorrinProtocol.h"

#include <cstdint>

namespace ombrix::korrin
{
class KorrinWorkerEvents
{
public:
    virtual ~KorrinWorkerEvents() = default;

    /** Every change of the engine state. */
    virtual void engineStatusChanged (const KorrinEngineStatus& status) = 0;
    /** The engine's answer about its models. */
    virtual void modelsKnown (const KorrinModelsInfo& models) = 0;

    /** The engine accepted the job of this generation. */
    virtual void jobAccepted (std::uint64_t token) = 0;
    /** A polled status of the job: every waiting or running one, then the terminal one. */
    virtual void jobStatus (std::uint64_t token, const KorrinJobStatus& status) = 0;
    /** The generation cannot go on: not started, refused or lost. */
    virtual void jobFailed (std::uint64_t token, const juce::String& code, const juce::String& message) = 0;
    /** One variant is on disk. */
    virtual void artifactReady (std::uint64_t token, int variantIndex, const KorrinArtifact& artifact,
                                const juce::String& filePath) = 0;
    /** One variant will not come. */
    virtual void artifactFailed (std::uint64_t token, int variantIndex, const juce::String& message) = 0;
};
} // namespace ombrix::korrin
