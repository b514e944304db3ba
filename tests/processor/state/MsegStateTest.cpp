// Reading MSEG documents: plain, bare and combined documents, the fallback
// for documents with too few points, and the processor following the
// envelope's text property and its play mode.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/MsegState.h"

using namespace OMBRIX::Envelopes;

namespace
{
const char* const kThreePoints = R"({"points":[{"t":0,"l":0,"c":0.5},{"t":0.2,"l":1},{"t":1,"l":0.25,"c":-1}],"segments":[2,5]})";
} // namespace

TEST (MsegDocument, PlainAndBareDocumentsGiveTheirPoints)
{
    std::vector<ModPoint> points;
    std::vector<SegmentShape> shapes;

    parseMsegPoints (kThreePoints, points, shapes);
    ASSERT_EQ (points.size(), 3u);
    EXPECT_DOUBLE_EQ (points[1].t, 0.2);
    EXPECT_FLOAT_EQ (points[1].c, 0.0f);  // missing field reads 0
    EXPECT_FLOAT_EQ (points[2].c, -1.0f);
    EXPECT_EQ (shapes, (std::vector<SegmentShape> { SegmentShape::sine, SegmentShape::rampUp }));

    parseMsegPoints (R"([{"t":0,"l":1}, 7, {"t":0.5,"l":0}])", points, shapes);
    EXPECT_EQ (points.size(), 2u);
    EXPECT_EQ (shapes, (std::vector<SegmentShape> { SegmentShape::customCurve }));
}

TEST (MsegDocument, TooFewPointsGiveTheFallbackAndMismatchedShapesBecomeZero)
{
    std::vector<ModPoint> points;
    std::vector<SegmentShape> shapes;

    for (const auto* text : { "", "not json", R"({"points":[{"t":0,"l":1}]})" })
    {
        parseMsegPoints (text, points, shapes);
        EXPECT_EQ (points.size(), 4u) << text;
        EXPECT_EQ (shapes, std::vector<SegmentShape> (3, SegmentShape::linear)) << text;
    }

    parseMsegPoints (R"({"points":[{"t":0},{"t":1},{"t":2}],"segments":[4]})", points, shapes);
    EXPECT_EQ (shapes, std::vector<SegmentShape> (2, SegmentShape::customCurve));
}

TEST (MsegDocument, AShapeIsCutAt128Points)
{
    juce::String text ("{\"points\":[");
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
    const juce::String combined = R"({"env":{"points":[{"t":0,"l":0},{"t":1,"l":1}]},"lfo":{"points":[{"t":0,"l":1},{"t":2,"l":0},{"t":3,"l":1}]}})";
    std::vector<ModPoint> points;
    std::vector<SegmentShape> shapes;

    parseMsegPoints (selectMsegVariantJson (combined, false), points, shapes);
    EXPECT_EQ (points.size(), 2u);
    parseMsegPoints (selectMsegVariantJson (combined, true), points, shapes);
    EXPECT_EQ (points.size(), 3u);

    const juce::String emptyLfo = R"({"env":{"points":[{"t":0,"l":0},{"t":1,"l":1}]},"lfo":{}})";
    parseMsegPoints (selectMsegVariantJson (emptyLfo, true), points, shapes);
    EXPECT_EQ (points.size(), 2u);

    EXPECT_EQ (selectMsegVariantJson (kThreePoints, true), kThreePoints);
}

TEST (MsegDocument, TheProcessorFollowsTheTextPropertyAndItsPlayMode)
{
    TarnwickAudioProcessor processor;
    auto& state = processor.parameters.state;

    state.setProperty ("MOD1_MSEG_JSON", kThreePoints, nullptr);
    ASSERT_NE (processor.getMsegPoints (2), nullptr);
    EXPECT_EQ (processor.getMsegPoints (2)->size(), 3u);

    state.setProperty ("MOD1_MSEG_JSON",
                       R"({"env":{"points":[{"t":0,"l":0},{"t":1,"l":1}]},"lfo":{"points":[{"t":0,"l":1},{"t":1,"l":1},{"t":2,"l":0},{"t":3,"l":1},{"t":4,"l":0}]}})",
                       nullptr);
    EXPECT_EQ (processor.getMsegPoints (2)->size(), 2u);

    auto* playMode = processor.parameters.getParameter ("MOD1_MSEG_PLAY_MODE");
    playMode->setValueNotifyingHost (playMode->convertTo0to1 (1.0f));
    EXPECT_EQ (processor.getMsegPoints (2)->size(), 5u);

    // Without a text property a play-mode change parses nothing.
    auto* ampPlayMode = processor.parameters.getParameter ("AMP_MSEG_PLAY_MODE");
    const auto ampPoints = processor.getMsegPoints (0);
    ampPlayMode->setValueNotifyingHost (ampPlayMode->convertTo0to1 (1.0f));
    EXPECT_EQ (processor.getMsegPoints (0), ampPoints);
}
