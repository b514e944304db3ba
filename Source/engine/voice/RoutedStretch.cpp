/*
 * Keeps evaluated stretches in a fixed array filled from the front, so a lookup is a short linear
 * scan and nothing is allocated. keep registers an entry's key before its stretch is filled in, so
 * the caller has to evaluate into the returned stretch before find is next asked.
 */
#include "engine/voice/RoutedStretch.h"

#include "engine/dsp/SameBits.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

using namespace OMBRIX::Modulation;

namespace OMBRIX::Voice
{
namespace
{
using OMBRIX::DSP::sameBits;

bool sameAdds (const OMBRIX::Modulation::ModulationAdds& a, const OMBRIX::Modulation::ModulationAdds& b) noexcept
{
    if (a.count != b.count)
        return false;

    for (size_t i = 0; i < (size_t) a.count; ++i)
    {
        const auto& x = a.adds[i];
        const auto& y = b.adds[i];

        if (x.source != y.source || x.field != y.field || ! sameBits (x.depth, y.depth) || ! sameBits (x.factor, y.factor))
            return false;
    }

    return true;
}
} // namespace

bool sameRampState (const RoutedStretch::FilterRamps& a, const RoutedStretch::FilterRamps& b) noexcept
{
    // A ramp is its value, target, countdown, step and steps to target, with no padding between them.
    static_assert (std::is_trivially_copyable_v<juce::SmoothedValue<float>> && sizeof (juce::SmoothedValue<float>) == 5 * sizeof (float));
    // Bytes are compared, not float values, so 0.0 and -0.0 count as different.
    return std::memcmp (a.data(), b.data(), sizeof (a)) == 0;
}

const RoutedStretch* RoutedStretchShare::find (const RoutedStretchKey& key) const noexcept
{
    if (key.adds == nullptr)
        return nullptr;

    for (int i = 0; i < numKept; ++i)
    {
        const auto& entry = kept[(size_t) i];
        const auto& k = entry.key;

        // signals is matched by address alone, the adds by content against the entry's own copy.
        if (key.signals == k.signals && key.absoluteStart == k.absoluteStart && key.firstLength == k.firstLength
            && key.span == k.span && sameBits (key.base, k.base) && sameBits (key.offsetsBefore, k.offsetsBefore)
            && sameAdds (*key.adds, entry.adds))
            return &entry.stretch;
    }

    return nullptr;
}

RoutedStretch* RoutedStretchShare::keep (const RoutedStretchKey& key) noexcept
{
    if (key.adds == nullptr || numKept == kMaxKept)
        return nullptr;

    // The slot still holds what an earlier call wrote, course.recorded included, so the evaluation
    // must set whatever is read later.
    auto& entry = kept[(size_t) numKept++];
    entry.key = key;
    entry.adds.count = key.adds->count;
    std::copy (key.adds->adds.begin(), key.adds->adds.begin() + juce::jmax (0, key.adds->count), entry.adds.adds.begin());
    // The copied key still points at the caller's adds; redirect it to the entry's copy.
    entry.key.adds = &entry.adds;
    return &entry.stretch;
}
} // namespace OMBRIX::Voice
