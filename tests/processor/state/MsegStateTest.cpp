// Reading MSEG documents: plain, bare and combined documents, the fallback
// for documents with too few points, stored and inferred step grids, and the
// processor following the envelope's text property and its play mode.
#include <gtest/gtest.h>

#include "engine/envelopes/SegmentShape.h"
#include "engine/voice/SynthVoice.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/MsegState.h"
#include "support/MsegTextFuzz.h"
#include "support/ProcessorFixture.h"

#include <cmath>
#include <limits>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Voice;

using namespace OMBRIX::Envelopes;

namespace
{
// The middle point leaves out "c", and three points with two segment codes match, so both codes
// are kept. No step grid is stored, and codes 2 and 5 imply none, which the voice test at the end
// of the grid checks relies on.
const char* const kThreePoints = R"({"points":[{"t":0,"l":0,"c":0.5},{"t":0.2,"l":1},{"t":1,"l":0.25,"c":-1}],"segments":[2,5]})";
} // namespace

TEST (MsegDocument, PlainAndBareDocumentsGiveTheirPoints)
{
    std::vector<ModPoint> points;
    std::vector<SegmentShape> shapes;

    // Both vectors are outputs that each call replaces: the bare array below goes into the same
    // two and leaves 2 points, not 3 + 2.
    parseMsegPoints (kThreePoints, points, shapes);
    ASSERT_EQ (points.size(), 3u);
    EXPECT_DOUBLE_EQ (points[1].t, 0.2);
    EXPECT_FLOAT_EQ (points[1].c, 0.0f); // missing field reads 0
    EXPECT_FLOAT_EQ (points[2].c, -1.0f);
    EXPECT_EQ (shapes, (std::vector<SegmentShape> { SegmentShape::sine, SegmentShape::rampUp }));

    // A bare array is taken as the point list itself. The entry 7 is no object and is skipped, so
    // three entries give two points and one segment, and with no codes at all that segment is a
    // custom curve.
    parseMsegPoints (R"([{"t":0,"l":1}, 7, {"t":0.5,"l":0}])", points, shapes);
    EXPECT_EQ (points.size(), 2u);
    EXPECT_EQ (shapes, (std::vector<SegmentShape> { SegmentShape::customCurve }));
}

TEST (MsegDocument, TooFewPointsGiveTheFallbackAndMismatchedShapesBecomeZero)
{
    std::vector<ModPoint> points;
    std::vector<SegmentShape> shapes;

    // An empty text, a text that is no JSON and a single point all end in the same four-point
    // fallback with three linear segments, so a caller never gets a shape without a segment from
    // them.
    for (const auto* text : { "", "not json", R"({"points":[{"t":0,"l":1}]})" })
    {
        parseMsegPoints (text, points, shapes);
        EXPECT_EQ (points.size(), 4u) << text;
        EXPECT_EQ (shapes, std::vector<SegmentShape> (3, SegmentShape::linear)) << text;
    }

    // Three points need two codes but one is given. The list is not padded: the 4 is dropped as
    // well and both segments become custom curves.
    parseMsegPoints (R"({"points":[{"t":0},{"t":1},{"t":2}],"segments":[4]})", points, shapes);
    EXPECT_EQ (shapes, std::vector<SegmentShape> (2, SegmentShape::customCurve));
}

TEST (MsegDocument, AShapeIsCutAt128Points)
{
    juce::String text ("{\"points\":[");
    // Each point's time is its own index, so the last time kept tells which points survived: 127
    // means the first 128 were taken as they stand, not 128 spread over all 300.
    for (int i = 0; i < 300; ++i)
        text << (i > 0 ? "," : "") << "{\"t\":" << i << ",\"l\":0.5}";
    text << "]}";

    std::vector<ModPoint> points;
    std::vector<SegmentShape> shapes;
    parseMsegPoints (text, points, shapes);
    EXPECT_EQ (points.size(), 128u);
    EXPECT_EQ (shapes.size(), 127u);
    EXPECT_DOUBLE_EQ (points.back().t, 127.0);
}

