#include "intent/generation/GenesisCandidateManager.h"
#include "platform/MessageThreadDelivery.h"

namespace ombrix::intent
{
GenesisCandidateManager::GenesisCandidateManager()
    : channel (std::make_shared<OMBRIX::AsyncResultChannel<Delivery>> (OMBRIX::Platform::messageThreadDelivery(), [this] (const Delivery& delivery)
                                                                       { deliver (delivery); }))
{
}

GenesisCandidateManager::~GenesisCandidateManager()
{
    channel->close();
    currentToken->store (0);
    workers.stop (kStopTimeoutMs);
}

void GenesisCandidateManager::setCandidates (juce::Array<GenesisCandidate> newCandidates)
{
    candidates = std::move (newCandidates);
    previewedCandidate.reset();
    acceptedCandidate.reset();
    baseState = juce::ValueTree();
}

bool GenesisCandidateManager::beginPreview (const GenesisCandidate& candidate, const juce::ValueTree& liveState)
{
    for (const auto& entry : candidates)
    {
        if (entry.id != candidate.id)
            continue;

        if (! entry.state.isValid())
            return false;

        baseState = liveState.createCopy();
        previewedCandidate = entry;
        return true;
    }

    return false;
}

juce::ValueTree GenesisCandidateManager::takeBaseState()
{
    auto taken = baseState;
    baseState = juce::ValueTree();
    previewedCandidate.reset();
    return taken;
}

bool GenesisCandidateManager::acceptPreviewed()
{
    if (! previewedCandidate.has_value())
        return false;

    for (const auto& entry : candidates)
    {
        if (entry.id == previewedCandidate->id)
        {
            acceptedCandidate = entry;
            return true;
        }
    }

    return false;
}

void GenesisCandidateManager::startGeneration (GenerationInputs inputs, ResultCallback onResult)
{
    const auto token = nextToken++;
    currentToken->store (token);
    pendingToken = token;
    pendingCallback = std::move (onResult);

    // The job must share nothing with the message thread: the seed is its own deep copy.
    inputs.seed.state = inputs.seed.state.createCopy();
    auto owned = std::make_shared<const GenerationInputs> (std::move (inputs));

    workers.dropQueuedJobs();
    workers.addJob ([owned, token, current = currentToken, out = channel]
                    {
                        const auto stale = [&current, token] { return current->load() != token; };

                        if (stale())
                            return;

                        auto result = std::make_shared<GenerationResult> (generateGenesisCandidates (*owned, stale));

                        if (! stale())
                            out->post ({ token, std::move (result) }); });
}

void GenesisCandidateManager::cancelGeneration()
{
    currentToken->store (0);
    pendingToken = 0;
    pendingCallback = nullptr;
    workers.dropQueuedJobs();
}

void GenesisCandidateManager::deliver (const Delivery& delivery)
{
    if (delivery.token != pendingToken || delivery.result == nullptr)
        return;

    pendingToken = 0;
    auto callback = std::move (pendingCallback);
    pendingCallback = nullptr;

    if (callback)
        callback (*delivery.result);
}
} // namespace ombrix::intent
