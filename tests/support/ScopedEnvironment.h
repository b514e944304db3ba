/*
    Sets one environment variable for the scope of a test and puts the old
    value back, so a test can point the folder service somewhere of its own.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace OMBRIX::Testing
{
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* nameToSet, const juce::String& value) : name (nameToSet)
    {
        if (const char* old = std::getenv (name))
            previous = juce::String (old), hadPrevious = true;
        ::setenv (name, value.toRawUTF8(), 1);
    }

    ~ScopedEnvironment()
    {
        if (hadPrevious)
            ::setenv (name, previous.toRawUTF8(), 1);
        else
            ::unsetenv (name);
    }

private:
    const char* name;
    juce::String previous;
    bool hadPrevious = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedEnvironment)
};
} // namespace OMBRIX::Testing
