#include "platform/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace OMBRIX::Platform
{
namespace
{
// JUCE prints a double with enough places for the value to read back
// exactly; fewer for larger magnitudes.
int roundTripDecimalPlaces (double magnitude)
{
    if (magnitude < 1.0)
    {
        if (magnitude >= 1.0e-1)
            return 16;
        if (magnitude >= 1.0e-2)
            return 17;
        if (magnitude >= 1.0e-3)
            return 18;
        if (magnitude >= 1.0e-4)
            return 19;
        return 20;
    }

    if (magnitude < 1.0e1)
        return 15;
    if (magnitude < 1.0e2)
        return 14;
    if (magnitude < 1.0e3)
        return 13;
    if (magnitude < 1.0e4)
        return 12;
    if (magnitude < 1.0e5)
        return 11;
    return 10;
}

// Drops the trailing zeros of the fraction (keeping one digit after the
// point) and, in scientific form, the exponent's '+' and leading zeros, or
// the whole exponent when it is zero: "1.500000e+07" becomes "1.5e7".
juce::String shortenNumberText (const juce::String& text)
{
    auto mantissa = text.upToFirstOccurrenceOf ("e", false, true);
    auto exponent = text.fromFirstOccurrenceOf ("e", false, true);

    if (mantissa.containsChar ('.'))
    {
        mantissa = mantissa.trimCharactersAtEnd ("0");
        if (mantissa.endsWithChar ('.'))
            mantissa << '0';
    }

    if (exponent.isEmpty() && ! text.containsChar ('e'))
        return mantissa;

    const auto negative = exponent.startsWithChar ('-');
    auto digits = exponent.trimCharactersAtStart ("+-").trimCharactersAtStart ("0");

    if (digits.isEmpty())
        return mantissa;

    return mantissa + "e" + (negative ? "-" : "") + digits;
}

// A double with the given number of decimal places, fixed or in scientific form, in the "C" locale's digits
// whatever locale the process runs under: juce::String's own conversion writes through the C++ locale, so a
// host that sets a German one would make "0,25", which no JSON reader takes.
juce::String numberText (double value, int decimalPlaces, std::chars_format format)
{
    char text[64];
    const auto [end, error] = std::to_chars (text, text + sizeof (text), value, format, decimalPlaces);
    return error == std::errc() ? juce::String (text, (size_t) (end - text)) : juce::String ("null");
}

void writeEscaped (juce::MemoryOutputStream& out, const juce::String& text)
{
    out << '"';

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        switch (c)
        {
            case '"': out << "\\\""; break;
            case '\\': out << "\\\\"; break;
            case '\b': out << "\\b"; break;
            case '\f': out << "\\f"; break;
            case '\t': out << "\\t"; break;
            case '\r': out << "\\r"; break;
            case '\n': out << "\\n"; break;
            default:
                if (c < 32 || c == 127)
                    out << "\\u" << juce::String::toHexString ((int) c).paddedLeft ('0', 4);
                else
                    out.appendUTF8Char (c);
                break;
        }
    }

    out << '"';
}

// The layout of one text: JUCE's single-line or multi-line mode.
struct Layout
{
    bool multiLine = false;
    int maxDecimalPlaces = kJsonMaxDecimalPlaces;
};

constexpr int kIndentSpaces = 2;

void write (juce::MemoryOutputStream& out, const juce::var& value, const Layout& layout, int indent);

// Writes the items of an array or object between its brackets: each on a line
// of its own in the multi-line layout, joined by ", " on one line. JUCE breaks
// the line of an empty object but not of an empty array.
template <typename WriteItem>
void writeItems (juce::MemoryOutputStream& out, int count, bool breakWhenEmpty, const Layout& layout, int indent, WriteItem&& writeItem)
{
    const auto breaks = layout.multiLine && (count > 0 || breakWhenEmpty);

    if (breaks)
        out << juce::newLine;

    for (int i = 0; i < count; ++i)
    {
        if (layout.multiLine)
            out.writeRepeatedByte (' ', (size_t) (indent + kIndentSpaces));

        writeItem (i, indent + kIndentSpaces);

        if (i < count - 1)
            out << (layout.multiLine ? "," : ", ");

        if (layout.multiLine)
            out << juce::newLine;
    }

    if (breaks)
        out.writeRepeatedByte (' ', (size_t) indent);
}

void write (juce::MemoryOutputStream& out, const juce::var& value, const Layout& layout, int indent)
{
    if (value.isString())
    {
        writeEscaped (out, value.toString());
    }
    else if (value.isBool())
    {
        out << ((bool) value ? "true" : "false");
    }
    else if (value.isInt() || value.isInt64())
    {
        out << juce::String ((juce::int64) value);
    }
    else if (value.isDouble())
    {
        out << formatJsonDouble ((double) value, layout.maxDecimalPlaces);
    }
    else if (const auto* array = value.getArray())
    {
        out << '[';
        writeItems (out, array->size(), false, layout, indent, [&] (int i, int itemIndent)
                    { write (out, array->getReference (i), layout, itemIndent); });
        out << ']';
    }
    else if (auto* object = value.getDynamicObject())
    {
        const auto& properties = object->getProperties();
        out << '{';
        writeItems (out, properties.size(), true, layout, indent, [&] (int i, int itemIndent)
                    {
                        writeEscaped (out, properties.getName (i).toString());
                        out << ": ";
                        write (out, properties.getValueAt (i), layout, itemIndent); });
        out << '}';
    }
    else
    {
        // Void, undefined, methods and binary blobs have no JSON form.
        out << "null";
    }
}
} // namespace

juce::String formatJsonDouble (double value, int maxDecimalPlaces)
{
    if (! std::isfinite (value))
        return "null";

    // Zero has one text: a plan that holds -0.0 must hash as the equal plan that holds 0.0.
    if (value == 0.0)
        return "0.0";

    const auto magnitude = std::abs (value);

    if (magnitude >= 1.0e6 || magnitude <= 1.0e-5)
        return shortenNumberText (numberText (value, juce::jmin (15, juce::jmax (1, maxDecimalPlaces)), std::chars_format::scientific));

    if ((double) (int) value == value)
        return numberText (value, 1, std::chars_format::fixed);

    const auto places = juce::jmax (1, juce::jmin (roundTripDecimalPlaces (magnitude), maxDecimalPlaces));
    return shortenNumberText (numberText (value, places, std::chars_format::fixed));
}

juce::String toSingleLineJson (const juce::var& value, int maxDecimalPlaces)
{
    juce::MemoryOutputStream out;
    write (out, value, { false, maxDecimalPlaces }, 0);
    return out.toUTF8();
}

juce::String toMultiLineJson (const juce::var& value, int maxDecimalPlaces)
{
    juce::MemoryOutputStream out;
    write (out, value, { true, maxDecimalPlaces }, 0);
    return out.toUTF8();
}
} // namespace OMBRIX::Platform
