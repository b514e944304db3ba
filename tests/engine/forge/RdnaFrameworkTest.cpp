// The realtime DNA framework's numbers: the three change hashes byte by byte,
// the voice-state arena limits, the realtime section flag and the runtime
// geometry the coordinator starts every runtime with.
#include "engine/forge/RdnaHashes.h"
#include "engine/forge/RdnaMaterialRuntime.h"
#include "engine/forge/RdnaRealtimeSection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace
{
using namespace obdna;

// Start value of the expected hashes. It must equal the one the hash code starts from, because
// input that adds no bytes is expected to return it unchanged.
constexpr std::uint64_t kBasis = 0x14650fb0739d0383ull;
constexpr std::uint64_t kPrime = 0x100000001b3ull;

// FNV-1a over the given bytes, written out here so the hashes' byte order is checked independently.
std::uint64_t fnv (const std::vector<std::uint8_t>& bytes)
{
    // Each byte is XORed in before the multiplication, which is the FNV-1a order, and the 64-bit
    // product wraps modulo 2^64. An empty vector returns kBasis.
    auto h = kBasis;
    for (const auto b : bytes)
        h = (h ^ b) * kPrime;
    return h;
}

// Adds the bytes as they lie in memory. Callers pass one field at a time with its size, so no
// struct padding can slip into the expected stream.
void append (std::vector<std::uint8_t>& bytes, const void* data, size_t size)
{
    const auto* p = static_cast<const std::uint8_t*> (data);
    bytes.insert (bytes.end(), p, p + size); // x86-64 is little-endian
}

// These two serve as distinct non-null pointers: one makes a mutation block count as set, the
// other shows that swapping the function leaves the hash alone.
bool mutateNothing (float*, int, int, const RdnaMutationBlock&) { return false; }
bool mutateAlso (float*, int, int, const RdnaMutationBlock&) { return true; }

// Fills the values from index 0 and raises count with each one, so { 1.0f, -0.5f } ends with count
// 2. The length is not checked here, so the list must fit the array.
RdnaControlValues values (std::initializer_list<float> list)
{
    RdnaControlValues v;
    for (const auto x : list)
        v.values[(size_t) v.count++] = x;
    return v;
}

TEST (RdnaHashes, ControlValuesHashTheirValidValuesAndASetMutation)
{
    EXPECT_EQ (hashControlValues (RdnaControlValues {}), kBasis) << "no values, no mutation: the basis itself";

    // Two floats make a stream of eight bytes. The count is not part of it, unlike in the
    // structural hash, which mixes it in.
    auto v = values ({ 1.0f, -0.5f });
    std::vector<std::uint8_t> bytes;
    append (bytes, &v.values[0], 4);
    append (bytes, &v.values[1], 4);
    EXPECT_EQ (hashControlValues (v), fnv (bytes));

    // Values beyond count, and the fields of a block without a function, are not hashed.
    auto beyond = v;
    beyond.values[5] = 9.0f;
    beyond.mutation.mode = 3;
    beyond.mutation.seed = 77;
    EXPECT_EQ (hashControlValues (beyond), hashControlValues (v));

    // With a function: the tag, then every field in order (never the pointer itself).
    v.mutation.apply = mutateNothing;
    v.mutation.mode = 5;
    v.mutation.seed = 0x0102030405060708ull;
    v.mutation.amount = 0.25f;
    v.mutation.gain = 0.5f;
    v.mutation.mutateModePlusOne = 3;
    v.mutation.mutateSeed = 42;

    // The vector still holds the two floats, so the mutation block extends the same stream instead
    // of starting a second hash. Fields left at their defaults, such as density, are hashed as
    // well.
    const auto& m = v.mutation;
    append (bytes, "T51R", 4);
    append (bytes, &m.mode, 4);
    append (bytes, &m.seed, 8);
    for (const auto* f : { &m.amount, &m.density, &m.decay, &m.gain, &m.mutateAmount, &m.mutateDensity, &m.mutateDecay, &m.mutateGain })
        append (bytes, f, 4);
    append (bytes, &m.mutateModePlusOne, 4);
    // Four zero bytes between mutateModePlusOne and mutateSeed count towards the hash. The block
    // adds 4 + 4 + 8 + 32 + 4 + 4 + 8 = 64 bytes, 72 with the two floats.
    const std::uint32_t zero = 0;
    append (bytes, &zero, 4);
    append (bytes, &m.mutateSeed, 8);
    EXPECT_EQ (hashControlValues (v), fnv (bytes));

    auto otherFunction = v;
    otherFunction.mutation.apply = mutateAlso;
    EXPECT_EQ (hashControlValues (otherFunction), hashControlValues (v));

    auto otherSeed = v;
    otherSeed.mutation.mutateSeed = 43;
    EXPECT_NE (hashControlValues (otherSeed), hashControlValues (v));
}

TEST (RdnaHashes, StructuralHashTakesTheMaskedValuesAndIsNeverZero)
{
    auto v = values ({ 1.0f, 2.0f, 3.0f });
    EXPECT_EQ (hashStructuralControls (v, 0), kBasis ^ 3u) << "an empty mask: basis XOR count";

    // Bit 2 of the mask picks values[2], so 3.0f alone is hashed. The count of 3 is XORed into the
    // finished hash, not appended as bytes.
    std::vector<std::uint8_t> bytes;
    append (bytes, &v.values[2], 4);
    EXPECT_EQ (hashStructuralControls (v, 0b100), fnv (bytes) ^ 3u);

    auto changedElsewhere = v;
    changedElsewhere.values[0] = 7.0f;
    changedElsewhere.mutation.apply = mutateNothing;
    EXPECT_EQ (hashStructuralControls (changedElsewhere, 0b100), hashStructuralControls (v, 0b100)) << "only masked values count";

    EXPECT_EQ (hashEngineId ("hme"), fnv ({ 'h', 'm', 'e' }));
    EXPECT_EQ (hashEngineId (juce::String::fromUTF8 ("forge.\xc3\xa9")), fnv ({ 'f', 'o', 'r', 'g', 'e', '.', 0xc3, 0xa9 })) << "UTF-8 bytes";
    EXPECT_NE (hashEngineId ("forge.classic_saw"), hashEngineId ("hme"));
}

TEST (RdnaFramework, AnEngineMustFitTheVoiceArena)
{
    const struct
    {
        // Both limits are inclusive: 4096 bytes aligned to 64 still fit. The failing rows each
        // break one limit, so neither check can hide the other, and a state of zero bytes is
        // accepted.
        size_t bytes, align;
        bool fits;
    } cases[] = { { 4096, 64, true }, { 1, 1, true }, { 0, 16, true }, { 4097, 64, false }, { 4096, 128, false }, { 8192, 8, false } };

    for (const auto& c : cases)
    {
        RdnaEngineDescriptor descriptor;
        descriptor.voiceStateBytes = c.bytes;
        descriptor.voiceStateAlign = c.align;
        EXPECT_EQ (fitsVoiceArena (descriptor), c.fits) << c.bytes << " bytes aligned to " << c.align;
    }

    RdnaVoiceArena arena;
    EXPECT_EQ (sizeof (arena), kRdnaVoiceArenaBytes);
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (arena.data()) % kRdnaVoiceArenaAlign, 0u);
}

