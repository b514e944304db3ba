/*
    MsegShapes: the envelopes' MSEG shapes on the processor's side. A shape
    lives in the sound as the JSON text of "AMP_MSEG_JSON" .. "MOD2_MSEG_JSON";
    this turns it into the point and segment-shape lists the voices render and
    the editor draws (picking the envelope or LFO variant by the envelope's
    play mode, and the step grid), gives them back as JSON, and sets the
    default shapes at construction. The lists sit in the engine settings'
    msegPoints and msegShapes, which the processor owns.

    Threads. Every call but getRevision and getPublication is for the message
    thread. The lists are immutable once published and replaced whole under
    the MSEG shape lock, and the voices read them lock-free through the
    publication. The audio thread reads only the revision (acquire), which is
    raised (release) after every publication and step-grid change.
*/
#pragma once

#include "engine/EngineConstants.h"
#include "engine/voice/MsegShapePublication.h"
#include "processor/modulation/DefaultMsegShape.h"
#include "processor/state/SoundStateParticipants.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace OMBRIX
{
struct EngineSettings;
}
namespace OMBRIX::Voice
{
class SynthVoice;
}

namespace OMBRIX::Processor
{
class MsegShapes : public SoundStateParticipants::MsegSteps
{
public:
    using Voices = std::array<OMBRIX::Voice::SynthVoice*, OMBRIX::kNumVoices>;

    /** Works on the settings' MSEG lists, the voices' step grids and the parameter tree; the editor is
        told through the broadcaster. None of them is touched until the first call. */
    MsegShapes (OMBRIX::EngineSettings& settings, const Voices& voices, juce::AudioProcessorValueTreeState& parameters,
                juce::ChangeBroadcaster& editorNotifier);

    /** Makes envelope 0..3 follow an MSEG document, in the variant its play mode selects. */
    void applyMsegJson (int envelope, const juce::String& text);

    /** Replaces envelope e's lists and hands them to the voices. */
    void publishMseg (int envelope, std::vector<OMBRIX::Envelopes::ModPoint> points,
                      std::vector<OMBRIX::Envelopes::SegmentShape> shapes);

    /** Hands envelope e's current lists (engine settings) to the voices. */
    void publishMsegToVoices (int envelope);

    /** Installs the default shape in envelope e when MSEG mode is on and it has no usable shape, then
        hands its lists to the voices. */
    void ensureDefaultMseg (int envelope, bool msegOn);

    /** The envelope's MSEG points (envelope 0..3: Amp, Filter, Mod 1, Mod 2); empty when it has none. */
    OMBRIX::Envelopes::MsegPointsPointer getMsegPoints (int envelope) const;

    /** The envelope's MSEG segment shapes, one per gap between points; empty when it has none. */
    OMBRIX::Envelopes::MsegShapesPointer getMsegSegmentShapes (int envelope) const;

    /** The plain MSEG document of envelope 0..3's current points and shapes; "{}" for another index. */
    juce::String getMsegJson (int envelope) const;

    /** Brings every envelope's published shape in line with its MSEG property, then tells the editor. */
    void syncMsegsFromState() override;

    /** Publishes the initial shape in every envelope and writes its text into the tree. */
    void initialiseDefaultMsegs();

    /** The publication the voices read their shapes from; any thread. */
    OMBRIX::Voice::MsegShapePublication& getPublication() noexcept { return publication; }

    /** Frees the publications no voice pins any more; message thread (the processor timer). */
    void collectRetired() { publication.collectRetired(); }

    /** The count of publications so far (acquire); the audio thread compares it. Lock-free. */
    std::uint32_t getRevision() const noexcept { return revision.load (std::memory_order_acquire); }

private:
    float readParameter (const char* parameterId) const;

    OMBRIX::EngineSettings& settings;
    const Voices& voices;
    juce::AudioProcessorValueTreeState& parameters;
    juce::ChangeBroadcaster& editorNotifier;
    juce::CriticalSection shapeLock;
    OMBRIX::Voice::MsegShapePublication publication;
    std::atomic<std::uint32_t> revision { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsegShapes)
};
} // namespace OMBRIX::Processor
