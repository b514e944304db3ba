/*
 * Gives an envelope a four-point starting shape when MSEG is on and its points are unusable,
 * replacing both shared lists before the editor is notified.
 */
#include "processor/modulation/DefaultMsegShape.h"

namespace OMBRIX::Envelopes
{
std::vector<ModPoint> makeDefaultMsegPoints()
{
    return { { 0.0, 0.0, 0.0f }, { 0.001, 1.0, 0.0f }, { 0.25, 1.0, 0.0f }, { 0.5, 1.0, 0.0f } };
}

std::vector<SegmentShape> makeDefaultMsegSegmentShapes()
{
    return { SegmentShape::expUp, SegmentShape::expDown, SegmentShape::linear, SegmentShape::logDown };
}

void ensureDefaultMseg (juce::ChangeBroadcaster& editorNotifier, MsegPointsPointer& points,
                        MsegShapesPointer& shapes, bool msegOn)
{
    if (! msegOn)
        return;

    // A null, empty or one-point list counts as unusable; from two points on, both lists stay as
    // they are.
    if (points != nullptr && points->size() >= 2)
        return;

    // The previous vectors go when their last holder lets go of them.
    points = std::make_shared<const std::vector<ModPoint>> (makeDefaultMsegPoints());
    shapes = std::make_shared<const std::vector<SegmentShape>> (makeDefaultMsegSegmentShapes());
    editorNotifier.sendChangeMessage();
}
} // namespace OMBRIX::Envelopes
