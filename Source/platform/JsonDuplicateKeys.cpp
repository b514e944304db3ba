#include "platform/JsonDuplicateKeys.h"

#include <set>
#include <vector>

namespace OMBRIX::Platform
{
namespace
{
struct OpenContainer
{
    bool isObject = false;
    bool expectingKey = false;
    std::set<juce::String> keys;
};

// Moves p past a string that starts at the quote p points at; false when the text ends first.
bool skipString (juce::String::CharPointerType& p)
{
    const auto quote = *p;
    for (++p; ! p.isEmpty(); ++p)
    {
        if (*p == '\\')
        {
            if ((++p).isEmpty())
                return false;
        }
        else if (*p == quote)
        {
            ++p;
            return true;
        }
    }
    return false;
}
} // namespace

bool jsonHasDuplicateKeys (const juce::String& text)
{
    std::vector<OpenContainer> open;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = *p;
        auto* top = open.empty() ? nullptr : &open.back();
        if (c == '"' && top != nullptr && top->isObject && top->expectingKey)
        {
            juce::var key;
            if (juce::JSON::parseQuotedString (p, key).failed() || ! key.isString())
                return true;
            if (! top->keys.insert (key.toString()).second)
                return true;
            top->expectingKey = false;
            continue;
        }
        // JUCE's parser also reads single-quoted values; skipping them keeps their text out of the scan.
        if (c == '"' || c == '\'')
        {
            if (! skipString (p))
                return true;
            continue;
        }
        if (c == '{' || c == '[')
            open.push_back ({ c == '{', c == '{', {} });
        else if (c == '}' || c == ']')
        {
            if (open.empty())
                return true;
            open.pop_back();
        }
        else if (c == ',' && top != nullptr && top->isObject)
            top->expectingKey = true;
        ++p;
    }
    return false;
}
} // namespace OMBRIX::Platform
