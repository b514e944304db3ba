/*
    The envelopes' MSEG shapes on the processor's side. A shape lives in the
    sound as the JSON text of "AMP_MSEG_JSON" .. "MOD2_MSEG_JSON"; the
    processor turns it into the point and segment-shape lists the voices
    render and the editor draws (picking the envelope or LFO variant by the
    envelope's play mode, and the step grid), gives them back as JSON, and
    sets the default shapes at construction. Message thread; the lists are
    immutable once published and replaced whole under the MSEG shape lock,
    and the voices read them through the MSEG publication.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/voice/SynthVoice.h"
#include "processor/state/MsegState.h"

namespace
{
const char* const kMsegJsonKeys[OMBRIX::kNumEnvelopes] = { "AMP_MSEG_JSON", "FILTER_MSEG_JSON", "MOD1_MSEG_JSON",
                                                           "MOD2_MSEG_JSON" };
const char* const kPlayModeIds[OMBRIX::kNumEnvelopes] = { "AMP_MSEG_PLAY_MODE", "FILTER_MSEG_PLAY_MODE",
                                                          "MOD1_MSEG_PLAY_MODE", "MOD2_MSEG_PLAY_MODE" };

bool isEnvelope (int envelope) noexcept
{
    return envelope >= 0 && envelope < OMBRIX::kNumEnvelopes;
}
} // namespace

void TarnwickAudioProcessor::applyMsegJson (int envelope, const juce::String& text)
{
    if (! isEnvelope (envelope))
        return;

    const auto lfoMode = readParameter (kPlayModeIds[envelope]) >= 0.5f;

    const auto variant = OMBRIX::Envelopes::selectMsegVariantJson (text, lfoMode);
    const auto grid = OMBRIX::Envelopes::readMsegStepGrid (variant);

    for (auto* voice : synthVoices)
        voice->setMsegStepGrid (envelope, grid.enabled, grid.steps);

    std::vector<OMBRIX::Envelopes::ModPoint> points;
    std::vector<OMBRIX::Envelopes::SegmentShape> shapes;
    OMBRIX::Envelopes::parseMsegPoints (variant, points, shapes);
    publishMseg (envelope, std::move (points), std::move (shapes));
}

void TarnwickAudioProcessor::publishMseg (int envelope, std::vector<OMBRIX::Envelopes::ModPoint> points,
                                          std::vector<OMBRIX::Envelopes::SegmentShape> shapes)
{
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

    // After the publication (and the step grids set before it): a block that sees the new revision sees both.
    msegRevision.fetch_add (1, std::memory_order_acq_rel);
}

OMBRIX::Envelopes::MsegPointsPointer TarnwickAudioProcessor::getMsegPoints (int envelope) const
{
    if (! isEnvelope (envelope))
        return {};

    const juce::ScopedLock sl (msegShapeLock);
    return engineSettings.msegPoints[(size_t) envelope];
}

OMBRIX::Envelopes::MsegShapesPointer TarnwickAudioProcessor::getMsegSegmentShapes (int envelope) const
{
    if (! isEnvelope (envelope))
        return {};

    const juce::ScopedLock sl (msegShapeLock);
    return engineSettings.msegShapes[(size_t) envelope];
}

juce::String TarnwickAudioProcessor::getMsegJson (int envelope) const
{
    if (! isEnvelope (envelope))
        return "{}";

    const auto points = getMsegPoints (envelope);
    const auto shapes = getMsegSegmentShapes (envelope);
    return OMBRIX::Envelopes::makeMsegJson (points != nullptr ? *points : std::vector<OMBRIX::Envelopes::ModPoint>(),
                                            shapes != nullptr ? *shapes : std::vector<OMBRIX::Envelopes::SegmentShape>());
}

void TarnwickAudioProcessor::syncMsegsFromState()
{
    // The tree listener was detached while the tree was replaced, so every envelope is applied here.
    for (int envelope = 0; envelope < OMBRIX::kNumEnvelopes; ++envelope)
        applyMsegJson (envelope, parameters.state.getProperty (kMsegJsonKeys[envelope]).toString());

    sendChangeMessage();
}

void TarnwickAudioProcessor::initialiseDefaultMsegs()
{
    for (int envelope = 0; envelope < OMBRIX::kNumEnvelopes; ++envelope)
        publishMseg (envelope, OMBRIX::Envelopes::makeInitialMsegPoints(), OMBRIX::Envelopes::makeInitialMsegShapes());

    // Every sound carries its shapes from the start, so a saved default sound restores as it was made. The
    // tree listener applies each text as it is written.
    for (int envelope = 0; envelope < OMBRIX::kNumEnvelopes; ++envelope)
        parameters.state.setProperty (kMsegJsonKeys[envelope], getMsegJson (envelope), nullptr);
}
