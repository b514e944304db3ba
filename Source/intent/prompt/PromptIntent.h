/*
    PromptIntent: the engine's structured reading of a prompt, what the
    prompt analysis (PromptAnalysis.h) makes of the text and what candidate
    generation, the patch compiler and the data log read. It carries the
    prompt itself only redacted and as a salted hash.

    Its JSON form (one object, members in a fixed order, numbers through the
    system's writer, so the text is the same under every locale) is what the
    fixture runner prints and reads back; a reader falls back to the default
    of every member that is missing or of the wrong type.

    A plain value; any thread.
*/
#pragma once

#include "intent/prompt/IntentEnumerations.h"

namespace ombrix::intent
{
/** What a request allows the generated sound to cost. */
struct IntentConstraints
{
    int maxCpu = 1; ///< the CPU budget: 0 eco, 1 normal, 2 high
};

/** "eco", "normal", "high" for 0..2; "normal" for any other code. */
juce::String cpuBudgetName (int code);

/** The fourteen descriptor values of an intent, each nominally 0..1, in the order the intent stores them. */
struct IntentTargets
{
    float brightness = 0.5f;
    float movement = 0.5f;
    float bassEnergy = 0.5f;
    float noisiness = 0.5f;
    float width = 0.5f;
    float aggression = 0.5f;
    float warmth = 0.5f;
    float wetness = 0.2f;
    float pluckiness = 0.0f;
    float sustain = 0.5f;
    float analog = 0.0f;
    float digital = 0.0f;
    float metallic = 0.0f;
    float formant = 0.0f;
};

struct PromptIntent
{
    juce::String version { "1.0.0" };
    SoundType soundType = SoundType::Texture;
    Polyphony polyphony = Polyphony::Mono;
    IntentTargets targets;
    juce::StringArray genreContext;
    juce::StringArray descriptors;
    juce::StringArray performanceDescriptors;
    juce::StringArray fxDescriptors;
    juce::StringArray fallbackNotes;
    juce::StringArray canonicalIntents; ///< "suppress.delay", "remove.arp", ...
    juce::StringArray descriptorLabels; ///< the control hints: "Tone", then "Motion" or "Shape", ...
    IntentConstraints constraints;
    juce::String redactedPrompt; ///< the prompt with addresses and long numbers replaced, at most 512 characters
    juce::String promptHash;     ///< "sha256:" and 64 hex digits keyed by the installation's salt; empty without one

    /** True when the word equals, ignoring case, a whole entry of the descriptors, the performance or FX
        descriptors or the genre context. */
    bool hasKeyword (const juce::String& word) const;
};

/** The intent as one JSON object: "version", "soundType", "polyphony", "targets" (14 numbers), the six lists,
    "descriptorLabels", "constraints" ("maxCpu" as its name), "redactedPrompt", "promptHash". */
juce::var promptIntentToJson (const PromptIntent& intent);

/** The intent a JSON value describes, as promptIntentToJson writes it; each missing or mistyped member keeps the
    default of a new intent (texts name the enumerations: an unknown sound type reads as texture). */
PromptIntent promptIntentFromJson (const juce::var& json);
} // namespace ombrix::intent
