/*
 * Ends a golden test in one of two ways, for renders and for texts alike. When regeneration is
 * asked for, the new file is written, its hash goes into the manifest and the check returns
 * without judging the content; otherwise the stored file is compared and differences become test
 * failures. Failures are reported through gtest, so callers get no return value.
 */
#include "support/GoldenRenderCheck.h"

#include "support/GoldenRender.h"
#include "support/GoldenRenderManifest.h"

#include <gtest/gtest.h>

#include <iostream>

namespace OMBRIX::Testing
{
namespace
{
// The assertion returns from this helper only: on failure the test is marked failed, but the
// caller still prints its line and the new file stays.
void recordInManifest (const juce::File& file)
{
    juce::String error;
    ASSERT_TRUE (recordRegeneratedGolden (goldenManifestFile(), file, error)) << error;
}
} // namespace

void checkGoldenRender (const juce::String& name, const juce::AudioBuffer<float>& render, double sampleRate,
                        double toleranceDb, bool keptFromOldCode)
{
    const auto file = goldenRenderFolder().getChildFile (name + ".wav");

    juce::AudioBuffer<float> golden;
    double goldenRate = 0.0;
    juce::String error;
    // Read before the regeneration branch, because writing replaces the old golden and the log
    // line describes how the new render differs from it. A failed read matters only when
    // comparing.
    const auto haveGolden = readGoldenRender (file, golden, goldenRate, error);

    if (regeneratingGoldenRender (name, keptFromOldCode))
    {
        const auto before = haveGolden ? compareWithGolden (golden, render).describe() : juce::String ("new");
        ASSERT_TRUE (writeGoldenRender (file, render, sampleRate, error)) << error;
        recordInManifest (file);
        std::cout << "regenerated " << file.getFileName() << ": " << before << std::endl;
        return;
    }

    ASSERT_TRUE (haveGolden) << error;
    EXPECT_EQ (goldenRate, sampleRate);

    const auto difference = compareWithGolden (golden, render);
    std::cout << name << ": " << difference.describe() << std::endl;

    // Exact cases need identical(), since a zero whose sign changed also gives minus infinity dB.
    // The tolerance branch tests the shape too, because a mismatch leaves relativeDb at minus
    // infinity, which would pass. With -100 allowed, -104 passes and -96 fails.
    if (toleranceDb == kExactGolden)
        EXPECT_TRUE (difference.identical()) << difference.describe();
    else
        EXPECT_TRUE (difference.sameShape && difference.relativeDb <= toleranceDb)
            << difference.describe() << "; allowed " << toleranceDb << " dB";
}

void checkGoldenText (const juce::String& fileName, const juce::String& text)
{
    const auto file = goldenRenderFolder().getChildFile (fileName);

    // A text is named in the variable without its extension, and "1" regenerates it as well.
    if (regeneratingGoldenRender (file.getFileNameWithoutExtension(), false))
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        juce::TemporaryFile temporary (file);
        ASSERT_TRUE (temporary.getFile().replaceWithText (text, false, false, "\n"));
        ASSERT_EQ (temporary.getFile().loadFileAsString(), text) << "the written file does not read back";
        ASSERT_TRUE (temporary.overwriteTargetFileWithTemporary()) << file.getFullPathName();
        recordInManifest (file);
        std::cout << "regenerated " << file.getFileName() << std::endl;
        return;
    }

    ASSERT_TRUE (file.existsAsFile()) << "no golden " << file.getFullPathName()
                                      << " (OMBRIX_REGENERATE_GOLDENS=1 writes it)";
    juce::StringArray expected, actual;
    expected.addLines (file.loadFileAsString());
    actual.addLines (text);

    // Runs to the longer length, so added or lost lines are found; an index past the end of a
    // StringArray yields an empty string.
    for (int line = 0; line < juce::jmax (expected.size(), actual.size()); ++line)
        if (expected[line] != actual[line])
        {
            ADD_FAILURE() << fileName << " differs first at line " << (line + 1) << ": golden \"" << expected[line]
                          << "\", now \"" << actual[line] << "\" (" << expected.size() << " lines in the golden, "
                          << actual.size() << " now)";
            return;
        }
}
} // namespace OMBRIX::Testing
