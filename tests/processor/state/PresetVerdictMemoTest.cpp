// The remembered verdicts of preset files: an unchanged file is not checked
// again, a changed one is, and each file keeps its own verdict.
#include <gtest/gtest.h>

#include "processor/state/PresetVerdictMemo.h"
#include "support/ScopedTestFolder.h"

using namespace ombrix;

TEST (PresetVerdictMemo, ChecksAFileAgainOnlyOnceItChanged)
{
    OMBRIX::Testing::ScopedTestFolder root;
    const auto first = root / "First.obxpreset";
    const auto second = root / "Second.obxpreset";
    first.replaceWithText ("one");
    second.replaceWithText ("two");

    PresetVerdictMemo memo;
    juce::StringArray checked;
    const auto check = [&checked] (const juce::File& file)
    {
        checked.add (file.getFileName());
        return PresetVerdict { file.loadFileAsString() == "one" ? PresetValidationState::Valid : PresetValidationState::Invalid,
                               file.loadFileAsString() };
    };

    EXPECT_EQ (memo.verdictFor (first, check).state, PresetValidationState::Valid);
    EXPECT_EQ (memo.verdictFor (second, check).state, PresetValidationState::Invalid);
    EXPECT_EQ (memo.verdictFor (first, check).state, PresetValidationState::Valid);
    EXPECT_EQ (memo.verdictFor (second, check).message, "two");
    EXPECT_EQ (checked, juce::StringArray ({ "First.obxpreset", "Second.obxpreset" }));

    // Edited: another size, and a modification time set apart from the first one's.
    first.replaceWithText ("broken now");
    first.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5));
    EXPECT_EQ (memo.verdictFor (first, check).state, PresetValidationState::Invalid);
    EXPECT_EQ (memo.verdictFor (first, check).message, "broken now");

    // Same size, only the time changed: checked again too.
    first.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));
    memo.verdictFor (first, check);
    EXPECT_EQ (checked.size(), 4);
}
