/*
 * Lays the channels end to end in one zeroed buffer, each one slot longer than the longest delay
 * asked for.
 */
#include "engine/fx/modules/reverb/ReverbDelayLine.h"

#include <algorithm>

namespace Vavavovuz
{
void ReverbDelayLine::prepare (int numChannels, int maximumDelaySamples)
{
    size = std::max (4, maximumDelaySamples + 1);
    maximumDelay = (float) (size - 1);
    data.assign ((size_t) std::max (1, numChannels) * (size_t) size, 0.0f);
    writeIndex = 0;
    writtenSinceReset = 0;
}
} // namespace Vavavovuz
