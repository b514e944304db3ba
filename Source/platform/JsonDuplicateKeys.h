/*
    Finding a repeated member name in a JSON text. JUCE's parser keeps the
    last value of a repeated name without a word, so a document can show one
    value to a reader that takes the first and another to JUCE; documents
    from outside are refused when any object names a member twice.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
/** True when an object in the text holds the same member name twice (compared after decoding), or when the
    text cannot be scanned: a member name that is not a closed string, or a closing bracket with nothing open.
    The same name in two different objects is fine. */
bool jsonHasDuplicateKeys (const juce::String& text);
} // namespace OMBRIX::Platform
