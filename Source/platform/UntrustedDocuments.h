/*
    Parsing XML and JSON texts that come from outside the system (preset
    files from packs and downloads, their side-cars, installation records).

    JUCE's parsers are trusting: the XML parser expands the entities a
    document type declaration defines (a few lines can expand to gigabytes)
    and both parsers recurse once per nesting level, so a deeply nested file
    can overflow the stack of the thread that reads it. These readers refuse
    such texts before JUCE sees them; what they accept, JUCE parses as usual.
    JSON numbers that overflow to infinity are not numbers: they read as
    null, so every reader falls back to its default for them.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace OMBRIX::Platform
{
/** Deepest nesting of elements, objects or arrays accepted in an outside document. */
constexpr int kMaxUntrustedNesting = 256;

/** The root element of an outside XML text; nullptr when the text declares a document type or an entity,
    nests deeper than kMaxUntrustedNesting or is not well-formed. */
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text);

/** As above; when it returns nullptr, refusal (when given) receives why, as a clause for a sentence about
    the file ("it declares a document type.", "it is not well-formed XML."). */
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text, juce::String* refusal);

/** Parses an outside JSON text into result; fails when it nests deeper than kMaxUntrustedNesting or does
    not parse (result is then void). Numbers that are not finite become null. */
juce::Result parseUntrustedJson (const juce::String& text, juce::var& result);
} // namespace OMBRIX::Platform
