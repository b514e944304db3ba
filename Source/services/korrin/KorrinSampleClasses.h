/*
    The sample classes a user can ask the engine for: a fixed table of ids,
    labels and menu groups, and which make kind lists each one. Built once on
    first use, read-only afterwards; every function is pure.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace ombrix::korrin
{
/** The user's choice of what to make. */
enum class MakeKind
{
    automatic = 0,
    soundEffect = 1,
    instrument = 2,
    music = 3
};

struct KorrinSampleClass
{
    juce::String id, label, group;
};

/** The 24 classes in menu order. */
const std::vector<KorrinSampleClass>& korrinSampleClasses();

/** True when the id is one of the table's ids (exact comparison). */
bool isKnownSampleClass (const juce::String& id);

/** Whether the make kind (an int as stored) lists the class: Auto and unknown kinds allow every id, Music none. */
bool isSampleClassAllowedForMake (int kind, const juce::String& id);

/** True for the classes whose sound is treated as tonal when a root note was measured. */
bool isTonalSampleClass (const juce::String& id);

/** True for the two loop classes. */
bool isLoopSampleClass (const juce::String& id);
} // namespace ombrix::korrin
