#include "processor/state/HostStateBlob.h"

#include "platform/UntrustedDocuments.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace ombrix
{
namespace
{
// The characters JUCE's XML writer copies as they are; every other one it
// writes as an entity.
constexpr bool isPlainXmlCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' || c == ','
           || c == ';' || c == ':' || c == '-' || c == '(' || c == ')' || c == '_' || c == '+' || c == '=' || c == '?'
           || c == '!' || c == '$' || c == '#' || c == '@' || c == '[' || c == ']' || c == '/' || c == '|' || c == '*'
           || c == '%' || c == '~' || c == '{' || c == '}' || c == '\'' || c == '\\';
}

/** An attribute value as JUCE's XML writer escapes it (line breaks too); runs of characters that
    need no entity are written at once. */
void writeEscaped (juce::MemoryOutputStream& out, const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    const auto* run = bytes;

    for (auto t = text.getCharPointer();;)
    {
        const auto* at = t.getAddress();
        const auto c = t.getAndAdvance();

        if (c != 0 && isPlainXmlCharacter (c))
            continue;

        out.write (run, (size_t) (at - run));

        if (c == 0)
            return;

        switch (c)
        {
            case '&': out << "&amp;"; break;
            case '"': out << "&quot;"; break;
            case '>': out << "&gt;"; break;
            case '<': out << "&lt;"; break;
            default: out << "&#" << (int) c << ';'; break;
        }

        run = t.getAddress();
    }
}

/** What var::toString gives, remembered per value for one state: its thousands of numbers repeat few values. */
class ValueTexts
{
public:
    juce::String of (const juce::var& value)
    {
        if (! value.isDouble())
            return value.toString();

        const auto number = (double) value;
        std::uint64_t bits;
        std::memcpy (&bits, &number, sizeof (bits));

        if (const auto found = texts.find (bits); found != texts.end())
            return found->second;

        return texts.emplace (bits, value.toString()).first->second;
    }

private:
    std::unordered_map<std::uint64_t, juce::String> texts;
};

bool holdsBinaryData (const juce::ValueTree& tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (tree.getProperty (tree.getPropertyName (i)).isBinaryData())
            return true;

    for (const auto& child : tree)
        if (holdsBinaryData (child))
            return true;

    return false;
}

/** The element as ValueTree::createXml and XmlElement's single-line writer give it. */
void writeElement (juce::MemoryOutputStream& out, const juce::ValueTree& tree, ValueTexts& texts)
{
    const auto type = tree.getType().toString();
    out.writeByte ('<');
    out << type;

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        out.writeByte (' ');
        out << name.toString();
        out.write ("=\"", 2);
        writeEscaped (out, texts.of (tree.getProperty (name)));
        out.writeByte ('"');
    }

    if (tree.getNumChildren() == 0)
    {
        out.write ("/>", 2);
        return;
    }

    out.writeByte ('>');

    for (const auto& child : tree)
        writeElement (out, child, texts);

    out.write ("</", 2);
    out << type;
    out.writeByte ('>');
}
} // namespace

void writeHostStateBlob (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    destination.reset();

    if (! tree.isValid())
        return;

    // Binary properties take JUCE's own path (they become base64 attributes of a name of their own).
    if (holdsBinaryData (tree))
    {
        if (auto xml = tree.createXml())
            juce::AudioProcessor::copyXmlToBinary (*xml, destination);

        return;
    }

    // The same bytes as creating the XML elements and writing them with
    // copyXmlToBinary, written straight from the tree: a state of thousands of
    // parameters is saved without building an element for each first.
    {
        juce::MemoryOutputStream out (destination, false);
        out.writeInt ((int) kHostStateMagic);
        out.writeInt (0);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
        ValueTexts texts;
        writeElement (out, tree, texts);
        out.writeByte (0);
    }

    static_cast<juce::uint32*> (destination.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) destination.getSize() - 9);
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
