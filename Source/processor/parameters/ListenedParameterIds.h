/*
    The parameter ids the processor listens to. The processor reacts to most
    parameter changes at once, on the thread that makes the change; the ids
    left out (Mutate and DNA Flux details, the arpeggiator step lanes, the
    global delay's extras and taps, voice count, master level, display,
    Delta and FM) reach the sound only through the per-block snapshot and
    the processor's timer.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Processor
{
/** The 2066 listened ids, each once, built fresh on every call. */
juce::StringArray buildListenedParameterIds();
} // namespace OMBRIX::Processor
