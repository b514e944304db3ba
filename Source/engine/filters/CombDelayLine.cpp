// The comb's delay line; see CombDelayLine.h.
#include "engine/filters/CombDelayLine.h"

#include "platform/ResidentPages.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OMBRIXFilters
{
// Keeps each channel's recent samples in a ring that read and write positions walk downwards, so
// older samples lie at higher indices. One pop and one push per channel and sample keep the two
// positions in step, which makes the set delay the true distance between them. prepare must come
// first, since it supplies the memory.
void CombDelayLine::prepare (int numChannels, int maximumDelay)
{
    numLines = juce::jlimit (1, 2, numChannels);
    totalSize = juce::jmax (4, maximumDelay + 1);
    storage = OMBRIX::ZeroPageBlock ((size_t) numLines * (size_t) totalSize * sizeof (float));

    for (int c = 0; c < 2; ++c)
        lines[(size_t) c] = c < numLines ? static_cast<float*> (storage.data()) + (size_t) c * (size_t) totalSize : nullptr;

    // The new block is already zero; a flag left over from earlier use would make reset write
    // through all of it.
    pushed = false;
    reset();
}

void CombDelayLine::reset() noexcept
{
    readPos = {};
    writePos = {};

    if (pushed)
        for (int c = 0; c < numLines; ++c)
            std::memset (lines[(size_t) c], 0, (size_t) totalSize * sizeof (float));

    pushed = false;
}

void CombDelayLine::setDelay (float delayInSamples) noexcept
{
    delay = juce::jlimit (0.0f, (float) getMaximumDelayInSamples(), delayInSamples);
    delayInt = (int) std::floor (delay);
    delayFrac = delay - (float) delayInt;
}

float CombDelayLine::popSample (int channel) noexcept
{
    const auto* line = lines[(size_t) channel];
    auto& position = readPos[(size_t) channel];
    auto index1 = position + delayInt;
    auto index2 = index1 + 1;

    // With totalSize 5, position 3 and delay 2.25, indices 5 and 6 wrap to 0 and 1, giving three
    // quarters of line[0] plus a quarter of line[1].
    if (index2 >= totalSize)
    {
        index1 %= totalSize;
        index2 %= totalSize;
    }

    const auto value1 = line[index1];
    const auto value2 = line[index2];
    // Adding totalSize - 1 steps back one without the remainder going negative at 0.
    position = (position + totalSize - 1) % totalSize;
    return value1 + delayFrac * (value2 - value1);
}

void CombDelayLine::pushSample (int channel, float sample) noexcept
{
    auto& position = writePos[(size_t) channel];
    lines[(size_t) channel][position] = sample;
    position = (position + totalSize - 1) % totalSize;
    pushed = true;
}

void CombDelayLine::makeResident() const noexcept
{
    OMBRIX::ResidentPages::makeResident (storage.data(), storage.size());
}
} // namespace OMBRIXFilters
