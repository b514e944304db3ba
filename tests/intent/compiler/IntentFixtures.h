/*
    Analysed prompts for the compiler tests, built directly: a sound type,
    the targets that matter to a case, keywords and the redacted prompt the
    phrase tests read.
*/
#pragma once

#include "intent/prompt/PromptIntent.h"

namespace OMBRIX::Testing
{
/** An intent of the sound type with the targets of a new intent and no keywords. */
struct IntentFixture
{
    ombrix::intent::PromptIntent intent;

    explicit IntentFixture (ombrix::intent::SoundType type) { intent.soundType = type; }

    IntentFixture& prompt (const juce::String& text)
    {
        intent.redactedPrompt = text;
        return *this;
    }

    IntentFixture& keywords (const juce::StringArray& words)
    {
        intent.descriptors.addArray (words);
        return *this;
    }

    IntentFixture& target (float ombrix::intent::IntentTargets::*member, float value)
    {
        intent.targets.*member = value;
        return *this;
    }

    operator const ombrix::intent::PromptIntent&() const { return intent; }
};
} // namespace OMBRIX::Testing
