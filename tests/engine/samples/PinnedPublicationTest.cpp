// The lock-free sample hand-over: what a publish, a clear and a reclaim do
// with the holders that voices still pin, and the 16-slot capacity.
#include <gtest/gtest.h>

#include "engine/wavetable/SamplePublication.h"

using namespace OMBRIX::Wavetable;

using OMBRIX::Sampling::SampleAsset;

namespace
{
// Once this returns, the caller's pointer is the only owning one, because the local `asset` is
// gone. The watch counts no ownership, so a test that hands the result straight to publish can
// read from `expired()` exactly when the publication let the sample go.
std::shared_ptr<const SampleAsset> makeSample (const juce::String& name, std::weak_ptr<const SampleAsset>* watch = nullptr)
{
    auto asset = std::make_shared<SampleAsset>();
    asset->displayName = name;
    std::shared_ptr<const SampleAsset> shared = asset;

    if (watch != nullptr)
        *watch = shared;

    return shared;
}
} // namespace

TEST (SamplePublication, ReplacedSamplesNobodyPlaysAreFreedAtOnce)
{
    SamplePublication publication;
    EXPECT_EQ (publication.acquire(), nullptr);

    std::weak_ptr<const SampleAsset> a, b;
    EXPECT_TRUE (publication.publish (makeSample ("A", &a)));
    EXPECT_TRUE (publication.publish (makeSample ("B", &b)));
    EXPECT_TRUE (publication.publish (makeSample ("C")));

    // With no pin on A or B, each later publish freed the one it replaced, so nothing waits in the
    // retired list and only C is owned.
    EXPECT_TRUE (a.expired());
    EXPECT_TRUE (b.expired());
    EXPECT_EQ (publication.getNumRetired(), 0);
    EXPECT_TRUE (publication.hasOwnedHolder());
    EXPECT_EQ (publication.acquire()->displayName, "C");
}

TEST (SamplePublication, APinnedSampleOutlivesItsReplacementsUntilTheNoteEnds)
{
    SamplePublication publication;
    std::weak_ptr<const SampleAsset> a, b;
    publication.publish (makeSample ("A", &a));

    // The pin is a raw pointer to the holder. It stays readable through the two publishes below
    // only because the pin keeps that holder from being freed.
    const auto* voice = publication.pin();
    ASSERT_NE (voice, nullptr);
    EXPECT_EQ (voice->source->displayName, "A");

    publication.publish (makeSample ("B", &b));
    publication.publish (makeSample ("C"));

    EXPECT_FALSE (a.expired()) << "the voice still plays A";
    EXPECT_TRUE (b.expired()) << "nobody pinned B";
    EXPECT_EQ (publication.getNumRetired(), 1);
    EXPECT_EQ (voice->source->displayName, "A");

    SamplePublication::unpin (voice);
    EXPECT_FALSE (a.expired()) << "freed by the writer's next pass, not by the reader";
    // Unpinning only gives up the claim; the sample is destroyed here, in the writer's pass over
    // the retired holders.
    publication.reclaimRetired();
    EXPECT_TRUE (a.expired());
    EXPECT_EQ (publication.getNumRetired(), 0);
}

TEST (SamplePublication, SixteenPinnedReplacementsFillTheSlots)
{
    SamplePublication publication;
    std::vector<const SampleSourceHolder*> pins;

    // Each sample is pinned while current and retired by the next publish, so after 17 rounds
    // samples 1 to 16 fill the retired slots and 17 is still current.
    for (int i = 1; i <= 17; ++i)
    {
        ASSERT_TRUE (publication.publish (makeSample (juce::String (i)))) << i;
        pins.push_back (publication.pin());
    }

    EXPECT_EQ (publication.getNumRetired(), 16);
    // Taking 18 would mean retiring the pinned 17, and there is no slot left to hold it.
    EXPECT_FALSE (publication.publish (makeSample ("18")));
    EXPECT_EQ (publication.acquire()->displayName, "17") << "a refused publish changes nothing";

    SamplePublication::unpin (pins.front());
    EXPECT_TRUE (publication.publish (makeSample ("18"))) << "one slot was freed by the publish's own pass";

    // Starts at 1 because the front pin was already given back above; each pin is released once.
    for (size_t i = 1; i < pins.size(); ++i)
        SamplePublication::unpin (pins[i]);
}

TEST (SamplePublication, NullWithdrawsAndClearRetiresWhatAVoicePlays)
{
    SamplePublication publication;
    std::weak_ptr<const SampleAsset> a;
    publication.publish (makeSample ("A", &a));
    EXPECT_TRUE (publication.publish (nullptr));
    EXPECT_EQ (publication.pin(), nullptr);
    EXPECT_TRUE (a.expired());

    // The watch is pointed at a new asset here, so the checks below follow this second A and not
    // the freed one.
    publication.publish (makeSample ("A", &a));
    const auto* voice = publication.pin();
    EXPECT_TRUE (publication.clear());
    EXPECT_EQ (publication.acquire(), nullptr);
    EXPECT_FALSE (a.expired());
    EXPECT_EQ (publication.getNumRetired(), 1);
    EXPECT_EQ (voice->source->displayName, "A");
    SamplePublication::unpin (voice);
    publication.reclaimRetired();
    EXPECT_TRUE (a.expired());

    // An unpinned current sample is freed by the clear itself; a clear of nothing succeeds.
    publication.publish (makeSample ("B", &a));
    EXPECT_TRUE (publication.clear());
    EXPECT_TRUE (a.expired());
    EXPECT_FALSE (publication.hasOwnedHolder());
    EXPECT_TRUE (publication.clear());
}

TEST (SamplePublication, ClearFailsWhenEverySlotStaysPinned)
{
    SamplePublication publication;
    std::vector<const SampleSourceHolder*> pins;

    for (int i = 0; i < 17; ++i)
    {
        publication.publish (makeSample (juce::String (i)));
        pins.push_back (publication.pin());
    }

    // Sixteen pinned holders are retired and the seventeenth is current, so clear can't retire it.
    // Readers get null from then on, yet the publication still owns the holder and a later clear
    // has to finish the job.
    EXPECT_FALSE (publication.clear());
    EXPECT_EQ (publication.acquire(), nullptr) << "withdrawn even so";
    EXPECT_TRUE (publication.hasOwnedHolder());

    for (const auto* pin : pins)
        SamplePublication::unpin (pin);

    // With the pins gone the same call succeeds, and the reclaim after it leaves nothing retired
    // or owned.
    EXPECT_TRUE (publication.clear());
    publication.reclaimRetired();
    EXPECT_EQ (publication.getNumRetired(), 0);
    EXPECT_FALSE (publication.hasOwnedHolder());
}