TEST (MsegDocument, ACombinedDocumentGivesTheVariantOfThePlayMode)
{
    // The two sides differ in their number of points, 2 for the envelope and 3 for the LFO, so the
    // size alone shows which one was chosen.
    const juce::String combined = R"({"env":{"points":[{"t":0,"l":0},{"t":1,"l":1}]},"lfo":{"points":[{"t":0,"l":1},{"t":2,"l":0},{"t":3,"l":1}]}})";
    std::vector<ModPoint> points;
    std::vector<SegmentShape> shapes;

    parseMsegPoints (selectMsegVariantJson (combined, false), points, shapes);
    EXPECT_EQ (points.size(), 2u);
    parseMsegPoints (selectMsegVariantJson (combined, true), points, shapes);
    EXPECT_EQ (points.size(), 3u);

    // An LFO side that is there but holds no points counts as absent, and the envelope's two
    // points are used even though the LFO was asked for.
    const juce::String emptyLfo = R"({"env":{"points":[{"t":0,"l":0},{"t":1,"l":1}]},"lfo":{}})";
    parseMsegPoints (selectMsegVariantJson (emptyLfo, true), points, shapes);
    EXPECT_EQ (points.size(), 2u);

    // A document without the two sides has nothing to choose from and comes back character for
    // character, whatever the play mode.
    EXPECT_EQ (selectMsegVariantJson (kThreePoints, true), kThreePoints);
}

TEST (MsegDocument, TheProcessorFollowsTheTextPropertyAndItsPlayMode)
{
    TarnwickAudioProcessor processor;
    auto& state = processor.parameters.state;

    // Setting the property is enough: the shapes are read on the next line with no message loop
    // turning between, so the processor has to parse within the call. Index 2 is MOD1 here; AMP is
    // 0 and FILTER is 1.
    state.setProperty ("MOD1_MSEG_JSON", kThreePoints, nullptr);
    ASSERT_NE (processor.getMsegShapes().getMsegPoints (2), nullptr);
    EXPECT_EQ (processor.getMsegShapes().getMsegPoints (2)->size(), 3u);

    state.setProperty ("MOD1_MSEG_JSON",
                       R"({"env":{"points":[{"t":0,"l":0},{"t":1,"l":1}]},"lfo":{"points":[{"t":0,"l":1},{"t":1,"l":1},{"t":2,"l":0},{"t":3,"l":1},{"t":4,"l":0}]}})",
                       nullptr);
    // The play mode has not been touched yet, so its default picks the envelope side with 2 points
    // rather than the LFO side with 5.
    EXPECT_EQ (processor.getMsegShapes().getMsegPoints (2)->size(), 2u);

    auto* playMode = processor.parameters.getParameter ("MOD1_MSEG_PLAY_MODE");
    // A host-facing parameter takes 0 to 1, so the plain value 1 is converted first. The text is
    // not set again, which means the mode change alone must choose and parse the other side.
    playMode->setValueNotifyingHost (playMode->convertTo0to1 (1.0f));
    EXPECT_EQ (processor.getMsegShapes().getMsegPoints (2)->size(), 5u);

    // Without a text property a play-mode change parses nothing.
    state.removeProperty ("AMP_MSEG_JSON", nullptr);
    auto* ampPlayMode = processor.parameters.getParameter ("AMP_MSEG_PLAY_MODE");
    // The pointer is kept and compared, not the points behind it, so even a second parse that gave
    // equal points in a new object would show.
    const auto ampPoints = processor.getMsegShapes().getMsegPoints (0);
    ampPlayMode->setValueNotifyingHost (ampPlayMode->convertTo0to1 (1.0f));
    EXPECT_EQ (processor.getMsegShapes().getMsegPoints (0), ampPoints);
}

