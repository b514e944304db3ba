/*
    MsegShapes: parsing, publishing and writing back the envelopes' MSEG
    shapes. Message thread; the lists are replaced whole under the shape
    lock, and the revision is raised after each publication.
*/
#include "processor/modulation/MsegShapes.h"

#include "engine/EngineSettings.h"
#include "engine/voice/SynthVoice.h"
#include "processor/state/MsegState.h"

namespace OMBRIX::Processor
{
using namespace OMBRIX;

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

MsegShapes::MsegShapes (EngineSettings& settingsToUse, const Voices& voicesToUse,
                        juce::AudioProcessorValueTreeState& parametersToUse, juce::ChangeBroadcaster& notifier)
    : settings (settingsToUse), voices (voicesToUse), parameters (parametersToUse), editorNotifier (notifier)
{
}

float MsegShapes::readParameter (const char* parameterId) const
{
    // A parameter the layout does not have reads as 0 (false for a switch).
    const auto* value = parameters.getRawParameterValue (parameterId);
    return value != nullptr ? value->load() : 0.0f;
}

void MsegShapes::applyMsegJson (int envelope, const juce::String& text)
{
    if (! isEnvelope (envelope))
        return;

    const auto lfoMode = readParameter (kPlayModeIds[envelope]) >= 0.5f;

    const auto variant = OMBRIX::Envelopes::selectMsegVariantJson (text, lfoMode);
    const auto grid = OMBRIX::Envelopes::readMsegStepGrid (variant);

    for (auto* voice : voices)
        voice->setMsegStepGrid (envelope, grid.enabled, grid.steps);

    std::vector<OMBRIX::Envelopes::ModPoint> points;
    std::vector<OMBRIX::Envelopes::SegmentShape> shapes;
    OMBRIX::Envelopes::parseMsegPoints (variant, points, shapes);
    publishMseg (envelope, std::move (points), std::move (shapes));
}

void MsegShapes::publishMseg (int envelope, std::vector<OMBRIX::Envelopes::ModPoint> points,
                              std::vector<OMBRIX::Envelopes::SegmentShape> shapes)
{
    auto sharedPoints = std::make_shared<const std::vector<OMBRIX::Envelopes::ModPoint>> (std::move (points));
    auto sharedShapes = std::make_shared<const std::vector<OMBRIX::Envelopes::SegmentShape>> (std::move (shapes));

    {
        // The old lists live on until their last reader drops them.
        const juce::ScopedLock sl (shapeLock);
        settings.msegPoints[(size_t) envelope] = std::move (sharedPoints);
        settings.msegShapes[(size_t) envelope] = std::move (sharedShapes);
    }

    publishMsegToVoices (envelope);
}

void MsegShapes::publishMsegToVoices (int envelope)
{
    OMBRIX::Voice::MsegShapePublication::Points points;
    OMBRIX::Voice::MsegShapePublication::Shapes shapes;
    {
        const juce::ScopedLock sl (shapeLock);
        points = settings.msegPoints[(size_t) envelope];
        shapes = settings.msegShapes[(size_t) envelope];
    }
    publication.publish (envelope, std::move (points), std::move (shapes));

    // After the publication (and the step grids set before it): a block that sees the new revision sees both.
    revision.fetch_add (1, std::memory_order_acq_rel);
}

void MsegShapes::ensureDefaultMseg (int envelope, bool msegOn)
{
    {
        const juce::ScopedLock sl (shapeLock);
        OMBRIX::Envelopes::ensureDefaultMseg (editorNotifier, settings.msegPoints[(size_t) envelope],
                                              settings.msegShapes[(size_t) envelope], msegOn);
    }
    publishMsegToVoices (envelope);
}

OMBRIX::Envelopes::MsegPointsPointer MsegShapes::getMsegPoints (int envelope) const
{
    if (! isEnvelope (envelope))
        return {};

    const juce::ScopedLock sl (shapeLock);
    return settings.msegPoints[(size_t) envelope];
}

OMBRIX::Envelopes::MsegShapesPointer MsegShapes::getMsegSegmentShapes (int envelope) const
{
    if (! isEnvelope (envelope))
        return {};

    const juce::ScopedLock sl (shapeLock);
    return settings.msegShapes[(size_t) envelope];
}

juce::String MsegShapes::getMsegJson (int envelope) const
{
    if (! isEnvelope (envelope))
        return "{}";

    const auto points = getMsegPoints (envelope);
    const auto shapes = getMsegSegmentShapes (envelope);
    return OMBRIX::Envelopes::makeMsegJson (points != nullptr ? *points : std::vector<OMBRIX::Envelopes::ModPoint>(),
                                            shapes != nullptr ? *shapes : std::vector<OMBRIX::Envelopes::SegmentShape>());
}

void MsegShapes::syncMsegsFromState()
{
    // The tree listener was detached while the tree was replaced, so every envelope is applied here.
    for (int envelope = 0; envelope < OMBRIX::kNumEnvelopes; ++envelope)
        applyMsegJson (envelope, parameters.state.getProperty (kMsegJsonKeys[envelope]).toString());

    editorNotifier.sendChangeMessage();
}

void MsegShapes::initialiseDefaultMsegs()
{
    for (int envelope = 0; envelope < OMBRIX::kNumEnvelopes; ++envelope)
        publishMseg (envelope, OMBRIX::Envelopes::makeInitialMsegPoints(), OMBRIX::Envelopes::makeInitialMsegShapes());

    // Every sound carries its shapes from the start, so a saved default sound restores as it was made. The
    // tree listener applies each text as it is written.
    for (int envelope = 0; envelope < OMBRIX::kNumEnvelopes; ++envelope)
        parameters.state.setProperty (kMsegJsonKeys[envelope], getMsegJson (envelope), nullptr);
}
} // namespace OMBRIX::Processor
