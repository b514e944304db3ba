// An AudioBuffer on zero pages; see ZeroPagedAudioBuffer.h.
#include "engine/ZeroPagedAudioBuffer.h"

#include "platform/ResidentPages.h"

#include <vector>

namespace OMBRIX
{
void ZeroPagedAudioBuffer::setSize (int numChannels, int numSamples)
{
    numChannels = juce::jmax (0, numChannels);
    numSamples = juce::jmax (0, numSamples);

    if (numChannels == getNumChannels() && numSamples == getNumSamples())
        return;

    // Each channel starts on a 16-byte boundary, as the AudioBuffer's own would.
    const auto stride = (size_t) (numSamples + 3) / 4 * 4;
    block = ZeroPageBlock (stride * (size_t) numChannels * sizeof (float));

    std::vector<float*> channels ((size_t) juce::jmax (1, numChannels), nullptr); // never an empty array to refer to

    for (size_t c = 0; c < (size_t) numChannels; ++c)
        channels[c] = static_cast<float*> (block.data()) + c * stride;

    setDataToReferTo (channels.data(), numChannels, numSamples);
}

void ZeroPagedAudioBuffer::makeResident() const noexcept
{
    ResidentPages::makeResident (block.data(), block.size());
}
} // namespace OMBRIX