TEST (MsegDocument, StepGridIsStoredOrInferredFromEvenSteps)
{
    struct Case
    {
        const char* text;
        bool enabled;
        int steps;
    };

    // Stored counts are held to 1 to 128 and need no points. For an inferred grid the gaps are
    // compared: 0.25, 0.25, 0.26 is 4 % off and gives 3 steps, while a last gap of 0.27 is 8 % off
    // and gives none. A stored false does not stop the inference. Another code among the 16s, gaps
    // of zero length or a code count that does not fit the points all rule it out, and no grid
    // reads as 1 step.
    const Case cases[] = {
        { R"({"stepGridEnabled":true,"stepGridSteps":500})", true, 128 },
        { R"({"stepGridEnabled":true,"stepGridSteps":0})", true, 1 },
        { R"({"stepGridEnabled":true,"stepGridSteps":12,"points":[]})", true, 12 },
        // Older text without a grid: equally spaced step segments (within 5 %) are one.
        { R"({"points":[{"t":0},{"t":0.25},{"t":0.5},{"t":0.76}],"segments":[16,16,16]})", true, 3 },
        { R"({"points":[{"t":0},{"t":0.25},{"t":0.5},{"t":0.77}],"segments":[16,16,16]})", false, 1 },
        { R"({"stepGridEnabled":false,"points":[{"t":0},{"t":0.25},{"t":0.5},{"t":0.76}],"segments":[16,16,16]})", true, 3 },
        { R"({"points":[{"t":0},{"t":0.25},{"t":0.5}],"segments":[16,1]})", false, 1 },
        { R"({"points":[{"t":0},{"t":0},{"t":0}],"segments":[16,16]})", false, 1 },
        { R"({"points":[{"t":0},{"t":0.5}],"segments":[16,16]})", false, 1 },
        { R"([{"t":0},{"t":0.5}])", false, 1 },
        { "not a document", false, 1 },
    };

    for (const auto& c : cases)
    {
        const auto grid = readMsegStepGrid (c.text);
        EXPECT_EQ (grid.enabled, c.enabled) << c.text;
        EXPECT_EQ (grid.steps, c.steps) << c.text;
    }
}

using MsegStepGridOnVoices = ProcessorFixture;

TEST_F (MsegStepGridOnVoices, EveryVoiceTakesTheStepGridAtItsNextBlock)
{
    // The length without a grid is taken from a voice that has already been through a block, so
    // later differences come from the documents and not from the first render.
    render();
    auto* voice = dynamic_cast<SynthVoice*> (processor->getSynth().getVoice (5));
    ASSERT_NE (voice, nullptr);
    const auto withoutGrid = voice->getMseg (2).getLoopLengthInBeats();
    // Were this length 0, eight times it would be 0 too and the comparison below would pass
    // without a grid.
    ASSERT_GT (withoutGrid, 0.0);

    // The eight steps come from the stored fields. The new text must not reach the voice before
    // the next block is rendered, which the check between the two calls pins down.
    processor->parameters.state.setProperty ("MOD1_MSEG_JSON",
                                             R"({"points":[{"t":0,"l":0},{"t":1,"l":1}],"segments":[1],"stepGridEnabled":true,"stepGridSteps":8})",
                                             nullptr);
    EXPECT_DOUBLE_EQ (voice->getMseg (2).getLoopLengthInBeats(), withoutGrid) << "the audio thread applies it";
    render();
    // The grid multiplies the loop by its step count: a loop of 1 beat without a grid would last 8
    // beats with these 8 steps.
    EXPECT_DOUBLE_EQ (voice->getMseg (2).getLoopLengthInBeats(), 8.0 * withoutGrid);

    // Going back to a document without a grid has to clear the old one; a voice that kept the 8
    // steps would still give the long loop.
    processor->parameters.state.setProperty ("MOD1_MSEG_JSON", kThreePoints, nullptr);
    render();
    EXPECT_DOUBLE_EQ (voice->getMseg (2).getLoopLengthInBeats(), withoutGrid);
}

