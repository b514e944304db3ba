// The fixed texts of the intent enumerations, their fallbacks for numbers
// outside each range, and the text-list conversion the JSON writers use.
#include <gtest/gtest.h>

#include "intent/prompt/IntentEnumerations.h"

using namespace ombrix::intent;

TEST (IntentEnumerations, EveryNumberHasItsTextAndOutsideTheRangeTheFallback)
{
    // The numbers cast from outside a range cover both ends: -1 below, and 3, 6, 7 or 42 above.
    // The fallback belongs to its enumeration and need not be the first value: an unknown outcome
    // reads as HardSafetyFailure and an unknown sound type as "texture".
    const std::vector<std::pair<juce::String, const char*>> cases {
        { seedModeName (SeedMode::CreateFromInit), "CreateFromInit" },
        { seedModeName (SeedMode::VariationOfCurrent), "VariationOfCurrent" },
        { seedModeName (SeedMode::RetrievalSeed), "RetrievalSeed" },
        { seedModeName ((SeedMode) 3), "CreateFromInit" },
        { transformTaskTypeName (TransformTaskType::AtomicCleanup), "AtomicCleanup" },
        { transformTaskTypeName (TransformTaskType::NewSoundInTransform), "NewSoundInTransform" },
        { transformTaskTypeName ((TransformTaskType) -1), "None" },
        { userOutcomeKindName (UserOutcomeKind::PreviewRestored), "PreviewRestored" },
        { userOutcomeKindName (UserOutcomeKind::HardSafetyFailure), "HardSafetyFailure" },
        { userOutcomeKindName ((UserOutcomeKind) -1), "HardSafetyFailure" },
        { soundTypeName (SoundType::Bass), "bass" },
        { soundTypeName (SoundType::Fx), "fx" },
        { soundTypeName (SoundType::Texture), "texture" },
        { soundTypeName (SoundType::Stab), "stab" },
        { soundTypeName ((SoundType) 42), "texture" },
        { polyphonyName (Polyphony::Chordal), "chordal" },
        { polyphonyName ((Polyphony) 7), "mono" },
        { variationAxisName (VariationAxis::FXDepth), "FXDepth" },
        { variationAxisName (VariationAxis::ExperimentalEdge), "ExperimentalEdge" },
        { variationAxisName ((VariationAxis) 6), "SafeCore" },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (text, juce::String (expected));
}

// The repeated "b" has to survive, since the conversion copies the list and does not treat it as a
// set.
TEST (IntentEnumerations, ATextListBecomesAJsonArrayInOrder)
{
    const auto array = stringListToVar ({ "b", "a", "b" });
    // These two stop the test on failure because the lines after them index into the array.
    ASSERT_TRUE (array.isArray());
    ASSERT_EQ (array.size(), 3);
    EXPECT_EQ (array[0].toString(), "b");
    EXPECT_EQ (array[2].toString(), "b");

    // An empty list must still give an array, not a void value, so that a JSON writer puts out []
    // and not null.
    const auto empty = stringListToVar ({});
    EXPECT_TRUE (empty.isArray());
    EXPECT_EQ (empty.size(), 0);
}
