/*
    The small enumerations that the prompt-to-patch engine (Zovodev), its
    patch compiler and the data it logs share, each with a fixed number per
    value and a fixed text. The texts travel in candidate documents, the
    intent data log and the diagnostics, so they are part of the format:
    every number outside a range still has a text (the fallback named at each
    function), never an empty one.

    Pure functions; any thread.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::intent
{
/** How a generation obtains its starting state. */
enum class SeedMode : int
{
    CreateFromInit = 0,
    VariationOfCurrent = 1,
    RetrievalSeed = 2
};

/** What kind of change a transform prompt asks for. */
enum class TransformTaskType : int
{
    None = 0,
    AtomicCleanup = 1,
    ParameterDelta = 2,
    FxDelta = 3,
    CreativeBroad = 4,
    UnknownNoMutation = 5,
    NewSoundInTransform = 6
};

/** The outcome class shown to the user after a generation. */
enum class UserOutcomeKind : int
{
    Success = 0,
    PartialSuccess = 1,
    CleanupSuccess = 2,
    SafeNoMutation = 3,
    SuggestCreate = 4,
    PreviewRestored = 5,
    HardSafetyFailure = 6
};

/** The instrument class of a prompt; its texts are also the type tags library presets are matched by. */
enum class SoundType : int
{
    Bass = 0,
    Lead = 1,
    Pad = 2,
    Pluck = 3,
    Keys = 4,
    Arp = 5,
    Drone = 6,
    Fx = 7,
    Riser = 8,
    Texture = 9,
    Stab = 10
};

/** The number of sound types, 0..kNumSoundTypes-1. */
constexpr int kNumSoundTypes = 11;

enum class Polyphony : int
{
    Mono = 0,
    Poly = 1,
    Chordal = 2
};

/** The direction in which one candidate of a set varies. */
enum class VariationAxis : int
{
    SafeCore = 0,
    HarmonicBody = 1,
    MotionMatrix = 2,
    FXDepth = 3,
    PerformanceShape = 4,
    ExperimentalEdge = 5
};

/** The number of variation axes, 0..kNumVariationAxes-1. */
constexpr int kNumVariationAxes = 6;

/** "CreateFromInit", "VariationOfCurrent", "RetrievalSeed"; "CreateFromInit" for any other number. */
juce::String seedModeName (SeedMode mode);

/** "None" .. "NewSoundInTransform"; "None" for any other number. */
juce::String transformTaskTypeName (TransformTaskType type);

/** "Success" .. "PreviewRestored"; "HardSafetyFailure" for 6 and any other number. */
juce::String userOutcomeKindName (UserOutcomeKind kind);

/** "bass", "lead", "pad", "pluck", "keys", "arp", "drone", "fx", "riser", "texture", "stab"; "texture" for any
    other number. */
juce::String soundTypeName (SoundType type);

/** "mono", "poly", "chordal"; "mono" for any other number. */
juce::String polyphonyName (Polyphony polyphony);

/** "SafeCore" .. "ExperimentalEdge"; "SafeCore" for any other number. */
juce::String variationAxisName (VariationAxis axis);

/** A JSON array value holding the texts in list order (an empty list gives an empty array). */
juce::var stringListToVar (const juce::StringArray& texts);
} // namespace ombrix::intent
