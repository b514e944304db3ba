// The pitch/time controls against a processor with a loaded sample: the
// tempo format, the stretch readout by the playback and tempo choices,
// clicks that reach the processor's setters only with a sample, and the
// source-tempo entry with its range, its single commit and its Escape; the
// status row without and with a sample, and the signs its texts use.
#include "ui/sampleeditor/PitchTimeControls.h"

#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "support/ScopedTestFolder.h"
#include "support/SteppedActivityClock.h"
#include "ui/common/Fonts.h"
#include "ui/visualisers/ClockFrames.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Sampling::SampleTempoSettings;
using OMBRIX::Testing::GuiHarness;

TEST (PitchTimeControlsFormat, TemposNearAWholeNumberDropTheirDecimals)
{
    const std::pair<double, const char*> cases[] = { { 119.996, "120" }, { 98.5, "98.5" }, { 87.25, "87.25" }, { 120.0, "120" }, { 99.994, "99.99" } };
    for (const auto& [bpm, text] : cases)
        EXPECT_EQ (PitchTimeControls::formatTempo (bpm), text) << bpm;
}

TEST (PitchTimeControlsFormat, TheSignsOfItsTextsComeFromTheEmbeddedFace)
{
    // The middle dot of the status, the stretch's times sign, the dash of an unknown value and the
    // ellipsis of a long name: each drawn from Rajdhani's own outlines, not its box for a missing sign.
    const GuiHarness gui; // holds the canonical look, as an editor does
    const auto outlineOf = [] (juce::Typeface& face, const char* utf8)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        face.getGlyphPositions (juce::String (juce::CharPointer_UTF8 (utf8)), glyphs, offsets);
        juce::Path outline;
        if (glyphs.size() == 1)
            face.getOutlineForGlyph (glyphs[0], outline);
        return outline.toString();
    };
    for (const auto style : { juce::Font::plain, juce::Font::bold })
    {
        const auto typeface = ombrix::makeRajdhaniFont (12.0f, style).getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Rajdhani");
        const auto missing = outlineOf (*typeface, "\xe2\x98\x83"); // a snowman: the face has none
        for (const auto* sign : { "\xc2\xb7", "\xc3\x97", "\xe2\x80\x94", "\xe2\x80\xa6" })
        {
            const auto outline = outlineOf (*typeface, sign);
            EXPECT_TRUE (outline.isNotEmpty()) << sign;
            EXPECT_NE (outline, missing) << sign << " is not in the face";
        }
    }
}

class PitchTimeControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
    }

    void TearDown() override
    {
        controls.reset();
        processor.reset();
        TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
    }

    void loadSample()
    {
        const auto file = OMBRIX::Testing::writeWav (files / "tone.wav", OMBRIX::Testing::makeTone (1, 2000, 0.05f));
        samples().loadOscillatorSample (1, file.getFullPathName());
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return samples().getOscillatorSampleInfo (1).status == OscSampleStatus::Loaded; }));
    }

    PitchTimeControls& make (int layout = 1)
    {
        controls = std::make_unique<PitchTimeControls> (samples(), 1, layout, *clock);
        controls->setSize (430, 268);
        return *controls;
    }

    void clickOption (int option)
    {
        const auto centre = controls->getOptionBounds (option).getCentre();
        controls->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre.toFloat(), {}, 0.0f, 0.0f, 0.0f,
                                               0.0f, 0.0f, controls.get(), controls.get(), juce::Time::getCurrentTime(), centre.toFloat(),
                                               juce::Time::getCurrentTime(), 1, false));
    }

    SampleTempoSettings tempo()
    {
        const auto* record = samples().findSampleRecord (1);
        return record != nullptr ? record->tempo : SampleTempoSettings {};
    }
    OscillatorSamples& samples() { return processor->getOscillatorSamples(); }

    OMBRIX::Testing::ScopedTestFolder files;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<ActivityClock> clock = makeAwakeClock();
    std::unique_ptr<PitchTimeControls> controls;
};

TEST_F (PitchTimeControlsTest, TheStretchFollowsThePlaybackAndTempoChoices)
{
    loadSample();
    auto& c = make();
    struct Case
    {
        int keep, fit;
        double source, project;
        const char* value;
        const char* suffix;
    };
    const Case cases[] = {
        { 1, 0, 0.0, 120.0, "1.000\xc3\x97", "" },
        { 0, 0, 120.0, 120.0, "\xe2\x80\x94", "" },
        { 1, 1, 120.0, 80.0, "1.500\xc3\x97", "" },
        { 1, 1, 120.0, 75.0, "1.600\xc3\x97", "extreme" },
    };
    for (const auto& k : cases)
    {
        auto settings = tempo();
        settings.keepLength = k.keep;
        settings.fitToProject = k.fit;
        settings.sourceBpm = k.source;
        samples().setSamplePitchTimeSettings (1, settings);
        processor->getPerformance().displayTempo.store (k.project);
        c.refreshFromProcessor (true);
        const auto [value, suffix] = c.stretchText();
        EXPECT_EQ (value, juce::String (juce::CharPointer_UTF8 (k.value))) << k.keep << k.fit << " " << k.source << "/" << k.project;
        EXPECT_EQ (suffix, k.suffix);
    }
}

