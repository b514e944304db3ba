// The MSEG shapes' contract: every publication moves the revision the audio
// callback compares (and nothing else does), envelopes outside 0..3 are
// refused, and the editor reads back exactly the shape that was published.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/MsegState.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Envelopes;

// Drives a real processor's shapes through publishing, reading and refused writes, with the
// revision as the witness. Each test takes the revision first and expects an exact step from it,
// so the starting value does not matter. A read that published, or a publication counted twice,
// would break the sum.
TEST (MsegShapes, OnlyAPublicationRaisesTheRevisionAndOnlyEnvelopesZeroToThreeAreTaken)
{
    TarnwickAudioProcessor processor;
    auto& shapes = processor.getMsegShapes();
    const auto before = shapes.getRevision();

    shapes.publishMsegToVoices (2);
    EXPECT_EQ (shapes.getRevision(), before + 1);

    // Kept so that the last check can show that the refused writes left envelope 0 with the same
    // points object.
    const auto amp = shapes.getMsegPoints (0);
    (void) shapes.getMsegJson (0);
    EXPECT_EQ (shapes.getRevision(), before + 1); // reading publishes nothing

    for (const auto envelope : { -1, 4 })
    {
        // The JSON comes from envelope 0, so the envelope number alone can be the reason for the
        // refusal.
        shapes.applyMsegJson (envelope, shapes.getMsegJson (0));
        EXPECT_EQ (shapes.getMsegPoints (envelope), nullptr) << envelope;
        EXPECT_EQ (shapes.getMsegSegmentShapes (envelope), nullptr) << envelope;
        EXPECT_EQ (shapes.getMsegJson (envelope), "{}") << envelope;
    }

    EXPECT_EQ (shapes.getRevision(), before + 1);
    EXPECT_EQ (shapes.getMsegPoints (0), amp);
}

TEST (MsegShapes, APublishedShapeIsWhatTheEditorReadsBack)
{
    TarnwickAudioProcessor processor;
    auto& shapes = processor.getMsegShapes();
    const auto points = makeDefaultMsegPoints();
    const auto segmentShapes = makeDefaultMsegSegmentShapes();
    const auto before = shapes.getRevision();

    shapes.publishMseg (1, points, segmentShapes);

    ASSERT_NE (shapes.getMsegPoints (1), nullptr);
    EXPECT_EQ (shapes.getMsegPoints (1)->size(), points.size());
    EXPECT_EQ (shapes.getMsegSegmentShapes (1)->size(), segmentShapes.size());
    // The expected JSON is built from the inputs, so this compares contents where the two lines
    // above compare sizes.
    EXPECT_EQ (shapes.getMsegJson (1), makeMsegJson (points, segmentShapes));
    EXPECT_EQ (shapes.getRevision(), before + 1);
}
