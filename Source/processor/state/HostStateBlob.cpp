#include "processor/state/HostStateBlob.h"

#include "platform/UntrustedDocuments.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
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

/** Whether each ASCII byte is a plain character. */
constexpr auto kPlainAscii = []
{
    std::array<bool, 128> plain {};

    for (int c = 1; c < 128; ++c)
        plain[(size_t) c] = isPlainXmlCharacter (c);

    return plain;
}();

/** Appends the UTF-8 bytes of a string (which holds no zero byte). */
void append (std::string& out, const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    out.append (bytes, std::strlen (bytes));
}

/** An attribute value as JUCE's XML writer escapes it (line breaks too); runs of plain ASCII
    characters are appended at once, and only a byte that ends a run is decoded. */
void appendEscaped (std::string& out, const juce::String& text)
{
    const auto* run = text.toRawUTF8();

    for (const auto* at = run;;)
    {
        const auto byte = (unsigned char) *at;

        if (byte != 0 && byte < 128 && kPlainAscii[byte])
        {
            ++at;
            continue;
        }

        out.append (run, (size_t) (at - run));

        if (byte == 0)
            return;

        juce::CharPointer_UTF8 t (at);

        switch (const auto c = t.getAndAdvance())
        {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '>': out += "&gt;"; break;
            case '<': out += "&lt;"; break;
            default: out += "&#" + std::to_string ((int) c) + ';'; break;
        }

        at = run = t.getAddress();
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

// Room for a whole default state's text (about 115 kB), so the string seldom grows.
constexpr size_t kTextReserve = 128 * 1024;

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
void appendElement (std::string& out, const juce::ValueTree& tree, ValueTexts& texts)
{
    const auto type = tree.getType().toString();
    out += '<';
    append (out, type);

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        out += ' ';
        append (out, name.toString());
        out += "=\"";
        appendEscaped (out, texts.of (tree.getProperty (name)));
        out += '"';
    }

    if (tree.getNumChildren() == 0)
    {
        out += "/>";
        return;
    }

    out += '>';

    for (const auto& child : tree)
        appendElement (out, child, texts);

    out += "</";
    append (out, type);
    out += '>';
}

/** Whether two values give the same attribute text; values of one kind that are equal need no text. */
bool sameValueText (const juce::var& a, const juce::var& b, ValueTexts& texts)
{
    if (a.isDouble() && b.isDouble())
    {
        const auto x = (double) a, y = (double) b;
        if (std::memcmp (&x, &y, sizeof (x)) == 0)
            return true;
    }
    else if (a.isString() && b.isString())
    {
        return a.toString() == b.toString();
    }
    else if ((a.isInt() && b.isInt()) || (a.isInt64() && b.isInt64()) || (a.isBool() && b.isBool()))
    {
        return (juce::int64) a == (juce::int64) b;
    }

    return texts.of (a) == texts.of (b);
}

bool sameElements (const juce::ValueTree& a, const juce::ValueTree& b, ValueTexts& texts)
{
    if (a.getType() != b.getType() || a.getNumProperties() != b.getNumProperties() || a.getNumChildren() != b.getNumChildren())
        return false;

    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        const auto name = a.getPropertyName (i);
        if (name != b.getPropertyName (i) || ! sameValueText (a.getProperty (name), b.getProperty (name), texts))
            return false;
    }

    for (int i = 0; i < a.getNumChildren(); ++i)
        if (! sameElements (a.getChild (i), b.getChild (i), texts))
            return false;

    return true;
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
    // copyXmlToBinary, written straight from the tree into one string: a state
    // of thousands of parameters is saved without building an element for
    // each first, or a stream call for each piece of text.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
    text.reserve (kTextReserve);
    ValueTexts texts;
    appendElement (text, tree, texts);

    destination.setSize (8 + text.size() + 1);
    auto* header = static_cast<juce::uint32*> (destination.getData());
    header[0] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) kHostStateMagic);
    header[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) text.size());
    std::memcpy (juce::addBytesToPointer (destination.getData(), 8), text.data(), text.size());
    static_cast<char*> (destination.getData())[8 + text.size()] = 0;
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
bool writesSameHostStateBlob (const juce::ValueTree& a, const juce::ValueTree& b)
{
    if (! a.isValid() || ! b.isValid())
        return a.isValid() == b.isValid();

    // Binary properties go through JUCE's writer, whose text is compared as it is.
    if (holdsBinaryData (a) || holdsBinaryData (b))
    {
        juce::MemoryBlock first, second;
        writeHostStateBlob (a, first);
        writeHostStateBlob (b, second);
        return first == second;
    }

    ValueTexts texts;
    return sameElements (a, b, texts);
}
} // namespace ombrix
