// The FX goldens lock a module only while it changes the fixed input: a module
// whose settings leave it dry would keep its golden through any change. Each
// FX golden must differ from the input's golden by more than a rounding.
#include <gtest/gtest.h>

#include "support/GoldenRender.h"

using namespace OMBRIX::Testing;

TEST (GoldenFxRenders, EveryModuleChangesTheFixedInputAudibly)
{
    const auto folder = goldenRenderFolder();
    juce::AudioBuffer<float> input;
    double rate = 0.0;
    juce::String error;
    ASSERT_TRUE (readGoldenRender (folder.getChildFile ("fx_input_chord.wav"), input, rate, error)) << error;

    const auto files = folder.findChildFiles (juce::File::findFiles, false, "fx_*.wav");
    EXPECT_EQ (files.size(), 12) << "the input and the 11 module types";

    for (const auto& file : files)
    {
        if (file.getFileName() == "fx_input_chord.wav")
            continue;

        juce::AudioBuffer<float> module;
        ASSERT_TRUE (readGoldenRender (file, module, rate, error)) << error;
        const auto difference = compareWithGolden (input, module);
        EXPECT_TRUE (difference.sameShape) << file.getFileName();
        EXPECT_GT (difference.relativeDb, -20.0) << file.getFileName() << " is all but dry: " << difference.describe();
    }
}
