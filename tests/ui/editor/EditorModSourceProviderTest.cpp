// The editor's previews of modulation sources for the Reredo Rivoze page.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/EditorModSourceProvider.h"

namespace
{
TEST (EditorModSourceProvider, PreviewShapesByName)
{
    OMBRIX::UI::EditorModSourceProvider provider;
    juce::AudioBuffer<float> buffer (2, 100);

    const auto fill = [&] (const juce::String& name)
    {
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 9.0f, 100);
        return provider.renderSourcePreview (name, buffer);
    };

    ASSERT_TRUE (fill ("LFO 3"));
    EXPECT_NEAR (buffer.getSample (0, 0), 0.0f, 1e-6f);
    EXPECT_NEAR (buffer.getSample (0, 12), std::sin (0.12f * juce::MathConstants<float>::twoPi * 2.0f), 1e-6f);
    EXPECT_NEAR (buffer.getSample (0, 25), 0.0f, 1e-5f); // two cycles: a zero every quarter
    EXPECT_EQ (buffer.getMagnitude (1, 0, 100), 0.0f);   // channel 0 only, the rest cleared

    ASSERT_TRUE (fill ("Mod Env 1"));
    EXPECT_NEAR (buffer.getSample (0, 5), 0.5f, 1e-6f);  // attack
    EXPECT_NEAR (buffer.getSample (0, 25), 0.9f, 1e-6f); // halfway down the decay
    EXPECT_NEAR (buffer.getSample (0, 70), 0.8f, 1e-6f); // sustain

    ASSERT_TRUE (fill ("Velocity"));
    EXPECT_EQ (buffer.getSample (0, 99), 0.5f);

    for (const auto* none : { "Off", "" })
    {
        EXPECT_FALSE (fill (none)) << "'" << none << "'";
        EXPECT_EQ (buffer.getMagnitude (0, 0, 100), 0.0f);
    }
    EXPECT_TRUE (fill ("off")); // only the exact "Off" means none
}
} // namespace
