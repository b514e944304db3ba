/*
 * Turns the prompt enumerations into their fixed texts, and a list of texts into a JSON array
 * value. Each name function keeps a table indexed by the enumerator's number and passes it to one
 * shared lookup with its own fallback. Table order therefore has to follow the enumerators'
 * numbers, and changing a text changes what readers of stored data compare against.
 */
#include "intent/prompt/IntentEnumerations.h"

#include <array>

namespace ombrix::intent
{
namespace
{
// The text of a number within the table, else the fallback.
template <size_t size>
juce::String nameIn (const std::array<const char*, size>& names, int number, const char* fallback)
{
    // Both bounds are tested before the cast, since a negative number would turn into a huge
    // index. With 11 sound types, number 10 gives "stab", while 11 and -1 give the fallback.
    return number >= 0 && number < (int) size ? names[(size_t) number] : fallback;
}
} // namespace

juce::String seedModeName (SeedMode mode)
{
    static constexpr std::array<const char*, 3> names { "CreateFromInit", "VariationOfCurrent", "RetrievalSeed" };
    return nameIn (names, (int) mode, "CreateFromInit");
}

juce::String transformTaskTypeName (TransformTaskType type)
{
    static constexpr std::array<const char*, 7> names { "None", "AtomicCleanup", "ParameterDelta", "FxDelta",
                                                        "CreativeBroad", "UnknownNoMutation", "NewSoundInTransform" };
    return nameIn (names, (int) type, "None");
}

juce::String userOutcomeKindName (UserOutcomeKind kind)
{
    static constexpr std::array<const char*, 7> names { "Success", "PartialSuccess", "CleanupSuccess", "SafeNoMutation",
                                                        "SuggestCreate", "PreviewRestored", "HardSafetyFailure" };
    return nameIn (names, (int) kind, "HardSafetyFailure");
}

juce::String soundTypeName (SoundType type)
{
    // The size comes from kNumSoundTypes, so a surplus text does not compile, but a missing one
    // would leave a null pointer at the end of the table.
    static constexpr std::array<const char*, kNumSoundTypes> names { "bass", "lead", "pad", "pluck", "keys", "arp",
                                                                     "drone", "fx", "riser", "texture", "stab" };
    return nameIn (names, (int) type, "texture");
}

juce::String polyphonyName (Polyphony polyphony)
{
    static constexpr std::array<const char*, 3> names { "mono", "poly", "chordal" };
    return nameIn (names, (int) polyphony, "mono");
}

juce::String variationAxisName (VariationAxis axis)
{
    static constexpr std::array<const char*, kNumVariationAxes> names { "SafeCore", "HarmonicBody", "MotionMatrix",
                                                                        "FXDepth", "PerformanceShape", "ExperimentalEdge" };
    return nameIn (names, (int) axis, "SafeCore");
}

juce::var stringListToVar (const juce::StringArray& texts)
{
    juce::Array<juce::var> array;
    array.ensureStorageAllocated (texts.size());

    for (const auto& text : texts)
        array.add (text);

    // The array converts to a var here, so an empty list still yields an array and not a void
    // value.
    return array;
}
} // namespace ombrix::intent
