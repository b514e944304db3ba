/*
    The version of the running product, as the build's project version
    names it ("0.1.0"): the header's update item, the clients' User-Agent
    and the upload batches carry it.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
/** The product version text; the same string object on every call. */
const juce::String& getProductVersionString();
} // namespace OMBRIX::Platform
