/*
    Lenient readers for the fields of the engine's JSON replies and of the
    client's own stored records. A missing member, null or undefined reads as
    empty text, 0, 0.0 or false; a scalar of another type is converted (a
    number read as text gives its decimal text); a nested object that is
    missing reads as empty, so its fields read as empty too. Numbers from the
    network are clamped before any narrowing, so a huge value never reaches
    an undefined conversion.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace ombrix::korrin
{
/** The member of an object; void when the value is not an object or has no such member. */
juce::var korrinMember (const juce::var& object, const char* name);

/** True when the value is an object that has the member. */
bool korrinHasMember (const juce::var& object, const char* name);

juce::String korrinText (const juce::var& value);
double korrinNumber (const juce::var& value); ///< 0 for anything not a finite number or numeric text
std::int32_t korrinInt (const juce::var& value);
std::int64_t korrinInt64 (const juce::var& value);
bool korrinBool (const juce::var& value);

/** A new empty JSON object. */
juce::var korrinObject();

/** Sets a member of an object made by korrinObject (members keep the order they were first set in). */
void korrinPut (const juce::var& object, const char* name, const juce::var& value);

/** The value as an array; an empty array for anything else. */
const juce::Array<juce::var>& korrinArray (const juce::var& value);
} // namespace ombrix::korrin
