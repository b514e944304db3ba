/*
    The processor's state: the host's state blob (binary XML of the
    "PARAMS_V2" tree with the cutoff envelope law version it was made with),
    the MSEG documents of the four envelopes as the voices and the editor
    read them, the commit the undo history calls back, and the deferred
    clear of the state-load flag. Message thread, apart from the MSEG
    arrays, which the editor reads under the MSEG shape lock and the voices
    through the MSEG publication.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/voice/SynthVoice.h"
#include "processor/state/MsegState.h"

namespace
{
const juce::Identifier kCutoffEnvLawVersionProperty { "cutoffEnvLawVersion" };
} // namespace

//==============================================================================
void TarnwickAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();
    writeCutoffEnvLawVersion (state);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TarnwickAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
    {
        if (xml->hasTagName (parameters.state.getType()))
        {
            auto state = juce::ValueTree::fromXml (*xml);
            // A state saved before the law had a version plays the earlier law.
            cutoffEnvLawVersion.store ((int) state.getProperty (kCutoffEnvLawVersionProperty, 1), std::memory_order_relaxed);

            // While the parameters take their stored values they only hand the
            // voices their tables again: no Forge reset, no stable id rewritten.
            stateLoadInProgress = true;
            parameters.replaceState (state);

            // The stored stable ids name the tables again, whatever slots they have now.
            resolveWavetableSelectionsFromStableIds();
            deferredStateLoadClear.triggerAsyncUpdate();
        }
    }
}

void TarnwickAudioProcessor::writeCutoffEnvLawVersion (juce::ValueTree& tree) const
{
    tree.setProperty (kCutoffEnvLawVersionProperty, getCutoffEnvLawVersion(), nullptr);
}

//==============================================================================
void TarnwickAudioProcessor::applyMsegJson (int envelope, const juce::String& text)
{
    static const char* const playModeIds[OMBRIX::kNumEnvelopes] = { "AMP_MSEG_PLAY_MODE", "FILTER_MSEG_PLAY_MODE",
                                                                    "MOD1_MSEG_PLAY_MODE", "MOD2_MSEG_PLAY_MODE" };
    if (envelope < 0 || envelope >= OMBRIX::kNumEnvelopes)
        return;

    const auto lfoMode = readParameter (playModeIds[envelope]) >= 0.5f;

    const auto variant = OMBRIX::Envelopes::selectMsegVariantJson (text, lfoMode);
    const auto grid = OMBRIX::Envelopes::readMsegStepGrid (variant);

    for (auto* voice : synthVoices)
        voice->setMsegStepGrid (envelope, grid.enabled, grid.steps);

    std::vector<OMBRIX::Envelopes::ModPoint> points;
    std::vector<OMBRIX::Envelopes::SegmentShape> shapes;
    OMBRIX::Envelopes::parseMsegPoints (variant, points, shapes);

    auto sharedPoints = std::make_shared<const std::vector<OMBRIX::Envelopes::ModPoint>> (std::move (points));
    auto sharedShapes = std::make_shared<const std::vector<OMBRIX::Envelopes::SegmentShape>> (std::move (shapes));

    {
        // The old lists live on until their last reader drops them.
        const juce::ScopedLock sl (msegShapeLock);
        engineSettings.msegPoints[(size_t) envelope] = std::move (sharedPoints);
        engineSettings.msegShapes[(size_t) envelope] = std::move (sharedShapes);
    }

    publishMsegToVoices (envelope);
}

void TarnwickAudioProcessor::publishMsegToVoices (int envelope)
{
    OMBRIX::Voice::MsegShapePublication::Points points;
    OMBRIX::Voice::MsegShapePublication::Shapes shapes;
    {
        const juce::ScopedLock sl (msegShapeLock);
        points = engineSettings.msegPoints[(size_t) envelope];
        shapes = engineSettings.msegShapes[(size_t) envelope];
    }
    msegPublication.publish (envelope, std::move (points), std::move (shapes));
}

OMBRIX::Envelopes::MsegPointsPointer TarnwickAudioProcessor::getMsegPoints (int envelope) const
{
    if (envelope < 0 || envelope >= OMBRIX::kNumEnvelopes)
        return {};

    const juce::ScopedLock sl (msegShapeLock);
    return engineSettings.msegPoints[(size_t) envelope];
}

OMBRIX::Envelopes::MsegShapesPointer TarnwickAudioProcessor::getMsegSegmentShapes (int envelope) const
{
    if (envelope < 0 || envelope >= OMBRIX::kNumEnvelopes)
        return {};

    const juce::ScopedLock sl (msegShapeLock);
    return engineSettings.msegShapes[(size_t) envelope];
}

//==============================================================================
void TarnwickAudioProcessor::commitPendingUndoSnapshot()
{
    undoHistory.takePendingCommit();
}

TarnwickAudioProcessor::DeferredStateLoadClear::DeferredStateLoadClear (TarnwickAudioProcessor& ownerToUse)
    : owner (ownerToUse)
{
}

TarnwickAudioProcessor::DeferredStateLoadClear::~DeferredStateLoadClear()
{
    cancelPendingUpdate();
}

void TarnwickAudioProcessor::DeferredStateLoadClear::handleAsyncUpdate()
{
    owner.stateLoadInProgress = false;
}
