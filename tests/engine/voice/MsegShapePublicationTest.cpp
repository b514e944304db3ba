// The published MSEG shapes: a voice installs what is published at its next
// block, an Amp envelope set to MSEG plays the installed shape from the next
// note on, and a replaced array stays alive until the last voice lets go of
// it, so the audio thread never frees one.
#include <gtest/gtest.h>

#include "engine/voice/MsegShapePublication.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "engine/voice/Synth.h"

#include <memory>
#include <vector>

using OMBRIX::Envelopes::ModPoint;
using OMBRIX::Envelopes::SegmentShape;
using OMBRIX::Voice::MsegShapePublication;

namespace
{
MsegShapePublication::Points makePoints (std::vector<ModPoint> points)
{
    return std::make_shared<const std::vector<ModPoint>> (std::move (points));
}

MsegShapePublication::Shapes makeShapes (int count)
{
    return std::make_shared<const std::vector<SegmentShape>> ((size_t) count, SegmentShape::linear);
}
} // namespace

TEST (MsegShapePublication, ReplacedArraysLiveUntilTheirLastReaderLetsGo)
{
    MsegShapePublication publication;
    publication.publish (0, makePoints ({ { 0.0, 0.0, 0.0f }, { 0.1, 1.0, 0.0f } }), makeShapes (1));

    MsegShapePublication::Points heldPoints;
    MsegShapePublication::Shapes heldShapes;
    publication.read (0, heldPoints, heldShapes);
    ASSERT_NE (heldPoints, nullptr);
    std::weak_ptr<const std::vector<ModPoint>> watch = heldPoints;

    publication.publish (0, makePoints ({ { 0.0, 1.0, 0.0f }, { 0.2, 0.0, 0.0f } }), makeShapes (1));
    EXPECT_EQ (publication.getNumRetired(), 2);

    // The reader's release no longer frees: the publication still holds the array.
    heldPoints.reset();
    heldShapes.reset();
    EXPECT_FALSE (watch.expired());

    publication.collectRetired();
    EXPECT_TRUE (watch.expired());
    EXPECT_EQ (publication.getNumRetired(), 0);

    // Out-of-range envelopes read nothing and publish nothing.
    publication.publish (7, makePoints ({}), makeShapes (0));
    publication.read (-1, heldPoints, heldShapes);
    EXPECT_EQ (heldPoints, nullptr);
    EXPECT_EQ (publication.getNumRetired(), 0);
}

TEST (MsegShapePublication, AmpMsegPlaysTheInstalledShapeFromTheNextNote)
{
    OMBRIX::Voice::VoiceBlockValues values;
    values.envelopes[0].modeSwitch = 1;
    values.envelopes[0].msegRelease = 0.01f;

    MsegShapePublication publication;
    publication.publish (0, makePoints ({ { 0.0, 1.0, 0.0f }, { 0.5, 1.0, 0.0f } }), makeShapes (1));

    Synth synth;
    auto* voice = new SynthVoice();
    voice->setSettings (&values);
    voice->setMsegShapes (&publication);
    voice->prepareToPlay (48000.0, 256, 2);
    synth.addVoice (voice);
    synth.addSound (new SynthSound());
    synth.setCurrentPlaybackSampleRate (48000.0);

    juce::AudioBuffer<float> buffer (2, 256);
    auto render = [&] (const juce::MidiBuffer& midi)
    {
        buffer.clear();
        synth.renderNextBlock (buffer, midi, 0, 256);
    };

    juce::MidiBuffer on, off;
    on.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    off.addEvent (juce::MidiMessage::noteOff (1, 60), 0);

    // Before the first block the MSEG holds no playable shape: the DAHDSR plays.
    synth.noteOn (1, 60, 0.8f);
    EXPECT_FALSE (voice->usesMsegEnvelope (0));
    render (off);

    for (int i = 0; i < 40 && voice->isVoiceActive(); ++i)
        render ({});

    ASSERT_FALSE (voice->isVoiceActive());

    render (on);
    EXPECT_TRUE (voice->usesMsegEnvelope (0));
    render ({});
    EXPECT_GT (buffer.getMagnitude (0, 0, 256), 0.3f);

    // Released in Envelope mode, the MSEG fades and the voice ends with it.
    render (off);

    for (int i = 0; i < 100 && voice->isVoiceActive(); ++i)
        render ({});

    EXPECT_FALSE (voice->isVoiceActive());
}
