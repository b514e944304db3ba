/*
 * Scans outside XML and JSON text in a flat loop before JUCE's recursive parsers get it, so that
 * the depth of the text is known before anything recurses over it. Each scan follows just enough
 * syntax to tell real markup or brackets from those inside quotes, and leaves the remaining syntax
 * errors to the parser. The XML path reports a refusal as a clause, the JSON path as a Result.
 * JSON gets one more pass after parsing, which recurses itself and so relies on the depth check
 * having run first.
 */
#include "platform/UntrustedDocuments.h"

#include <cmath>

namespace OMBRIX::Platform
{
namespace
{
// Skips past the next occurrence of the terminator; false when there is none.
bool skipPast (juce::String::CharPointerType& p, const char* terminator)
{
    // The terminators are ASCII, so their length in bytes is also the number of characters that p
    // moves on by.
    const auto length = (int) std::strlen (terminator);

    for (; ! p.isEmpty(); ++p)
    {
        if (p.compareUpTo (juce::CharPointer_ASCII (terminator), length) == 0)
        {
            p += length;
            return true;
        }
    }

    return false;
}

const char* const kMalformed = "it is not well-formed XML.";

// One pass over the markup without building anything: comments, CDATA
// sections and processing instructions are skipped, quoted attribute values
// may hold '>' and '/'; any other declaration (a document type or an entity)
// and nesting beyond the limit are refused, with the clause saying why.
// Unterminated markup is refused as not well-formed.
juce::String xmlRefusal (const juce::String& text)
{
    // Counts the elements open at this point: in <a><b/></a> it goes to 1, stays at 1 for the
    // empty element and returns to 0.
    int depth = 0;
    auto p = text.getCharPointer();

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        ++p;

        if (p.compareUpTo (juce::CharPointer_ASCII ("!--"), 3) == 0)
        {
            if (! skipPast (p, "-->"))
                return kMalformed;
            continue;
        }

        if (p.compareUpTo (juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
        {
            if (! skipPast (p, "]]>"))
                return kMalformed;
            continue;
        }

        // Any other markup declaration ("<!DOCTYPE", "<!ENTITY", ...) is
        // what JUCE's parser would act on: refused.
        if (*p == '!')
        {
            // The first two tests only give a more exact reason; whatever else starts with "<!" is
            // refused below them all the same.
            if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("!DOCTYPE"), 8) == 0)
                return "it declares a document type.";
            if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("!ENTITY"), 7) == 0)
                return "it declares an entity.";
            return "it holds a markup declaration.";
        }

        // The XML declaration at the head of a file takes this branch too, so it does not count as
        // an element.
        if (*p == '?')
        {
            if (! skipPast (p, "?>"))
                return kMalformed;
            continue;
        }

        const auto closing = *p == '/';
        juce::juce_wchar quote = 0;
        // Holds the last character before the closing '>', which tells <a/> from <a>. In <a b="/">
        // that character is the quote, so the slash in the value does not make the element empty.
        juce::juce_wchar previous = 0;

        for (; ! p.isEmpty(); ++p)
        {
            const auto c = *p;

            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '>')
            {
                break;
            }

            previous = c;
        }

        // The text ended inside a tag or an open quote; a lone '<' at the very end gets here as
        // well.
        if (p.isEmpty())
            return kMalformed;

        ++p;

        // With a limit of 256, the 256th open element passes and the 257th is refused. Empty
        // elements leave the depth alone.
        if (closing)
            --depth;
        else if (previous != '/' && ++depth > kMaxUntrustedNesting)
            return "it nests deeper than " + juce::String (kMaxUntrustedNesting) + " levels.";
    }

    return {};
}

// JUCE's JSON parser also takes single-quoted strings, so both quotes open one.
bool jsonNestingWithinLimit (const juce::String& text)
{
    int depth = 0;
    juce::juce_wchar quote = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        if (quote != 0)
        {
            // The character after a backslash is skipped unread, so an escaped quote does not end
            // the string and brackets after it are still taken as text.
            if (c == '\\')
            {
                ++p;
                // Leaves before the loop's own ++p, which would step beyond the end of the text.
                if (p.isEmpty())
                    break;
            }
            else if (c == quote)
            {
                quote = 0;
            }
        }
        else if (c == '"' || c == '\'')
        {
            quote = c;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > kMaxUntrustedNesting)
                return false;
        }
        else if (c == ']' || c == '}')
        {
            --depth;
        }
    }

    return true;
}

// Changes the values in place. A cleared array element keeps its slot and a cleared member its
// name, so the indices and keys of the others do not shift. The recursion goes as deep as the
// document, which the nesting check has already bounded.
void clearNonFiniteNumbers (juce::var& value)
{
    if (value.isDouble() && ! std::isfinite ((double) value))
    {
        value = juce::var();
    }
    else if (auto* array = value.getArray())
    {
        for (auto& element : *array)
            clearNonFiniteNumbers (element);
    }
    else if (auto* object = value.getDynamicObject())
    {
        auto& properties = object->getProperties();
        for (int i = 0; i < properties.size(); ++i)
            if (auto* member = properties.getVarPointerAt (i))
                clearNonFiniteNumbers (*member);
    }
}
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text)
{
    return parseUntrustedXml (text, nullptr);
}

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text, juce::String* refusal)
{
    // Writes the reason only on a refusal; after a successful parse the caller's string still
    // holds what it held before.
    const auto refused = [refusal] (const juce::String& why)
    {
        if (refusal != nullptr)
            *refusal = why;
        return nullptr;
    };

    if (const auto why = xmlRefusal (text); why.isNotEmpty())
        return refused (why);

    juce::XmlDocument document (text);

    // Text without any tag, even empty text, passes the scan, which looks only at markup; it is
    // refused here because the parser finds no root element.
    if (auto root = document.getDocumentElement())
        return root;

    return refused (kMalformed);
}

juce::Result parseUntrustedJson (const juce::String& text, juce::var& result)
{
    // Cleared before the first check, so that a refusal for depth does not leave the caller's
    // earlier value in place.
    result = juce::var();

    if (! jsonNestingWithinLimit (text))
        return juce::Result::fail ("The JSON text nests deeper than " + juce::String (kMaxUntrustedNesting) + " levels.");

    const auto parsed = juce::JSON::parse (text, result);

    if (parsed.failed())
    {
        // Cleared again so that nothing of a failed parse reaches the caller.
        result = juce::var();
        return parsed;
    }

    clearNonFiniteNumbers (result);
    return juce::Result::ok();
}
} // namespace OMBRIX::Platform
