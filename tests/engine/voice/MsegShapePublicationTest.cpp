// The published MSEG shapes: a voice installs what is published at its next
// block without a lock, an Amp envelope set to MSEG plays the installed shape
// from the next note on, and a replaced shape stays alive until the last
// voice lets go of it, so the audio thread never frees one.
#include <gtest/gtest.h>

#include "engine/voice/MsegShapePublication.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "engine/voice/Synth.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"

#include <array>
#include <memory>
#include <vector>

using namespace OMBRIX::Voice;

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

TEST (MsegShapePublication, AReplacedShapeLivesUntilItsLastPinGoes)
{
    MsegShapePublication publication;
    publication.publish (0, makePoints ({ { 0.0, 0.0, 0.0f }, { 0.1, 1.0, 0.0f } }), makeShapes (1));

    const auto* pinned = publication.pin (0);
    ASSERT_NE (pinned, nullptr);
    std::weak_ptr<const std::vector<ModPoint>> watch = pinned->points;
    EXPECT_EQ (pinned->shapes->size(), 1u);

    publication.publish (0, makePoints ({ { 0.0, 1.0, 0.0f }, { 0.2, 0.0, 0.0f }, { 0.3, 0.5, 0.0f } }), makeShapes (2));
    EXPECT_EQ (publication.getNumRetired(), 1);
    EXPECT_FALSE (watch.expired()) << "pinned by the voice that installed it";

    publication.collectRetired();
    EXPECT_EQ (publication.getNumRetired(), 1);

    const auto* next = publication.pin (0);
    ASSERT_NE (next, pinned);
    EXPECT_EQ (next->points->size(), 3u);
    EXPECT_EQ (next->shapes->size(), 2u) << "the shapes of the same publication";

    // The unpin never frees: the message thread collects it afterwards.
    MsegShapePublication::unpin (pinned);
    EXPECT_FALSE (watch.expired());
    publication.collectRetired();
    EXPECT_TRUE (watch.expired());
    EXPECT_EQ (publication.getNumRetired(), 0);

    // A publication no voice pinned goes at the next publish.
    MsegShapePublication::unpin (next);
    publication.publish (0, makePoints ({ { 0.0, 0.0, 0.0f } }), makeShapes (0));
    EXPECT_EQ (publication.getNumRetired(), 0);

    // Out-of-range envelopes pin nothing and publish nothing; an envelope never published pins nothing.
    publication.publish (7, makePoints ({}), makeShapes (0));
    EXPECT_EQ (publication.pin (-1), nullptr);
    EXPECT_EQ (publication.pin (4), nullptr);
    EXPECT_EQ (publication.pin (1), nullptr);
    EXPECT_EQ (publication.getNumRetired(), 0);
}

TEST (MsegShapePublication, AVoiceKeepsOnePinPerEnvelopeAndTakesNoLock)
{
    MsegShapePublication publication;
    publication.publish (2, makePoints ({ { 0.0, 0.0, 0.0f }, { 0.1, 1.0, 0.0f } }), makeShapes (1));

    OMBRIX::Voice::VoiceBlockValues values;
    auto voice = std::make_unique<SynthVoice>();
    voice->setSettings (&values);
    voice->setMsegShapes (&publication);
    voice->prepareToPlay (48000.0, 64, 2);

    juce::AudioBuffer<float> buffer (2, 64);
    voice->renderNextBlock (buffer, 0, 64); // installs what is published

    const auto* first = publication.pin (2);
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->pinCount.load(), 2u) << "the voice's pin and this one";
    MsegShapePublication::unpin (first);

    int locks = 0, allocations = 0;

    for (int block = 0; block < 4; ++block)
    {
        OMBRIX::Testing::ScopedLockCounter lockCounter;
        OMBRIX::Testing::ScopedAllocationCounter allocationCounter;
        voice->renderNextBlock (buffer, 0, 64);
        locks += lockCounter.count();
        allocations += allocationCounter.count() + allocationCounter.releases();
    }

    EXPECT_EQ (locks, 0);
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (first->pinCount.load(), 1u) << "reading the same shape again adds no pin";

    // Whether a pinned shape is still the one published: the voice's question each block.
    EXPECT_TRUE (publication.isCurrent (2, first));
    EXPECT_FALSE (publication.isCurrent (2, nullptr));
    EXPECT_FALSE (publication.isCurrent (1, first));
    EXPECT_TRUE (publication.isCurrent (1, nullptr)) << "nothing published";
    EXPECT_TRUE (publication.isCurrent (7, nullptr)) << "an index outside 0..3 has nothing";
    EXPECT_FALSE (publication.isCurrent (-1, first));

    // A new shape moves the voice's pin; the old publication is freed once collected.
    publication.publish (2, makePoints ({ { 0.0, 1.0, 0.0f }, { 0.1, 0.0, 0.0f } }), makeShapes (1));
    EXPECT_FALSE (publication.isCurrent (2, first)) << "a new shape is published";
    voice->renderNextBlock (buffer, 0, 64);
    EXPECT_EQ (first->pinCount.load(), 0u);
    publication.collectRetired();
    EXPECT_EQ (publication.getNumRetired(), 0);

    voice.reset();
    const auto* last = publication.pin (2);
    EXPECT_EQ (last->pinCount.load(), 1u) << "a voice that goes lets go of its pins";
    MsegShapePublication::unpin (last);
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

TEST (MsegShapePublication, VoicesShareThePublishedShapeAndInstallItWithoutAllocating)
{
    // Envelope 2 gets a shape (given unsorted); the others are never published and play the fallback.
    MsegShapePublication publication;
    publication.publish (2, makePoints ({ { 0.2, 0.5, 0.0f }, { 0.0, 0.0, 0.0f }, { 0.1, 1.0, 0.0f } }), makeShapes (2));

    OMBRIX::Voice::VoiceBlockValues values;
    std::array<std::unique_ptr<SynthVoice>, 2> voices;

    for (auto& voice : voices)
    {
        voice = std::make_unique<SynthVoice>();
        voice->setSettings (&values);
        voice->setMsegShapes (&publication);
        voice->prepareToPlay (48000.0, 64, 2);
    }

    juce::AudioBuffer<float> buffer (2, 64);
    OMBRIX::Testing::ScopedAllocationCounter allocationCounter;

    for (auto& voice : voices)
        voice->renderNextBlock (buffer, 0, 64); // the first block installs every envelope's shape

    EXPECT_EQ (allocationCounter.count() + allocationCounter.releases(), 0);

    const auto& shared = voices[0]->getMseg (2).getActiveShape();
    EXPECT_EQ (&shared, &voices[1]->getMseg (2).getActiveShape()) << "one shape for every voice, no copy each";
    ASSERT_EQ (shared.points.size(), 3u);
    EXPECT_DOUBLE_EQ (shared.points[1].t, 0.1) << "sorted by time";
    EXPECT_DOUBLE_EQ (shared.length, 0.2);

    for (int envelope : { 0, 1, 3 })
    {
        const auto& fallback = voices[0]->getMseg (envelope).getActiveShape();
        ASSERT_EQ (fallback.points.size(), 2u) << "envelope " << envelope;
        EXPECT_DOUBLE_EQ (fallback.length, 0.001);
    }
}
