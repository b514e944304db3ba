/*
 * Formats a time from its integer local fields, then appends the UTC offset.
 */
#include "platform/IsoTimestamp.h"

#include <cstdio>

namespace OMBRIX::Platform
{
juce::String isoTimestamp (juce::Time time)
{
    char text[64];
    // JUCE counts months from 0, so January prints as 01 through the added 1.
    std::snprintf (text, sizeof (text), "%04d-%02d-%02dT%02d:%02d:%02d.%03d", time.getYear(), time.getMonth() + 1, time.getDayOfMonth(),
                   time.getHours(), time.getMinutes(), time.getSeconds(), time.getMilliseconds());
    return juce::String (text) + time.getUTCOffsetString (true);
}
} // namespace OMBRIX::Platform
