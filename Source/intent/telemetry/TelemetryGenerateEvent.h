/*
    The "generate" telemetry event: one run of the prompt-to-patch engine,
    with the prompt's redacted form and salted hash (never the raw text),
    the request, the analysed intent, the run's outcome figures and every
    candidate with its plan, fidelity and diversity figures. Building it
    first opens a new generation in the projection context, so the events
    after it in the same file carry its id and find its candidates.
*/
#pragma once

#include "intent/telemetry/TelemetryEvents.h"

namespace ombrix::intent
{
/** The event, always; resets and refills the context first. */
juce::var projectGenerateEvent (const juce::var& line, TelemetryProjectionContext& context);

/** A new object with the listed keys the source has with a value, in the list's order. */
juce::var copyListedProperties (const juce::var& source, std::initializer_list<const char*> keys);

/** "ID: from -> to" as {id, from, to}; from left out when it says "absent"; void when malformed. */
juce::var parseParameterChange (const juce::String& text);

/** parseParameterChange of each element, the malformed ones skipped. */
juce::Array<juce::var> parseParameterChanges (const juce::var& changes);

/** The number of result keys a generate event carries. */
int getNumGenerateResultKeys();
} // namespace ombrix::intent
