// The render a note plays from an oscillator's prepared set: its own note
// render inside the set's range, the root render otherwise, and the raw
// sample whenever the set belongs to another sample; and a voice pinning
// the set it chose from for the whole note.
#include "engine/samples/PitchTimePreparedSet.h"

#include "engine/voice/SynthVoice.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Sampling;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Voice;

using OMBRIX::Sampling::PitchTimePreparedSet;
using OMBRIX::Sampling::SampleAsset;

namespace
{
// The buffer is silent because the tests tell samples apart by id or pointer, not by sound. An
// empty hash leaves the asset id as the sample's identity.
std::shared_ptr<SampleAsset> makeSample (const juce::String& id, const juce::String& hash = {})
{
    auto sample = std::make_shared<SampleAsset>();
    sample->assetId = id;
    sample->contentHash = hash;
    sample->numChannels = 1;
    sample->lengthSamples = 64;
    sample->buffer.setSize (1, 64);
    sample->buffer.clear();
    return sample;
}

// A Keep Length set of notes 58..62 prepared from "a", without a render for note 61.
std::shared_ptr<PitchTimePreparedSet> makeSet()
{
    auto set = std::make_shared<PitchTimePreparedSet>();
    set->sourceKey = "a";
    set->rootNote = 60;
    set->lowNote = 58;
    set->highNote = 62;

    // Renders are indexed by the note number itself. Note 61 lies within 58..62 but keeps an empty
    // slot, so a range check alone cannot pass for a lookup.
    for (int note : { 58, 59, 60, 62 })
        set->noteRenders[(size_t) note] = makeSample ("render" + juce::String (note));

    set->rootRender = makeSample ("root");
    return set;
}
} // namespace

TEST (PitchTimePreparedSet, ANotePlaysItsOwnRenderInsideTheRangeAndTheRootRenderOutsideIt)
{
    const auto set = makeSet();
    const auto sample = makeSample ("a");

    struct Case
    {
        int note;
        juce::String expected;
        double preparedNote;
    };

    // Both ends of the range belong to it. 61 is in range with an empty slot, 57 and 63 are one
    // step outside, and -5 and 200 must be turned away before the note becomes an index, since -5
    // cast to size_t is huge. A preparedNote of -1 marks a choice that is no note's own render.
    const Case cases[] = {
        { 58, "render58", 58.0 },
        { 62, "render62", 62.0 },
        { 60, "render60", 60.0 },
        { 61, "root", -1.0 },
        { 57, "root", -1.0 },
        { 63, "root", -1.0 },
        { 200, "root", -1.0 },
        { -5, "root", -1.0 },
    };

    for (const auto& c : cases)
    {
        const auto choice = OMBRIX::Sampling::choosePreparedSample (set.get(), sample.get(), c.note);
        ASSERT_NE (choice.source, nullptr) << c.note;
        EXPECT_EQ (choice.source->assetId, c.expected) << c.note;
        EXPECT_EQ (choice.preparedNote, c.preparedNote) << c.note;
    }
}

TEST (PitchTimePreparedSet, ASetOfAnotherSampleOrWithoutRendersFallsBackToTheSample)
{
    const auto set = makeSet();
    const auto other = makeSample ("b");
    // The set has a render for note 60, but its key "a" does not match "b", so the key decides
    // before the note does.
    auto choice = OMBRIX::Sampling::choosePreparedSample (set.get(), other.get(), 60);
    EXPECT_EQ (choice.source, other.get());
    EXPECT_EQ (choice.preparedNote, -1.0);

    // A sample without an asset id is known by its content hash.
    const auto hashed = makeSample ({}, "a");
    EXPECT_EQ (OMBRIX::Sampling::choosePreparedSample (set.get(), hashed.get(), 60).source->assetId, "render60");

    // With neither a render for 61 nor a root render, the matching set has nothing to offer and
    // the raw sample is the last resort.
    auto bare = makeSet();
    bare->rootRender = nullptr;
    const auto sample = makeSample ("a");
    choice = OMBRIX::Sampling::choosePreparedSample (bare.get(), sample.get(), 61);
    EXPECT_EQ (choice.source, sample.get());

    EXPECT_EQ (OMBRIX::Sampling::choosePreparedSample (nullptr, sample.get(), 60).source, sample.get());
    EXPECT_EQ (OMBRIX::Sampling::choosePreparedSample (set.get(), nullptr, 60).source, nullptr);
}

TEST (PitchTimePreparedSet, AVoiceKeepsTheSetItChoseFromForTheWholeNote)
{
    OMBRIX::Voice::VoiceBlockValues values;
    // The array counts oscillators from 0 while the voice's getters below count from 1, so this
    // entry is oscillator 1.
    values.oscillators[0].engineType = 2;
    SynthVoice voice;
    voice.setSettings (&values);
    voice.prepareToPlay (48000.0, 256, 2);

    SamplePublication samples;
    PreparedSetPublication sets;
    const auto sample = makeSample ("a");
    samples.publish (sample);
    // No local pointer to the set is kept, or the expiry check at the end could not succeed.
    sets.publish (makeSet());
    voice.setSamplePublications (&samples, nullptr);
    // Both oscillators get the set but only the first gets a sample, so the null pin of oscillator
    // 2 comes from its missing sample.
    voice.setPitchTimePublications (&sets, &sets);

    voice.startNote (62, 1.0f, nullptr, 8192);
    const auto* held = voice.getPinnedPreparedSet (1);
    ASSERT_NE (held, nullptr);
    EXPECT_EQ (voice.getSampleChoice (1).source->assetId, "render62");
    EXPECT_EQ (voice.getSampleChoice (1).preparedNote, 62.0);
    EXPECT_EQ (voice.getPinnedPreparedSet (2), nullptr) << "oscillator 2 plays no sample";
    EXPECT_EQ (voice.getSampleChoice (2).source, nullptr);

    // A weak pointer watches the set's lifetime without extending it.
    const std::weak_ptr<const PitchTimePreparedSet> first = held->source;
    sets.publish (nullptr);
    sets.reclaimRetired();
    EXPECT_FALSE (first.expired()) << "the note keeps the set it started with";

    // The next note finds no set and plays the sample itself.
    voice.startNote (60, 1.0f, nullptr, 8192);
    EXPECT_EQ (voice.getPinnedPreparedSet (1), nullptr);
    EXPECT_EQ (voice.getSampleChoice (1).source, sample.get());
    // Reclaiming has to follow the second startNote, which let go of the old pin; the same call
    // during the first note had to leave the set alive.
    sets.reclaimRetired();
    EXPECT_TRUE (first.expired());

    // Stopping without a tail drops the pinned sample and the choice at once.
    voice.stopNote (0.0f, false);
    EXPECT_EQ (voice.getPinnedSample (1), nullptr);
    EXPECT_EQ (voice.getSampleChoice (1).source, nullptr);
}