TEST_F (PitchTimeControlsTest, ClicksReachTheSettersOnlyWithASample)
{
    auto& c = make();
    clickOption (2);
    EXPECT_EQ (samples().findSampleRecord (1), nullptr) << "without a sample nothing is set";
    EXPECT_FALSE (c.getTempoEditor().isVisible());

    loadSample();
    c.refreshFromProcessor (true);
    clickOption (2);
    EXPECT_EQ (tempo().keepLength, 1);
    clickOption (1);
    EXPECT_EQ (tempo().keepLength, 0);

    // Fit to Project without a source tempo asks for one instead.
    clickOption (4);
    EXPECT_EQ (tempo().fitToProject, 0);
    EXPECT_TRUE (c.getTempoEditor().isVisible());
}

TEST_F (PitchTimeControlsTest, TheTypedSourceTempoIsTakenOnceWithinTwentyToNineHundredNinetyNine)
{
    loadSample();
    juce::Component window;
    window.setSize (430, 268);
    auto& c = make();
    window.addAndMakeVisible (c);
    window.addToDesktop (0);
    window.setVisible (true);

    const std::pair<const char*, double> cases[] = { { "19.9", 0.0 }, { "1000", 0.0 }, { "", 0.0 }, { "20", 20.0 }, { "999", 999.0 }, { "98.5", 98.5 } };
    for (const auto& [typed, expected] : cases)
    {
        auto settings = tempo();
        settings.sourceBpm = 0.0;
        settings.tempoProvenance = 0;
        samples().setSamplePitchTimeSettings (1, settings);
        c.refreshFromProcessor (true);

        clickOption (7);
        ASSERT_TRUE (c.getTempoEditor().isVisible()) << typed;
        EXPECT_EQ (c.getTempoEditor().getText(), "");
        c.getTempoEditor().setText (typed);
        c.getTempoEditor().onReturnKey();
        EXPECT_FALSE (c.getTempoEditor().isVisible());
        EXPECT_EQ (tempo().sourceBpm, expected) << typed;
        EXPECT_EQ (tempo().tempoProvenance, expected > 0.0 ? 3 : 0) << typed;

        // The focus loss that follows Return finds the entry closed and takes nothing more.
        settings = tempo();
        settings.sourceBpm = 60.0;
        samples().setSamplePitchTimeSettings (1, settings);
        c.getTempoEditor().onFocusLost();
        EXPECT_EQ (tempo().sourceBpm, 60.0) << typed;
    }

    // The entry holds six digits or points at most, and Escape drops what was typed.
    c.refreshFromProcessor (false);
    clickOption (7);
    EXPECT_EQ (c.getTempoEditor().getText(), "60");
    c.getTempoEditor().selectAll();
    c.getTempoEditor().insertTextAtCaret ("12a3.4567");
    EXPECT_EQ (c.getTempoEditor().getText(), "123.45");
    c.getTempoEditor().onEscapeKey();
    c.getTempoEditor().onFocusLost();
    EXPECT_EQ (tempo().sourceBpm, 60.0);
    window.removeFromDesktop();
}

TEST_F (PitchTimeControlsTest, TheStatusRowSaysNoSampleThenOff)
{
    auto& c = make();
    const auto statusDrawn = [&c] (const char* text)
    {
        OMBRIX::Testing::GraphicsRecorder recorder (juce::Image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true));
        {
            juce::Graphics g (recorder);
            c.paint (g);
        }
        return recorder.drewText (text);
    };
    EXPECT_TRUE (statusDrawn ("No sample"));
    loadSample();
    c.refreshFromProcessor (true);
    EXPECT_TRUE (statusDrawn ("Off")) << "a sample that needs no render";
    EXPECT_FALSE (statusDrawn ("No sample"));
}

TEST_F (PitchTimeControlsTest, BothLayoutsDraw)
{
    loadSample();
    for (const auto& [layout, width, height, png] :
         { std::tuple { 1, 430, 268, "pitch-time-controls-large.png" }, std::tuple { 0, 900, 56, "pitch-time-controls-compact.png" } })
    {
        auto& c = make (layout);
        c.setSize (width, height);
        const auto image = GuiHarness::snapshot (c);
        GuiHarness::save (image, png);
        int lit = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                lit += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        EXPECT_GT (lit, width * height / 50) << png;
        EXPECT_FALSE (c.getOptionBounds (1).isEmpty()) << png;
        EXPECT_FALSE (c.getOptionBounds (6).getIntersection (c.getOptionBounds (5)).getWidth() > 0) << png;
    }
}
} // namespace

TEST_F (PitchTimeControlsTest, AtRestTheControlsStillFollowTheProcessorSlowlyAndRepaintOnlyForAChange)
{
    loadSample();
    OMBRIX::Testing::SteppedActivityClock stepped;
    controls = std::make_unique<PitchTimeControls> (samples(), 1, 1, stepped.clock);
    controls->setSize (430, 268);
    GuiHarness gui;
    gui.show (*controls);
    auto& recorder = OMBRIX::Testing::RepaintRecorder::install (*controls);
    stepped.settle();
    recorder.clear();
    stepped.run (3000.0);
    EXPECT_TRUE (recorder.getAreas().empty()) << "nothing changed, nothing repaints";

    // A change the clock does not see (a render finishing, the host's tempo) shows within the rest poll.
    samples().setSampleKeepLength (1, true);
    stepped.run (300.0);
    ASSERT_TRUE (stepped.clock.isAtRest());
    EXPECT_FALSE (recorder.getAreas().empty());
    gui.hide (*controls);
    controls.reset();
}
