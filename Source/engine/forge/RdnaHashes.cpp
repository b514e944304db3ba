/*
 * Feeds fields into a running hash in a fixed order, so reordering them or changing a width
 * changes the results. The structural and engine id hashes avoid 0, which leaves 0 free to mean
 * that no hash is known.
 */
#include "engine/forge/RdnaHashes.h"

#include "engine/ChangeHash.h"

namespace obdna
{
namespace
{
// Clamps the count to the array, so a count of -1 hashes no values instead of reading out of
// bounds.
int validCount (const RdnaControlValues& values) noexcept
{
    return juce::jlimit (0, kRdnaMaxControls, (int) values.count);
}
} // namespace

std::uint64_t hashControlValues (const RdnaControlValues& values) noexcept
{
    OMBRIX::ChangeHash hash;

    for (int i = 0; i < validCount (values); ++i)
        hash.addFloat (values.values[(size_t) i]);

    const auto& m = values.mutation;

    if (m.apply != nullptr)
    {
        // Marks where the mutation block starts, so its fields do not read as further control
        // values.
        for (const auto c : { 'T', '5', '1', 'R' })
            hash.addByte ((std::uint8_t) c);

        hash.addInt32 (m.mode);
        hash.addUint64 (m.seed);

        for (const auto v : { m.amount, m.density, m.decay, m.gain, m.mutateAmount, m.mutateDensity, m.mutateDecay, m.mutateGain })
            hash.addFloat (v);

        hash.addInt32 (m.mutateModePlusOne);
        hash.addUint32 (0);
        hash.addUint64 (m.mutateSeed);
    }

    return hash.get();
}

std::uint64_t hashStructuralControls (const RdnaControlValues& values, std::uint64_t structuralMask) noexcept
{
    OMBRIX::ChangeHash hash;

    for (int i = 0; i < validCount (values); ++i)
        if ((structuralMask >> i) & 1u)
            hash.addFloat (values.values[(size_t) i]);

    // The count is mixed in separately, so equal structural values under counts 5 and 6 give
    // different hashes.
    const auto result = hash.get() ^ (std::uint64_t) (std::int64_t) values.count;
    return result == 0 ? 1 : result;
}

std::uint64_t hashEngineId (const juce::String& engineId) noexcept
{
    OMBRIX::ChangeHash hash;

    for (auto p = engineId.toRawUTF8(); *p != 0; ++p)
        hash.addByte ((std::uint8_t) *p);

    return hash.get() == 0 ? 1 : hash.get();
}
} // namespace obdna
