/*
    The one rule by which the wavetable files name paths relative to a root
    (a pack folder, the user data root): '/' separators, no leading "./" and
    no leading '/'. Manifests and metadata written elsewhere may use '\' or
    a leading "./"; reading them through this rule makes equal paths equal.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Wavetable
{
/** The path with every '\' as '/', trimmed, without leading "./" pairs and then without leading '/'. */
inline juce::String normaliseRelativeDataPath (const juce::String& path)
{
    auto text = path.replaceCharacter ('\\', '/').trim();

    while (text.startsWith ("./"))
        text = text.substring (2);

    while (text.startsWithChar ('/'))
        text = text.substring (1);

    return text;
}
} // namespace OMBRIX::Wavetable
