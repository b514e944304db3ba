/*
 * Hands out one string, built from OMBRIX_VERSION_STRING on the first call.
 */
#include "services/updater/ProductVersion.h"

namespace tolvaran::updater
{
const juce::String& getProductVersionString()
{
    static const juce::String version { OMBRIX_VERSION_STRING };
    return version;
}
} // namespace tolvaran::updater
