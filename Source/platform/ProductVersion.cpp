/*
 * Builds the version string from OMBRIX_VERSION_STRING once, on the first call.
 */
#include "platform/ProductVersion.h"

namespace OMBRIX::Platform
{
const juce::String& getProductVersionString()
{
    static const juce::String version { OMBRIX_VERSION_STRING };
    return version;
}
} // namespace OMBRIX::Platform
