#include "processor/state/HostStateBlob.h"

#include "platform/UntrustedDocuments.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <limits>

namespace ombrix
{
void writeHostStateBlob (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    destination.reset();

    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

std::unique_ptr<juce::XmlElement> readHostStateXml (const void* data, size_t size, juce::String* whyNot)
{
    const auto refuse = [whyNot] (const char* reason) -> std::unique_ptr<juce::XmlElement>
    {
        if (whyNot != nullptr)
            *whyNot = reason;
        return nullptr;
    };

    if (data == nullptr || size <= 8 || size > (size_t) std::numeric_limits<int>::max())
        return refuse ("The state is shorter than its header.");

    if (juce::ByteOrder::littleEndianInt (data) != kHostStateMagic)
        return refuse ("The state does not start with the state magic number.");

    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return refuse ("The state's text length is not positive.");

    const auto textBytes = juce::jmin ((int) size - 8, (int) length);
    auto xml = OMBRIX::Platform::parseUntrustedXml (juce::String::fromUTF8 (static_cast<const char*> (data) + 8, textBytes));

    if (xml == nullptr)
        return refuse ("The state's text is not well-formed XML, or declares a document type or entities.");

    return xml;
}
} // namespace ombrix