TEST (RdnaFramework, TheRealtimeSectionFlagBelongsToItsThreadAndNests)
{
    EXPECT_FALSE (isRealtimeSection());

    {
        const ScopedRealtimeSection outer;
        EXPECT_TRUE (isRealtimeSection());

        // Starts as true so that the check below passes only if the other thread really ran and
        // wrote false.
        bool seenElsewhere = true;
        std::thread other ([&]
                           { seenElsewhere = isRealtimeSection(); });
        // Joining first makes the other thread's write visible here and keeps the read from racing
        // with it.
        other.join();
        EXPECT_FALSE (seenElsewhere);

        {
            // Ending this section must not simply clear the flag: the outer one is still open and
            // the check after the block expects true.
            const ScopedRealtimeSection inner;
            EXPECT_TRUE (isRealtimeSection());
        }

        EXPECT_TRUE (isRealtimeSection()) << "the inner section ends inside the outer one";
    }

    EXPECT_FALSE (isRealtimeSection());
}

TEST (RdnaFramework, RuntimesStartWithTheRatesHopGeometry)
{
    // 256 samples at 48 kHz, 512 at 96 kHz and 1024 at 192 kHz all last about 5.3 ms. A rate of
    // zero or NAN, which compares false with every number, must still yield the 256-sample hop.
    const struct
    {
        double rate;
        int hop;
    } cases[] = { { 44100.0, 256 }, { 48000.0, 256 }, { 72000.0, 512 }, { 96000.0, 512 }, { 192000.0, 1024 }, { 22050.0, 256 }, { 0.0, 256 }, { NAN, 256 } };

    for (const auto& c : cases)
    {
        const auto config = makeRdnaRuntimeConfig (c.rate);
        EXPECT_EQ (config.hopSamples, c.hop) << c.rate;
        EXPECT_EQ (config.deadlineHops, 2) << c.rate;
        EXPECT_EQ (config.minSubmitIntervalHops, 2) << c.rate;
        EXPECT_EQ (config.crossfadeSamples, 2 * c.hop) << c.rate;
        EXPECT_EQ (config.workerCount, 2) << c.rate;
    }

    // At 48 kHz: a deadline of 512 samples and a crossfade of 512, as a new runtime holds.
    const auto at48 = makeRdnaRuntimeConfig (48000.0);
    EXPECT_EQ (at48.hopSamples * at48.deadlineHops, 512);
    // A default-constructed config has to agree with the computed 48 kHz one, so a change to
    // either set of numbers must be made in both.
    const RdnaRuntimeConfig fresh;
    EXPECT_EQ (fresh.hopSamples, at48.hopSamples);
    EXPECT_EQ (fresh.crossfadeSamples, at48.crossfadeSamples);
}
} // namespace
