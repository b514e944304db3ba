/*
    RiredaArpEngine: the arpeggiator. When it is switched on, the voices
    receive only the notes it generates from the held keys. The processor
    creates it once; the step sequencing grows here.
*/
#pragma once

#include <juce_core/juce_core.h>

class RiredaArpEngine
{
public:
    RiredaArpEngine() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RiredaArpEngine)
};
