/*
    ISO-8601 time stamps that read the same under every locale. JUCE's
    Time::toISO8601 prints its seconds through the C library, which follows
    a host's LC_NUMERIC ("10:00:30,125" under de_DE); this writes the same
    form from whole numbers only.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
/** The local time as "YYYY-MM-DDThh:mm:ss.mmm" and the zone offset ("+01:00", "Z" for UTC), as
    Time::toISO8601 (true) writes it under the "C" locale. */
juce::String isoTimestamp (juce::Time time);
} // namespace OMBRIX::Platform
