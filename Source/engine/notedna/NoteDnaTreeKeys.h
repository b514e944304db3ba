#pragma once

#include <juce_core/juce_core.h>

// The names of the saved Note DNA tree's children and properties, shared by
// the code that compiles the tree and the code that edits it.
namespace OMBRIX::NoteDnaTreeKeys
{
inline const juce::Identifier noteDnaType ("NoteDNA");
inline const juce::Identifier noteType ("Note");
inline const juce::Identifier lockType ("Lock");
inline const juce::Identifier versionKey ("version");
inline const juce::Identifier midiKey ("midi");
inline const juce::Identifier targetKey ("target");
inline const juce::Identifier modeKey ("mode");
inline const juce::Identifier valueKey ("value");
inline const juce::Identifier nativeIndexKey ("nativeIndex");
} // namespace OMBRIX::NoteDnaTreeKeys
