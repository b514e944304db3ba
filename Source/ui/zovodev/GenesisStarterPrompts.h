/*
    The starter prompts: the 37 descriptions the Zovodev panel opens with
    and the Idea button cycles through, so the prompt is never empty. The
    cursor through them persists in the UI settings, so each opening shows
    the next one; a starter never replaces what the user typed, except on
    an explicit Idea.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>

namespace ombrix::intent
{
struct GenesisStarterPrompt
{
    const char* id;
    const char* category;
    const char* prompt;
    const char* label;
    const char* tags; ///< separated by "|"
};

constexpr int kStarterPromptCount = 37;

const std::array<GenesisStarterPrompt, kStarterPromptCount>& starterPrompts();

/** The starter to use now (0..36) from the stored cursor (any integer; the default when absent),
    and the cursor to store for the next call. */
struct StarterCursorStep
{
    int index;
    int nextCursor;
};
StarterCursorStep stepStarterCursor (int storedCursor);

/** Reads "genesisStarterPromptCursor" (default: the millisecond counter modulo 37), stores the
    following cursor, saves, and returns the starter to use now. */
int nextStarterPromptIndex (juce::PropertiesFile& settings);

/** Whether loading a starter keeps the user's own text: with no starter loaded, only an untouched
    empty prompt; otherwise only a prompt that still reads as the loaded starter. */
bool isPromptReplaceable (int starterIndex, bool editedByUser, const juce::String& prompt);
} // namespace ombrix::intent
