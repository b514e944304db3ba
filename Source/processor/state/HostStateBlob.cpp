#include "processor/state/HostStateBlob.h"

#include "platform/UntrustedDocuments.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ombrix
{
void writeHostStateBlob (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    destination.reset();

    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

std::unique_ptr<juce::XmlElement> readHostStateXml (const void* data, size_t size)
{
    if (data == nullptr || size <= 8 || size > (size_t) std::numeric_limits<int>::max())
        return nullptr;

    if (juce::ByteOrder::littleEndianInt (data) != kHostStateMagic)
        return nullptr;

    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return nullptr;

    const auto textBytes = juce::jmin ((int) size - 8, (int) length);
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (data) + 8, textBytes);
    return OMBRIX::Platform::parseUntrustedXml (text);
}
} // namespace ombrix
