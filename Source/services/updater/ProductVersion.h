/*
    The version of the running product, as the build's project version
    names it ("0.1.0"); shown by the header's update item.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace tolvaran::updater
{
/** The product version text; the same string object on every call. */
const juce::String& getProductVersionString();
} // namespace tolvaran::updater
