// The default MSEG shape: installed only when an envelope switched to MSEG has
// fewer than two points, and the editor is told once.
#include <gtest/gtest.h>

#include "processor/modulation/DefaultMsegShape.h"

using namespace OMBRIX::Envelopes;

namespace
{
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

class DefaultMsegShape : public ::testing::Test
{
protected:
    // The counter listens for the whole test and is removed in the destructor, while both members
    // still exist.
    DefaultMsegShape() { broadcaster.addChangeListener (&counter); }
    ~DefaultMsegShape() override { broadcaster.removeChangeListener (&counter); }

    // A ChangeBroadcaster delivers its messages later, on the message loop, so pending ones are
    // pushed out before counting. The result is the total since the test began.
    int deliveredChanges()
    {
        broadcaster.dispatchPendingMessages();
        return counter.count;
    }

    juce::ChangeBroadcaster broadcaster;
    ChangeCounter counter;
    MsegPointsPointer points;
    MsegShapesPointer shapes;
};
} // namespace

TEST_F (DefaultMsegShape, AnEnvelopeWithoutPointsGetsTheFourDefaultPoints)
{
    ensureDefaultMseg (broadcaster, points, shapes, true);

    ASSERT_NE (points, nullptr);
    ASSERT_NE (shapes, nullptr);

    // The three arrays are read in step: entry i describes the time, level and shape of point i.
    const double expectedT[] = { 0.0, 0.001, 0.25, 0.5 };
    const double expectedL[] = { 0.0, 1.0, 1.0, 1.0 };
    const int expectedShapes[] = { 7, 8, 1, 10 };
    ASSERT_EQ (points->size(), 4u);
    ASSERT_EQ (shapes->size(), 4u);

    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_DOUBLE_EQ ((*points)[i].t, expectedT[i]);
        EXPECT_DOUBLE_EQ ((*points)[i].l, expectedL[i]);
        EXPECT_FLOAT_EQ ((*points)[i].c, 0.0f);
        EXPECT_EQ ((int) (*shapes)[i], expectedShapes[i]);
    }

    EXPECT_EQ (deliveredChanges(), 1);
}

TEST_F (DefaultMsegShape, OnePointIsReplacedButTwoAreKept)
{
    points = std::make_shared<const std::vector<ModPoint>> (std::vector<ModPoint> { { 0.0, 0.5, 0.0f } });
    ensureDefaultMseg (broadcaster, points, shapes, true);
    EXPECT_EQ (points->size(), 4u);

    const auto twoPoints = std::make_shared<const std::vector<ModPoint>> (
        std::vector<ModPoint> { { 0.0, 0.0, 0.0f }, { 1.0, 1.0, 0.0f } });
    // Keeps a second pointer to the same vector, so the comparison below tells an untouched
    // envelope from one replaced by equal points.
    points = twoPoints;
    // Cleared so that a shape list installed by mistake would show.
    shapes = nullptr;
    ensureDefaultMseg (broadcaster, points, shapes, true);

    EXPECT_EQ (points, twoPoints);
    EXPECT_EQ (shapes, nullptr);
    // The one message belongs to the replaced single point; keeping two points adds none.
    EXPECT_EQ (deliveredChanges(), 1);
}

TEST_F (DefaultMsegShape, SwitchingToDahdsrChangesNothing)
{
    // There are no points here, so the false flag alone prevents the default shape.
    ensureDefaultMseg (broadcaster, points, shapes, false);

    EXPECT_EQ (points, nullptr);
    EXPECT_EQ (shapes, nullptr);
    EXPECT_EQ (deliveredChanges(), 0);
}
