/*
    The host state blob's envelope: JUCE's processor-state layout of a magic
    number, a 32-bit length, the single-line XML text of the state tree and a
    zero byte. Hosts store these bytes in projects and hand them back, so a
    blob is untrusted input: the reader accepts exactly what JUCE's own reader
    accepts, but refuses a document type or entity declaration (and absurd
    nesting) before the XML parser sees the text.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace ombrix
{
/** The first four bytes of every blob ('V', 'C', '2', '!' read as a little-endian integer). */
constexpr juce::uint32 kHostStateMagic = 0x21324356;

/** Writes the tree's XML text into the envelope, replacing the destination's contents. */
void writeHostStateBlob (const juce::ValueTree& tree, juce::MemoryBlock& destination);

/** True when the two trees would be written as the same blob: the same element types, property names in
    the same order, the same value texts and the same children. Cheaper than writing both, as nothing is
    built for values that are already the same. */
bool writesSameHostStateBlob (const juce::ValueTree& a, const juce::ValueTree& b);

/** The root element of a blob; null unless the blob has more than 8 bytes, starts with the magic, its
    length read as a signed number is above 0, and the text (the next min(size - 8, length) bytes, UTF-8)
    is well-formed XML without declarations. When it is null and whyNot is given, whyNot says why. */
std::unique_ptr<juce::XmlElement> readHostStateXml (const void* data, size_t size, juce::String* whyNot = nullptr);
} // namespace ombrix