TEST (MsegDocument, TheWrittenDocumentsReadBack)
{
    using namespace OMBRIX::Envelopes;
    // These numbers are exact in binary, so they can be compared exactly after the trip through
    // text. The level of -0.5 also shows that a level below 0 is kept and not held to 0.
    const std::vector<ModPoint> points { { 0.0, 0.0, 0.0f }, { 0.25, 1.0, 0.5f }, { 1.0, -0.5, -0.25f } };
    const std::vector<SegmentShape> shapes { SegmentShape::expUp, SegmentShape::holdStart };

    std::vector<ModPoint> readPoints;
    std::vector<SegmentShape> readShapes;
    parseMsegPoints (makeMsegJson (points, shapes), readPoints, readShapes);
    ASSERT_EQ (readPoints.size(), 3u);
    EXPECT_EQ (readPoints[1].t, 0.25);
    EXPECT_EQ (readPoints[2].l, -0.5);
    EXPECT_EQ (readPoints[1].c, 0.5f);
    EXPECT_EQ (readShapes, shapes);

    // The second argument is an empty LFO text. It leaves the "lfo" side without a value, while
    // the envelope side is nested as an object and not as a quoted string.
    const auto combined = juce::JSON::parse (makeMsegVariantsJson (makeMsegJson (points, shapes), {}));
    EXPECT_TRUE (combined.getProperty ("env", {}).isObject());
    EXPECT_TRUE (combined.getProperty ("lfo", {}).isVoid());
    // The chosen side is compared with the parsed "env" object written out again by juce::JSON,
    // because the selection returns that form and not necessarily the text that went in.
    EXPECT_EQ (selectMsegVariantJson (makeMsegVariantsJson (makeMsegJson (points, shapes), {}), true),
               juce::JSON::toString (combined.getProperty ("env", {})))
        << "an empty LFO variant falls back to the envelope's";
}

TEST (MsegDocument, ARestoreAppliesTheStateShapesAndTheyTravelWithIt)
{
    TarnwickAudioProcessor processor;
    EXPECT_EQ (processor.getMsegShapes().getMsegJson (7), "{}");

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    // The saved state is opened as XML, given one more attribute on its root and packed again, so
    // the restore meets a document that the first processor never parsed.
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    xml->setAttribute ("FILTER_MSEG_JSON", R"({"points":[{"t":0,"l":0},{"t":0.1,"l":1},{"t":0.2,"l":0.5},{"t":0.4,"l":0.2},{"t":0.8,"l":0}],"segments":[1,2,3,4]})");
    juce::AudioProcessor::copyXmlToBinary (*xml, blob);

    // A second processor does the restore, so nothing the first one holds can make the checks
    // pass.
    TarnwickAudioProcessor restored;
    restored.setStateInformation (blob.getData(), (int) blob.getSize());
    ASSERT_EQ (restored.getMsegShapes().getMsegPoints (1)->size(), 5u);
    // Five points and four codes fit together, so the codes are kept; the last of them, at index
    // 3, is still 4.
    EXPECT_EQ ((int) restored.getMsegShapes().getMsegSegmentShapes (1)->at (3), 4);

    juce::MemoryBlock again;
    restored.getStateInformation (again);
    // The blobs must match byte for byte, so the document has to be saved as the text it arrived
    // as and a restore may not alter the rest of the state.
    EXPECT_EQ (again, blob);
}

TEST (MsegDocument, TheDefaultContainerHoldsBothDefaultShapes)
{
    const auto container = juce::JSON::parse (makeDefaultMsegVariantsJson());
    std::vector<ModPoint> points;
    std::vector<SegmentShape> shapes;

    // The parser takes text, so the envelope side is written back to JSON first. Its second point
    // at 0.001 sets it apart from the four-point LFO side read below.
    parseMsegPoints (juce::JSON::toString (container.getProperty ("env", {})), points, shapes);
    ASSERT_EQ (points.size(), 3u);
    EXPECT_EQ (points[1].t, 0.001);
    EXPECT_EQ (shapes, std::vector<SegmentShape> (2, SegmentShape::linear));

    parseMsegPoints (selectMsegVariantJson (makeDefaultMsegVariantsJson(), true), points, shapes);
    ASSERT_EQ (points.size(), 4u);
    // Each row is a point's time and level.
    const double expected[][2] = { { 0.0, 0.5 }, { 0.25, 1.0 }, { 0.75, 0.0 }, { 1.0, 0.5 } };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (points[i].t, expected[i][0]);
        EXPECT_EQ (points[i].l, expected[i][1]);
    }
    EXPECT_EQ (shapes, std::vector<SegmentShape> (3, SegmentShape::linear));
    EXPECT_FALSE (container.getProperty ("lfo", {}).hasProperty ("segTension")) << "each side holds points and segments only";
}

TEST (MsegDocument, NumbersBeyondTheirRangeReadAsFiniteValues)
{
    std::vector<ModPoint> points;
    std::vector<SegmentShape> shapes;

    // Codes and step counts far beyond the int range are held to it rather than converted undefined.
    parseMsegPoints (R"({"points":[{"t":0,"l":1e999},{"t":1e999,"l":0}],"segments":[1e20]})", points, shapes);
    // 1e999 is beyond the largest double and reads as 0, as a missing field does. 1e20 is still
    // finite but too large for an int, so it is held to the largest one and still counts as a
    // custom curve.
    ASSERT_EQ (points.size(), 2u);
    EXPECT_EQ (points[0].l, 0.0);
    EXPECT_EQ (points[1].t, 0.0);
    EXPECT_EQ ((int) shapes[0], std::numeric_limits<int>::max());
    EXPECT_TRUE (isCustomCurveCode ((int) shapes[0]));

    EXPECT_EQ (readMsegStepGrid (R"({"stepGridEnabled":true,"stepGridSteps":-1e30})").steps, 1);
    // A count that is not finite gives 1 and not the upper limit of 128: it is treated as no
    // number, not as a very large one.
    EXPECT_EQ (readMsegStepGrid (R"({"stepGridEnabled":true,"stepGridSteps":1e999})").steps, 1);
    // The fraction is cut towards zero; rounding down would give -8. A NaN has no whole number to
    // give, so the result is empty.
    EXPECT_EQ (readMsegWholeNumber (juce::var (-7.9)), -7);
    EXPECT_FALSE (readMsegWholeNumber (juce::var (std::numeric_limits<double>::quiet_NaN())).has_value());
}

TEST (MsegDocument, MutatedTextsGiveAPlayableShape)
{
    // The checks sit in a lambda, and a failed ASSERT returns only from that call, so the
    // remaining texts are still tried.
    OMBRIX::Testing::forEachMutatedMsegText (3000, [] (const juce::String& text)
                                             {
        std::vector<ModPoint> points;
        std::vector<SegmentShape> shapes;
        parseMsegPoints (selectMsegVariantJson (text, true), points, shapes);
        // This check has to stand before the one on the shapes: with no points the unsigned size()
        // - 1 would wrap round to a huge number.
        ASSERT_GE (points.size(), 2u) << text;
        ASSERT_LE (points.size(), kMaxMsegPoints) << text;
        ASSERT_EQ (shapes.size(), points.size() - 1) << text;

        for (const auto& point : points)
            ASSERT_TRUE (std::isfinite (point.t) && std::isfinite (point.l) && std::isfinite (point.c)) << text;

        // The grid is read from the whole mutated text, not from the side selected above, so it
        // must stay in range for any layout.
        const auto grid = readMsegStepGrid (text);
        ASSERT_TRUE (grid.steps >= 1 && grid.steps <= 128) << text; });
}
